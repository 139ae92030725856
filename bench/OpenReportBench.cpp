#include "ReportGenerator.h"

#include "document/ElementIds.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tavir {
namespace {

constexpr int kStations = 200;
constexpr int kYear = 2023;
constexpr const char* kProgramVersion = "1.0.0";

// The large report written once for all benchmarks into a private folder, which goes again when
// the program ends.
class ReportOnDisk {
public:
    ReportOnDisk() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "tavir_bench_XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            throw std::runtime_error("no temporary folder for the benchmark report");
        }
        folder_ = folder;
        const std::string text = GenerateLargeReport(kStations, kYear);
        std::ofstream file(Path(), std::ios::binary);
        if (!file.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
            throw std::runtime_error("the benchmark report could not be written");
        }
        bytes_ = static_cast<std::int64_t>(text.size());
    }

    ~ReportOnDisk() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    ReportOnDisk(const ReportOnDisk&) = delete;
    ReportOnDisk& operator=(const ReportOnDisk&) = delete;

    std::string Path() const { return (folder_ / "report.quant").string(); }
    std::string SavePath() const { return (folder_ / "saved.quant").string(); }
    std::int64_t Bytes() const { return bytes_; }

private:
    std::filesystem::path folder_;
    std::int64_t bytes_ = 0;
};

const ReportOnDisk& SharedReport() {
    static const ReportOnDisk report;
    return report;
}

// What the Open command does with a file before the editor shows it.
std::string OpenReport(XmlDocument& document, const std::string& path) {
    std::string message;
    if (!LoadXmlFile(document, path, message)) {
        return message;
    }
    message = AcceptReport(document, kProgramVersion);
    if (message.empty()) {
        RenumberIds(document);
    }
    return message;
}

// All three count the size of the same report, so their throughputs compare directly.
void CountReportBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * SharedReport().Bytes());
}

void ParseWithLibxml2Only(benchmark::State& state) {
    const std::string path = SharedReport().Path();
    for (auto _ : state) {
        xmlDoc* parsed = xmlReadFile(path.c_str(), nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!parsed) {
            state.SkipWithError("libxml2 could not read the report");
            break;
        }
        xmlFreeDoc(parsed);
    }
    CountReportBytes(state);
}

void OpenAsReport(benchmark::State& state) {
    const std::string path = SharedReport().Path();
    for (auto _ : state) {
        // Declared inside the loop so that freeing the tree is timed as in the libxml2 case.
        XmlDocument document;
        const std::string message = OpenReport(document, path);
        if (!message.empty()) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    CountReportBytes(state);
}

void SaveReport(benchmark::State& state) {
    XmlDocument document;
    const std::string message = OpenReport(document, SharedReport().Path());
    if (!message.empty()) {
        state.SkipWithError(message.c_str());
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

BENCHMARK(ParseWithLibxml2Only)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenAsReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SaveReport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tavir

BENCHMARK_MAIN();
