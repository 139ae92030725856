#pragma once

// Timing an operation on the large report against libxml2's parse of the same bytes, so that
// the figures mean the same on a fast and on a slow machine.

#include "ReportOnDisk.h"

#include "app/Startup.h"
#include "check/Pruefung.h"
#include "document/XmlDocument.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace tavir {

using BenchClock = std::chrono::steady_clock;

inline double SecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seconds libxml2 takes to parse the bytes into a tree and free it again.
inline double ParseSeconds(const std::string& bytes) {
    const auto start = BenchClock::now();
    xmlDoc* parsed = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(parsed);
    return parsed ? SecondsSince(start) : -1.0;
}

// The fastest of a few parses of the bytes, each into a tree that is freed again; taken before
// the operation runs, so that no heap it left behind slows the parse.
inline double BestParseSeconds(const std::string& bytes) {
    double best = -1.0;
    for (int run = 0; run < 3; ++run) {
        const double seconds = ParseSeconds(bytes);
        best = best < 0.0 || (seconds >= 0.0 && seconds < best) ? seconds : best;
    }
    return best;
}

// Opens the large report as the editor does; false, with the benchmark skipped, when it is refused.
inline bool OpenLargeReport(XmlDocument& document, benchmark::State& state) {
    if (const std::string message = OpenReport(document, SharedReport().Path()); !message.empty()) {
        state.SkipWithError(message.c_str());
        return false;
    }
    return true;
}

inline bool LoadReference(XmlDocument& reference, benchmark::State& state) {
    if (const QString failure = LoadReferenceData(reference); !failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return false;
    }
    return true;
}

// Times one operation per iteration (it returns its seconds, negative when it failed); the
// counters give its mean time, the parse of the file's bytes (the large report unless another
// file is named) and their ratio, each named with the prefix name and "_" (none for an empty
// name), and the goal for the ratio when one is given.
template <typename Operation>
void AgainstParse(benchmark::State& state, const std::string& name, Operation operation,
                  double goal = 0.0, const std::string& file = {}) {
    const std::string bytes = ReadAll(file.empty() ? SharedReport().Path() : file);
    const double parse = BestParseSeconds(bytes);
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
    const std::string prefix = name.empty() ? name : name + "_";
    state.counters["parse_ms"] = parse * 1000.0;
    state.counters[prefix + "ms"] = mean * 1000.0;
    state.counters[prefix + "per_parse"] = mean / parse;
    if (goal > 0.0) {
        state.counters["goal"] = goal;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The batch check alone, over a fresh copy of the opened report each time (it rewrites numbers),
// against the parse of the file; an error when the report has findings.
inline void CheckAgainstParse(benchmark::State& state, const XmlDocument& reference,
                              const XmlDocument& opened, double goal,
                              const std::string& file = {}) {
    bool passed = true;
    AgainstParse(
        state, "",
        [&] {
            XmlDocument data;
            data.Replace(XmlDocPtr(xmlCopyDoc(opened.get(), 1)));
            const auto start = BenchClock::now();
            C_Pruefung pruefung(data, reference, {.modus = Pruefmodus::AlleBefundeSammeln});
            passed = pruefung.Pruefe() && passed;
            return SecondsSince(start);
        },
        goal, file);
    if (!passed) {
        state.SkipWithError("the generated report has findings");
    }
}

} // namespace tavir
