// The batch commands over large and unusual files: each step against libxml2's parse of the same
// file.

#include "AgainstParse.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "app/Program.h"
#include "batch/DateiPruefung.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "exchange/InterfaceFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavir {
namespace {

constexpr double kStepGoal = 3.0;

// One well with this many measuring points: every point's survey date is compared with the
// others'.
constexpr int kManyPoints = 30'000;

void CheckManyPoints(benchmark::State& state) {
    XmlDocument reference;
    if (!LoadReference(reference, state)) {
        return;
    }
    const BenchFolder folder;
    const std::string path = folder.Write(
        "messpunkte.quant", GenerateLargeReport(2, kBenchYear, {.pointsPerWell = kManyPoints}));
    XmlDocument opened;
    if (const std::string message = OpenReport(opened, path); !message.empty()) {
        state.SkipWithError(message.c_str());
        return;
    }
    CheckAgainstParse(state, reference, opened, kStepGoal, path);
    state.counters["points"] = kManyPoints;
}

// --pruefen --alle on the large report whose every daily withdrawal is wrong: loading, the
// check and the place of each of its 73,000 findings.
void CheckAllFindings(benchmark::State& state) {
    XmlDocument reference;
    if (!LoadReference(reference, state)) {
        return;
    }
    PrepareFileChecks();
    const BenchFolder folder;
    const std::string path = folder.Write(
        "befunde.quant", GenerateLargeReport(200, kBenchYear, {.badDailyValues = true}));
    std::size_t findings = 0;
    AgainstParse(
        state, "",
        [&] {
            const auto start = BenchClock::now();
            findings = PruefeDatei(ToQt(path), reference, {.alleBefunde = true}).eintraege.size();
            return SecondsSince(start);
        },
        kStepGoal, path);
    state.counters["findings"] = static_cast<double>(findings);
}

// The way back of the interface file into a report against the parse of the file.
void WayBackAgainstParse(benchmark::State& state, const XmlDocument& interfaceFile,
                         const XmlDocument& reference, const std::string& path, double goal) {
    AgainstParse(
        state, "",
        [&] {
            const auto start = BenchClock::now();
            XmlDocument report;
            const bool accepted =
                InterfaceFileToReport(interfaceFile, reference, kBenchProgramVersion, report)
                    .empty();
            return accepted ? SecondsSince(start) : -1.0;
        },
        goal, path);
}

// The way back from the interface file that the large report exports with its daily values.
void ConvertInterfaceFileBack(benchmark::State& state) {
    XmlDocument reference;
    XmlDocument data;
    if (!LoadReference(reference, state) || !OpenLargeReport(data, state)) {
        return;
    }
    const BenchFolder folder;
    const std::filesystem::path path = folder.File("bericht.wve");
    XmlDocument interfaceFile;
    std::string message;
    try {
        ExportInterfaceFile(data, reference, true, "01.02.2024 10:00:00", path);
    } catch (const XmlError& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (!LoadXmlFile(interfaceFile, path, message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    WayBackAgainstParse(state, interfaceFile, reference, path.string(), kStepGoal);
}

// One station with a value on each of count distinct days (the day numbers run on beyond the
// month, which the way back groups by as any other).
std::string OneStationOfManyDays(long long count) {
    std::string bytes = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<kopf schnittstellenversion="1.0" objektart="WVA" beginn="1.1.2023" ende="31.12.2023">
<messstelle kennzahl="4110793400001">
)";
    for (long long day = 1; day <= count; ++day) {
        bytes += R"(<mw zp=")" + std::to_string(day) +
                 R"(.1.2023" ze="T" wa="EW" mg="Entn/Abl" e="m3" w="1"/>)" + '\n';
    }
    return bytes + "</messstelle>\n</kopf>\n";
}

// The way back of one station as its days double: the time against the parse stays.
void WayBackOfManyDays(benchmark::State& state) {
    XmlDocument reference;
    if (!LoadReference(reference, state)) {
        return;
    }
    const BenchFolder folder;
    const std::string path = folder.Write("tage.wve", OneStationOfManyDays(state.range(0)));
    XmlDocument interfaceFile;
    std::string message;
    if (!LoadXmlFile(interfaceFile, path, message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    WayBackAgainstParse(state, interfaceFile, reference, path, 0.0);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(CheckManyPoints)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(CheckAllFindings)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(ConvertInterfaceFileBack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(WayBackOfManyDays)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

} // namespace
} // namespace tavir
