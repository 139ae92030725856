// The plausibility check and the export of the large report, each against libxml2's parse of the
// same bytes, and the batch check over many small reports in one call of the program.

#include "AgainstParse.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "app/Program.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "exchange/InterfaceFile.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <string>

namespace tavir {
namespace {

// At most this many parses of the same bytes.
constexpr double kCheckGoal = 2.0;
constexpr double kExportGoal = 3.0;

// The check alone, over a fresh copy of the opened report each time: it rewrites numbers.
void CheckLargeReport(benchmark::State& state) {
    XmlDocument reference;
    XmlDocument opened;
    if (!LoadReference(reference, state) || !OpenLargeReport(opened, state)) {
        return;
    }
    CheckAgainstParse(state, reference, opened, kCheckGoal);
}

// The export with daily values: the stylesheet run and the writing of the file.
void ExportLargeReport(benchmark::State& state) {
    XmlDocument reference;
    XmlDocument data;
    if (!LoadReference(reference, state)) {
        return;
    }
    if (!OpenLargeReport(data, state)) {
        return;
    }
    const BenchFolder folder;
    AgainstParse(
        state, "",
        [&] {
            const auto start = BenchClock::now();
            try {
                ExportInterfaceFile(data, reference, true, "01.02.2024 10:00:00",
                                    folder.File("export.wve"));
            } catch (const XmlError&) {
                return -1.0;
            }
            return SecondsSince(start);
        },
        kExportGoal);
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
