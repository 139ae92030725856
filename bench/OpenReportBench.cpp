#include "AgainstParse.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tavir {
namespace {

// What a fresh process of this program does when started for a memory measurement.
constexpr const char* kMeasureSwitch = "--measure";
// Writes a generated report of that many stations, to look at its pages: --write-report N FILE.
constexpr const char* kWriteReportSwitch = "--write-report";

// The peak resident memory, in MiB, that an operation adds to a fresh process: this program is
// started once for it and once for nothing, and their peaks are compared. A fresh process, since
// memory this one freed earlier would be reused without showing in its peak; the child reports
// the peak of its own memory (VmHWM), as the peak the system keeps for it would include this
// process's, which it was started from.
double PeakMemoryMiB(const char* operation, const std::string& path) {
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        return -1.0;
    }
    auto childPeakKiB = [&](const char* what) -> long {
        const std::string command = "'" +
                                    std::string(self.data(), static_cast<std::size_t>(length)) +
                                    "' " + kMeasureSwitch + " " + what + " '" + path + "'";
        std::FILE* child = popen(command.c_str(), "r");
        if (!child) {
            return -1;
        }
        long kib = -1;
        if (std::fscanf(child, "%ld", &kib) != 1) {
            kib = -1;
        }
        return pclose(child) == 0 ? kib : -1;
    };
    const long baseline = childPeakKiB("nothing");
    const long peak = childPeakKiB(operation);
    return baseline < 0 || peak < 0 ? -1.0 : static_cast<double>(peak - baseline) / 1024.0;
}

// The peak resident memory of this process's own memory, in KiB.
long OwnPeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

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

void SaveReport(benchmark::State& state) {
    XmlDocument document;
    if (!OpenLargeReport(document, state)) {
        return;
    }
    for (auto _ : state) {
        try {
            RemoveEmptyAttributes(document);
            SaveXmlFile(document, SharedReport().SavePath());
        } catch (const XmlError& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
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
BENCHMARK(SaveReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RecoveryCopyBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PeakMemoryOfOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

// The operations measured by PeakMemoryOfOpening, each in a process of its own.
// Prints the peak memory of the process afterwards.
int Measure(const std::string& operation, const std::string& path) {
    if (operation == "libxml2") {
        xmlFreeDoc(ParseWithLibxml2(path));
    } else if (operation == "open") {
        XmlDocument document;
        if (!OpenReport(document, path).empty()) {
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
