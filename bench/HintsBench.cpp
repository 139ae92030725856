// The hints over the large report, against the plausibility check of the same report: the hints
// walk every value once more after the check, and must not take longer than it.

#include "AgainstParse.h"

#include "check/Hinweise.h"

#include <benchmark/benchmark.h>

namespace tavir {
namespace {

constexpr double kHintsGoal = 1.0; // at most as long as the check

void HintsLargeReport(benchmark::State& state) {
    XmlDocument reference;
    XmlDocument opened;
    if (!LoadReference(reference, state) || !OpenLargeReport(opened, state)) {
        return;
    }
    double checkSeconds = 0.0;
    double hintsSeconds = 0.0;
    std::size_t hints = 0;
    for (auto _ : state) {
        // The hints read what the check left, as the editor and the batch check run them.
        XmlDocument data;
        data.Replace(XmlDocPtr(xmlCopyDoc(opened.get(), 1)));
        auto start = BenchClock::now();
        C_Pruefung(data, reference, {.modus = Pruefmodus::AlleBefundeSammeln}).Pruefe();
        checkSeconds += SecondsSince(start);
        start = BenchClock::now();
        hints = Hinweise(data, reference).size();
        const double seconds = SecondsSince(start);
        hintsSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["check_ms"] = checkSeconds / runs * 1000.0;
    state.counters["hints_ms"] = hintsSeconds / runs * 1000.0;
    state.counters["hints_per_check"] = hintsSeconds / checkSeconds;
    state.counters["hints"] = static_cast<double>(hints);
    state.counters["goal"] = kHintsGoal;
}

BENCHMARK(HintsLargeReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
} // namespace tavir
