/*
 * Puts the large report into a private temporary folder, once per process through SharedReport,
 * and loads a report file in the order parse, accept, renumber.
 */
#include "ReportOnDisk.h"

#include "ReportGenerator.h"
#include "document/ElementIds.h"
#include "document/ReportFile.h"
#include "document/XmlFile.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace tavir {
namespace {

constexpr int kStations = 200;

} // namespace

BenchFolder::BenchFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "tavir_bench_XXXXXX").string();
    // mkdtemp writes the final name over the six X in place, so it needs the string's own buffer.
    if (!mkdtemp(folder.data())) {
        throw std::runtime_error("no temporary folder for the benchmark");
    }
    folder_ = folder;
}

BenchFolder::~BenchFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string BenchFolder::Write(const std::string& name, const std::string& text) const {
    const std::string path = File(name).string();
    std::ofstream file(path, std::ios::binary);
    // Flushing inside the condition brings out errors, such as a full disk, that buffering would
    // otherwise hide.
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) {
        throw std::runtime_error("the benchmark file could not be written");
    }
    return path;
}

ReportOnDisk::ReportOnDisk() {
    const std::string text = GenerateLargeReport(kStations, kBenchYear);
    path_ = folder_.Write("report.quant", text);
    bytes_ = static_cast<std::int64_t>(text.size());
}

const ReportOnDisk& SharedReport() {
    static const ReportOnDisk report;
    return report;
}

std::string OpenReport(XmlDocument& document, const std::string& path) {
    std::string message;
    if (!LoadXmlFile(document, path, message)) {
        return message;
    }
    // A refused document keeps its IDs as they are; only an accepted one is renumbered.
    message = AcceptReport(document, kBenchProgramVersion);
    if (message.empty()) {
        RenumberIds(document);
    }
    return message;
}

} // namespace tavir
