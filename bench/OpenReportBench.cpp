#include "AgainstParse.h"
#include "PeakMemory.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "exchange/ImportFile.h"
#include "exchange/ImportFileError.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavir {
namespace {

// Writes a generated report of that many stations, to look at its pages: --write-report N FILE.
constexpr const char* kWriteReportSwitch = "--write-report";

xmlDoc* ParseWithLibxml2(const std::string& path) {
    return xmlReadFile(path.c_str(), nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

// All three count the size of the same report, so their throughputs compare directly.
void CountReportBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * SharedReport().Bytes());
}

void ParseWithLibxml2Only(benchmark::State& state) {
    const std::string path = SharedReport().Path();
    for (auto _ : state) {
        xmlDoc* parsed = ParseWithLibxml2(path);
        if (!parsed) {
            state.SkipWithError("libxml2 could not read the report");
            break;
        }
        xmlFreeDoc(parsed);
    }
    CountReportBytes(state);
}

// Opening reads, parses, accepts and numbers the report: at most twice the parse alone.
void OpenAsReport(benchmark::State& state) {
    const std::string path = SharedReport().Path();
    AgainstParse(
        state, "",
        [&] {
            const auto start = BenchClock::now();
            bool opened = false;
            {
                // Freeing the tree is timed as in the parse it is compared with.
                XmlDocument document;
                opened = OpenReport(document, path).empty();
            }
            return opened ? SecondsSince(start) : -1.0;
        },
        2.0);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The save writes beside the target, flushes the file and then the folder to the disk and
// renames; its anchor is libxml2 writing the same document straight to a file, which flushes
// nothing. Both alternate, so that the disk's state weighs on each alike; the ratio is what the
// safety (above all the flush) adds.
void SaveReport(benchmark::State& state) {
    XmlDocument document;
    if (!OpenLargeReport(document, state)) {
        return;
    }
    RemoveEmptyAttributes(document);
    const std::string target = SharedReport().SavePath();
    const std::string anchorTarget = target + ".libxml2";
    std::vector<double> saves;
    std::vector<double> anchors;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto start = BenchClock::now();
        if (xmlSaveFormatFileEnc(anchorTarget.c_str(), document.get(), "ISO-8859-1", 1) < 0) {
            state.SkipWithError("libxml2 could not write the report");
            break;
        }
        anchors.push_back(SecondsSince(start));
        start = BenchClock::now();
        try {
            SaveXmlFile(document, target);
        } catch (const XmlError& error) {
            state.SkipWithError(error.what());
            break;
        }
        saves.push_back(SecondsSince(start));
        ratios.push_back(saves.back() / anchors.back());
        state.SetIterationTime(saves.back());
    }
    std::remove(anchorTarget.c_str());
    state.counters["save_ms"] = Median(saves) * 1000.0;
    state.counters["libxml2_save_ms"] = Median(anchors) * 1000.0;
    state.counters["save_per_libxml2_save"] = Median(ratios);
    CountReportBytes(state);
}

// The part of a recovery copy that runs on the user interface thread; the disk is the worker's.
void RecoveryCopyBytes(benchmark::State& state) {
    XmlDocument document;
    if (!OpenLargeReport(document, state)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(XmlFileBytes(document));
    }
    CountReportBytes(state);
}

// Opening a report may cost at most three times the memory libxml2 needs to parse it alone.
void PeakMemoryOfOpening(benchmark::State& state) {
    const std::string path = SharedReport().Path();
    double libxml2 = 0.0;
    double open = 0.0;
    for (auto _ : state) {
        libxml2 = PeakMemoryMiB("libxml2", path);
        open = PeakMemoryMiB("open", path);
    }
    if (libxml2 <= 0.0 || open < 0.0) {
        state.SkipWithError("peak memory could not be measured");
        return;
    }
    state.counters["libxml2_MiB"] = libxml2;
    state.counters["open_MiB"] = open;
    state.counters["open_per_libxml2"] = open / libxml2;
}

BENCHMARK(ParseWithLibxml2Only)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenAsReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(SaveReport)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(RecoveryCopyBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PeakMemoryOfOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

// The operations measured by PeakMemoryOfOpening and by the import benchmarks, each in a
// process of its own. Prints the peak memory of the process afterwards.
int Measure(const std::string& operation, const std::string& path) {
    if (operation == "libxml2") {
        xmlFreeDoc(ParseWithLibxml2(path));
    } else if (operation == "open") {
        XmlDocument document;
        if (!OpenReport(document, path).empty()) {
            return 1;
        }
    } else if (operation == "import") {
        try {
            const C_ImportFile file(path, path);
            file.Read(0);
        } catch (const ImportFileError&) {
            return 1;
        }
    }
    std::printf("%ld\n", OwnPeakKiB());
    return 0;
}

} // namespace
} // namespace tavir

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == tavir::kMeasureSwitch) {
        return tavir::Measure(argv[2], argv[3]);
    }
    if (argc == 4 && std::string(argv[1]) == tavir::kWriteReportSwitch) {
        std::ofstream(argv[3], std::ios::binary)
            << tavir::GenerateLargeReport(std::atoi(argv[2]), tavir::kBenchYear);
        return 0;
    }
    // The window benchmarks need the widgets, shown on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
