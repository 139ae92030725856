// The printed document on a printer: PrintPdf draws one page at a time, so the memory it needs
// does not grow with the pages printed. A document of 1,000 text pages (as long as the large
// report's daily values) goes into a PDF printer's file, 100 pages and all 1,000; the growth of
// the resident set over the run, sampled, is compared between the two.

#include "ReportOnDisk.h"

#include "reports/PdfPrinting.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace tavir {
namespace {

constexpr int kPages = 1000;

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") {
            double kib = 0.0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0.0;
}

// Pages of 60 lines of text each, written by Qt's PDF writer.
QByteArray TextPages(int pages) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    const int line = writer.height() / 62;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        for (int row = 1; row <= 60; ++row) {
            painter.drawText(
                0, row * line,
                QStringLiteral("Seite %1, Zeile %2: 01.01.2023  1234,56  250,00  10,93")
                    .arg(page + 1)
                    .arg(row));
        }
    }
    painter.end();
    return pdf;
}

// The growth of the resident set, in MiB, while pages 1 to last print into a PDF file.
double GrowthPrinting(const QByteArray& pdf, int last, const BenchFolder& folder) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.File("gedruckt.pdf").string()));
    // A page range makes PrintPdf draw the pages, as on a real printer.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, last);
    const double before = ResidentMiB();
    std::atomic<double> peak = before;
    std::atomic<bool> printing = true;
    std::thread sampler([&] {
        while (printing) {
            peak = std::max(peak.load(), ResidentMiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool printed = PrintPdf(pdf, printer);
    printing = false;
    sampler.join();
    return printed ? peak - before : -1.0;
}

void PrintOnPrinter(benchmark::State& state) {
    const BenchFolder folder;
    const QByteArray pdf = TextPages(kPages);
    double few = 0.0;
    double all = 0.0;
    for (auto _ : state) {
        few = GrowthPrinting(pdf, kPages / 10, folder);
        const auto start = std::chrono::steady_clock::now();
        all = GrowthPrinting(pdf, kPages, folder);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (few < 0.0 || all < 0.0) {
            state.SkipWithError("the document was not printed");
            return;
        }
    }
    state.counters["pdf_mb"] = static_cast<double>(pdf.size()) / (1 << 20);
    state.counters["growth_100_mb"] = few;
    state.counters["growth_1000_mb"] = all;
}

BENCHMARK(PrintOnPrinter)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

} // namespace
} // namespace tavir
