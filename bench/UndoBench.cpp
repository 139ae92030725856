#include "AgainstParse.h"
#include "ReportOnDisk.h"

#include "document/UndoJournal.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "exchange/ImportWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace tavir {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The resident memory of this process now, in bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

XmlDocument& LargeReport() {
    static XmlDocument document;
    static const bool loaded = OpenReport(document, SharedReport().Path()).empty();
    if (!loaded) {
        std::abort();
    }
    return document;
}

// A whole year of daily values pasted over the daily values of the first station.
std::vector<ImportRow> YearOfDays() {
    std::vector<ImportRow> rows;
    for (int day = 0; day < 365; ++day) {
        rows.push_back({{"m", std::to_string(day / 31 + 1)},
                        {"t", std::to_string(day % 31 + 1)},
                        {"mg_Entn", std::to_string(100 + day) + ",5"},
                        {"mg_WiR", "4,4"}});
    }
    return rows;
}

// Undo and redo of one clipboard import, replacing a station's year of daily values.
void UndoOfALargeImport(benchmark::State& state) {
    XmlDocument& report = LargeReport();
    UndoJournal journal(report);
    xmlNode* station = SelectSingleNode(report.node(), "//messstelle[1]");
    {
        UndoGroup import(report);
        ReplaceValueRows(station, Liste::Tageswerte, YearOfDays());
    }
    // Undoing and redoing a year of pasted days stays below a twentieth of the parse.
    AgainstParse(
        state, "",
        [&] {
            const auto start = BenchClock::now();
            journal.Undo();
            journal.Redo();
            return SecondsSince(start);
        },
        0.05);
    state.counters["journal_KiB"] = static_cast<double>(journal.EstimatedBytes()) / 1024.0;
    journal.Undo();
}

// 10,000 user actions on the large report, each a cell and every tenth a deleted daily row: the
// history keeps its newest 1,000 steps, so its memory stays bounded.
void TenThousandSteps(benchmark::State& state) {
    XmlDocument& report = LargeReport();
    for (auto _ : state) {
        const double residentBefore = ResidentBytes();
        UndoJournal journal(report);
        // Cells in the first half of the rows, deleted rows from the second: no row is touched
        // once it is gone.
        const std::vector<xmlNode*> days = SelectNodes(report.node(), "//tageswerte/mw");
        const std::size_t half = days.size() / 2;
        std::size_t deleted = 0;
        for (std::size_t step = 0; step < 10000; ++step) {
            UndoGroup action(report);
            if (step % 10 == 9) {
                RemoveElement(days[half + deleted++]);
            } else {
                SetAttr(days[step * 7 % half], "mg_Entn", std::to_string(step) + ",5");
            }
        }
        state.counters["steps_kept"] = static_cast<double>(journal.StepCount());
        state.counters["journal_MiB"] = static_cast<double>(journal.EstimatedBytes()) / kMiB;
        state.counters["resident_growth_MiB"] = (ResidentBytes() - residentBefore) / kMiB;
        while (journal.Undo()) {
        }
    }
}

BENCHMARK(UndoOfALargeImport)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(TenThousandSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tavir
