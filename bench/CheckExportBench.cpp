// The plausibility check and the export of the large report, each against libxml2's parse of the
// same bytes, and the batch check over many small reports in one call of the program.

#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "app/Program.h"
#include "app/Startup.h"
#include "check/Pruefung.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "exchange/InterfaceFile.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace tavir {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seconds libxml2 takes to parse the bytes into a tree and free it again.
double ParseSeconds(const std::string& bytes) {
    const auto start = Clock::now();
    xmlDoc* parsed = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(parsed);
    return parsed ? SecondsSince(start) : -1.0;
}

XmlDocPtr Copy(const XmlDocument& document) {
    return XmlDocPtr(xmlCopyDoc(document.get(), 1));
}

bool LoadReference(XmlDocument& reference, benchmark::State& state) {
    if (const QString failure = LoadReferenceData(reference); !failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    return true;
}

// The fastest of a few parses of the bytes, each into a tree that is freed again; taken before
// the operation runs, so that no heap it left behind slows the parse.
double BestParseSeconds(const std::string& bytes) {
    double best = -1.0;
    for (int run = 0; run < 3; ++run) {
        const double seconds = ParseSeconds(bytes);
        best = best < 0.0 || (seconds >= 0.0 && seconds < best) ? seconds : best;
    }
    return best;
}

// Times one operation per iteration; the counters give its mean time, the parse of the report's
// bytes and their ratio.
template <typename Operation>
void AgainstParse(benchmark::State& state, const char* name, Operation operation) {
    const double parse = BestParseSeconds(ReadAll(SharedReport().Path()));
    double measured = 0.0;
    for (auto _ : state) {
        const double seconds = operation();
        if (parse < 0.0 || seconds < 0.0) {
            state.SkipWithError("the report could not be parsed or processed");
            return;
        }
        measured += seconds;
        state.SetIterationTime(seconds);
    }
    const double mean = measured / static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse * 1000.0;
    state.counters[std::string(name) + "_ms"] = mean * 1000.0;
    state.counters[std::string(name) + "_per_parse"] = mean / parse;
    state.SetBytesProcessed(state.iterations() * SharedReport().Bytes());
}

// The check alone, over a fresh copy of the opened report each time: it rewrites numbers.
void CheckLargeReport(benchmark::State& state) {
    XmlDocument reference;
    XmlDocument opened;
    if (!LoadReference(reference, state)) {
        return;
    }
    if (const std::string message = OpenReport(opened, SharedReport().Path()); !message.empty()) {
        state.SkipWithError(message.c_str());
        return;
    }
    bool passed = true;
    AgainstParse(state, "check", [&] {
        XmlDocument data;
        data.Replace(Copy(opened));
        const auto start = Clock::now();
        C_Pruefung pruefung(data, reference, {.modus = Pruefmodus::AlleBefundeSammeln});
        passed = pruefung.Pruefe() && passed;
        return SecondsSince(start);
    });
    if (!passed) {
        state.SkipWithError("the generated report has findings");
    }
}

// The export with daily values: the stylesheet run and the writing of the file.
void ExportLargeReport(benchmark::State& state) {
    XmlDocument reference;
    XmlDocument data;
    if (!LoadReference(reference, state)) {
        return;
    }
    if (const std::string message = OpenReport(data, SharedReport().Path()); !message.empty()) {
        state.SkipWithError(message.c_str());
        return;
    }
    const BenchFolder folder;
    AgainstParse(state, "export", [&] {
        const auto start = Clock::now();
        try {
            ExportInterfaceFile(data, reference, true, "01.02.2024 10:00:00",
                                folder.File("export.wve"));
        } catch (const XmlError&) {
            return -1.0;
        }
        return SecondsSince(start);
    });
}

constexpr int kSmallReports = 500;

// --pruefen over 500 typical reports (two stations with daily values) in one call, as a job on
// a machine without any desktop runs it; the output must hold one line per file, in order.
void CheckManyFilesInOneCall(benchmark::State& state) {
    const BenchFolder folder;
    const std::string report = GenerateLargeReport(2, kBenchYear);
    QStringList arguments{QStringLiteral("--pruefen")};
    QString expected;
    for (int i = 0; i < kSmallReports; ++i) {
        const std::string name = "bericht" + std::to_string(i) + ".quant";
        folder.Write(name, report);
        arguments << ToQt(name);
        expected += ToQt(name) + QStringLiteral(": ") + Message(1400) + u'\n';
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(folder.File("").string()));
        process.start(QStringLiteral(TAVIR_PROGRAM), arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0 ||
            QString::fromLocal8Bit(process.readAllStandardOutput()) != expected) {
            state.SkipWithError("the batch check did not list every file in order");
            return;
        }
    }
    state.counters["files"] = kSmallReports;
    state.SetBytesProcessed(state.iterations() * kSmallReports *
                            static_cast<std::int64_t>(report.size()));
}

BENCHMARK(CheckLargeReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(ExportLargeReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(CheckManyFilesInOneCall)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
} // namespace tavir
