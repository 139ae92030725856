// The batch commands as whole processes, each against its anchor: xmllint --noout reading the
// same file for the time, the check of the same report for the memory. Every round runs the
// command and its anchors once each, beginning each round with the next of them, so that what
// else the machine does meanwhile falls on all alike; the figures are medians over the rounds.

#include "AgainstParse.h"
#include "ProgramRun.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "app/Program.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavir {
namespace {

struct Invocation {
    QString program;
    QStringList arguments;
    // The exit code of a run that did its work (the check of a file with findings ends with 1).
    int exitCode = 0;
};

Invocation Program(QStringList arguments, int exitCode = 0) {
    return {QStringLiteral(TAVIR_PROGRAM), std::move(arguments), exitCode};
}

Invocation Xmllint(const QString& file) {
    return {QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}};
}

// What a row compares: the command's time with that of its time anchor, its peak memory with
// that of its memory anchor when it has one; the goals are the highest ratios allowed.
struct Comparison {
    Invocation command;
    Invocation timeAnchor;
    double timeGoal = 0.0;
    std::optional<Invocation> memoryAnchor{};
    double memoryGoal = 0.0;
    // Runs before each run of the command (a template is never written over an existing file).
    std::function<void()> beforeCommand{};
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void Compare(benchmark::State& state, const BenchFolder& folder, const Comparison& comparison) {
    std::vector<const Invocation*> order{&comparison.command, &comparison.timeAnchor};
    if (comparison.memoryAnchor) {
        order.push_back(&*comparison.memoryAnchor);
    }
    std::vector<double> seconds;
    std::vector<double> timeRatios;
    std::vector<double> rss;
    std::vector<double> anchorSeconds;
    std::vector<double> memoryAnchorRss;
    std::vector<double> memoryRatios;
    std::vector<double> firstOutput;
    for (auto _ : state) {
        std::vector<WaitedRun> runs(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t which = (k + seconds.size()) % order.size();
            const Invocation& invocation = *order[which];
            if (which == 0 && comparison.beforeCommand) {
                comparison.beforeCommand();
            }
            runs[which] = RunWaited(invocation.program, invocation.arguments, folder);
            if (runs[which].seconds < 0.0 || runs[which].exitCode != invocation.exitCode) {
                state.SkipWithError((invocation.program + u' ' + invocation.arguments.join(u' ') +
                                     QStringLiteral(" failed (xmllint: package libxml2-utils)"))
                                        .toStdString()
                                        .c_str());
                return;
            }
        }
        state.SetIterationTime(runs[0].seconds);
        seconds.push_back(runs[0].seconds);
        firstOutput.push_back(runs[0].firstOutput);
        rss.push_back(runs[0].peakRssMiB);
        anchorSeconds.push_back(runs[1].seconds);
        timeRatios.push_back(runs[0].seconds / runs[1].seconds);
        if (comparison.memoryAnchor) {
            memoryAnchorRss.push_back(runs[2].peakRssMiB);
            memoryRatios.push_back(runs[0].peakRssMiB / runs[2].peakRssMiB);
        }
    }
    state.counters["ms"] = Median(seconds) * 1000.0;
    state.counters["anchor_ms"] = Median(anchorSeconds) * 1000.0;
    state.counters["ratio"] = Median(timeRatios);
    if (comparison.timeGoal > 0.0) {
        state.counters["goal"] = comparison.timeGoal;
    }
    state.counters["first_output_ms"] = Median(firstOutput) * 1000.0;
    state.counters["rss_mib"] = Median(rss);
    if (comparison.memoryAnchor) {
        state.counters["anchor_rss_mib"] = Median(memoryAnchorRss);
        state.counters["rss_ratio"] = Median(memoryRatios);
        state.counters["rss_goal"] = comparison.memoryGoal;
    }
}

constexpr double kCheckGoal = 2.0;
constexpr double kManyReportsGoal = 3.0;
constexpr double kExportGoal = 3.0;
constexpr double kConvertBackGoal = 3.0;
constexpr double kConvertBackMemoryGoal = 1.5;
constexpr double kTemplateGoal = 2.0;
// "As the check's": the template's own tree is small beside the report's.
constexpr double kTemplateMemoryGoal = 1.1;
// Five times the files take at most this much more memory.
constexpr double kFilesInFlightGoal = 1.1;
// Twice the stations take at most this many times as long.
constexpr double kDoubledGoal = 2.2;

const QString kReport = QStringLiteral("bericht.quant");

// A folder with the generated report of that many stations as bericht.quant.
void WriteReport(const BenchFolder& folder, int stations, const ReportShape& shape = {}) {
    folder.Write(ToStd(kReport), stations == 200
                                     ? ReadAll(SharedReport().Path())
                                     : GenerateLargeReport(stations, kBenchYear, shape));
}

Invocation CheckOfReport() {
    return Program({QStringLiteral("--pruefen"), kReport});
}

// --pruefen of one report of state.range(0) stations.
void CheckCommand(benchmark::State& state) {
    const BenchFolder folder;
    WriteReport(folder, static_cast<int>(state.range(0)));
    Compare(state, folder,
            {.command = CheckOfReport(), .timeAnchor = Xmllint(kReport), .timeGoal = kCheckGoal});
}

// --pruefen over 50 reports of 20 stations each, on all cores.
void CheckOfManyReports(benchmark::State& state) {
    const BenchFolder folder;
    const std::string report = GenerateLargeReport(20, kBenchYear);
    QStringList files;
    for (int i = 0; i < 50; ++i) {
        const QString name = QStringLiteral("bericht%1.quant").arg(i);
        folder.Write(ToStd(name), report);
        files << name;
    }
    Invocation xmllint{QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + files};
    Compare(state, folder,
            {.command = Program(QStringList{QStringLiteral("--pruefen")} + files),
             .timeAnchor = xmllint,
             .timeGoal = kManyReportsGoal});
}

QStringList ExportArguments(const QString& target) {
    return {QStringLiteral("--exportieren"), kReport, QStringLiteral("--tageswerte"),
            QStringLiteral("--ziel"), target};
}

// --exportieren --tageswerte of the 200 stations: loading, check, export and writing.
void ExportCommand(benchmark::State& state) {
    const BenchFolder folder;
    WriteReport(folder, 200);
    Compare(state, folder,
            {.command = Program(ExportArguments(QStringLiteral("bericht.wve"))),
             .timeAnchor = Xmllint(kReport),
             .timeGoal = kExportGoal});
}

// --nach-quant of that export, against xmllint reading the .wve, its memory against the check
// of the report that was exported.
void ConvertBackCommand(benchmark::State& state) {
    const BenchFolder folder;
    WriteReport(folder, 200);
    const QString exported = QStringLiteral("export.wve");
    if (RunWaited(QStringLiteral(TAVIR_PROGRAM), ExportArguments(exported), folder).exitCode != 0) {
        state.SkipWithError("the report could not be exported");
        return;
    }
    Compare(state, folder,
            {.command = Program({QStringLiteral("--nach-quant"), exported, QStringLiteral("--ziel"),
                                 QStringLiteral("zurueck.quant")}),
             .timeAnchor = Xmllint(exported),
             .timeGoal = kConvertBackGoal,
             .memoryAnchor = CheckOfReport(),
             .memoryGoal = kConvertBackMemoryGoal});
}

// --vorlage of the 200 stations, its memory against their check.
void TemplateCommand(benchmark::State& state) {
    const BenchFolder folder;
    WriteReport(folder, 200);
    const QString target = QStringLiteral("folgejahr.quantv");
    Compare(state, folder,
            {.command =
                 Program({QStringLiteral("--vorlage"), kReport, QStringLiteral("--ziel"), target}),
             .timeAnchor = Xmllint(kReport),
             .timeGoal = kTemplateGoal,
             .memoryAnchor = CheckOfReport(),
             .memoryGoal = kTemplateMemoryGoal,
             .beforeCommand = [&] { std::filesystem::remove(folder.File(ToStd(target))); }});
}

// A report page as HTML over 20,000 stations against the same over 10,000: the stations hold
// their monthly values only, as a report of that many would not be read with a year of days.
void ReportPageGrowth(benchmark::State& state, const char* page) {
    const BenchFolder folder;
    const ReportShape monthsOnly{.dailyValues = false};
    folder.Write("halb.quant", GenerateLargeReport(10'000, kBenchYear, monthsOnly));
    folder.Write("doppelt.quant", GenerateLargeReport(20'000, kBenchYear, monthsOnly));
    const auto report = [&](const char* file) {
        return Program({QStringLiteral("--report"), QString::fromUtf8(page),
                        QString::fromLatin1(file), QStringLiteral("--ziel"),
                        QString::fromLatin1(file) + QStringLiteral(".html")});
    };
    Compare(state, folder,
            {.command = report("doppelt.quant"),
             .timeAnchor = report("halb.quant"),
             .timeGoal = kDoubledGoal});
}

// The same report, of two stations whose every daily withdrawal is wrong (730 findings and their
// hints), checked 5,000 times in one call against 1,000 times: the lines of each file come as
// soon as it is checked, and the memory stays that of the files being checked.
void CheckOfManyFilesWithAllFindings(benchmark::State& state) {
    const BenchFolder folder;
    const QString file = QStringLiteral("befunde.quant");
    folder.Write(ToStd(file), GenerateLargeReport(2, kBenchYear, {.badDailyValues = true}));
    const auto filesTimes = [&](int count) {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            files << file;
        }
        return files;
    };
    const QStringList options{QStringLiteral("--pruefen"), QStringLiteral("--alle"),
                              QStringLiteral("--hinweise")};
    Compare(state, folder,
            {.command = Program(options + filesTimes(5'000), 1),
             .timeAnchor = {QStringLiteral("xmllint"),
                            QStringList{QStringLiteral("--noout")} + filesTimes(5'000)},
             .memoryAnchor = Program(options + filesTimes(1'000), 1),
             .memoryGoal = kFilesInFlightGoal});
}

BENCHMARK(CheckCommand)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();
BENCHMARK(CheckOfManyReports)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(ExportCommand)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(ConvertBackCommand)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
BENCHMARK(TemplateCommand)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(CheckOfManyFilesWithAllFindings)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(ReportPageGrowth, Monatswerte, "Report - Monatswerte")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK_CAPTURE(ReportPageGrowth, Tageswerte, "Report - Tageswerte")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

} // namespace
} // namespace tavir
