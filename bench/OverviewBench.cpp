// The overview for the authority over many reports in one call of the program, against the batch
// check of the same files: the overview checks each file through every finding and adds its rows.

#include "AgainstParse.h"
#include "ProgramRun.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "app/Program.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <string>

namespace tavir {
namespace {

constexpr int kReports = 500;
// At most this many times the batch check of the same files.
constexpr double kOverviewGoal = 3.0;

// Arg 0: CSV, 1: workbook.
void OverviewOfManyReports(benchmark::State& state) {
    const BenchFolder folder;
    const std::string report = GenerateLargeReport(2, kBenchYear);
    QStringList files;
    for (int i = 0; i < kReports; ++i) {
        const std::string name = "bericht" + std::to_string(i) + ".quant";
        folder.Write(name, report);
        files << ToQt(name);
    }
    const QString target =
        state.range(0) == 0 ? QStringLiteral("uebersicht.csv") : QStringLiteral("uebersicht.xlsx");
    const QString program = QStringLiteral(TAVIR_PROGRAM);
    double overviewSeconds = 0.0;
    double checkSeconds = 0.0;
    for (auto _ : state) {
        const ProgramRun check =
            RunProgram(program, QStringList{QStringLiteral("--pruefen")} + files, folder);
        const ProgramRun overview = RunProgram(program,
                                               QStringList{QStringLiteral("--uebersicht")} + files +
                                                   QStringList{QStringLiteral("--ziel"), target},
                                               folder);
        if (check.seconds < 0.0 || overview.seconds < 0.0) {
            state.SkipWithError("the check or the overview failed");
            return;
        }
        state.SetIterationTime(overview.seconds);
        overviewSeconds += overview.seconds;
        checkSeconds += check.seconds;
    }
    const double ratio = overviewSeconds / checkSeconds;
    state.counters["files"] = kReports;
    state.counters["checkSeconds"] = checkSeconds / static_cast<double>(state.iterations());
    state.counters["againstCheck"] = ratio;
    if (ratio > kOverviewGoal) {
        state.SkipWithError("the overview took more than three checks of the same files");
    }
}

BENCHMARK(OverviewOfManyReports)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseManualTime();

} // namespace
} // namespace tavir
