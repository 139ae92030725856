// "Report - Tageswerte" of the large report (200 stations, over a thousand pages) printed as a PDF
// document by --report, against the same report written as an HTML page by --report: the wall
// time and the peak memory of the whole process tree, the browser component's processes
// included, as ratios. The goals are absolute, as a user meets them: 90 s and 1.5 GB for the
// large report. A report four times as long (800 stations) shows whether memory grows with the
// length: the goal is a tree's peak within a tenth of the large report's.

#include "AgainstParse.h"
#include "ProgramRun.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "reports/PdfPages.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace tavir {
namespace {

constexpr double kGoalSeconds = 90.0;
constexpr double kGoalMiB = 1536.0;
constexpr int kLargeStations = 200;

void PrintLargeReport(benchmark::State& state) {
    const BenchFolder folder;
    const auto stations = static_cast<int>(state.range(0));
    folder.Write("bericht.quant", stations == kLargeStations
                                      ? ReadAll(SharedReport().Path())
                                      : GenerateLargeReport(stations, kBenchYear));
    const QStringList report{QStringLiteral("--report"), QStringLiteral("Report - Tageswerte"),
                             QStringLiteral("bericht.quant"), QStringLiteral("--ziel")};
    const ProgramRun html =
        RunProgram(QStringLiteral(TAVIR_PROGRAM),
                   report + QStringList{QStringLiteral("seite.html")}, folder, true);
    if (html.seconds < 0.0) {
        state.SkipWithError("the page was not written");
        return;
    }
    ProgramRun pdf;
    for (auto _ : state) {
        pdf = RunProgram(QStringLiteral(TAVIR_PROGRAM),
                         report + QStringList{QStringLiteral("bericht.pdf")}, folder, true);
        if (pdf.seconds < 0.0) {
            state.SkipWithError("the document was not printed");
            return;
        }
        state.SetIterationTime(pdf.seconds);
    }
    QFile printed(QString::fromStdString(folder.File("bericht.pdf").string()));
    state.counters["pages"] =
        printed.open(QIODevice::ReadOnly) ? PdfPageCount(printed.readAll()) : 0;
    state.counters["html_s"] = html.seconds;
    state.counters["pdf_s"] = pdf.seconds;
    state.counters["time_ratio"] = pdf.seconds / html.seconds;
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["html_rss_mb"] = html.peakRssMiB;
    state.counters["pdf_rss_mb"] = pdf.peakRssMiB;
    state.counters["pdf_pss_mb"] = pdf.peakPssMiB;
    state.counters["memory_ratio"] = pdf.peakRssMiB / html.peakRssMiB;
    state.counters["goal_mb"] = kGoalMiB;
}

BENCHMARK(PrintLargeReport)
    ->Arg(kLargeStations)
    ->Arg(4 * kLargeStations)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseManualTime();

} // namespace
} // namespace tavir
