#pragma once

#include "document/XmlDocument.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavir {

// The year of every generated report.
constexpr int kBenchYear = 2023;
constexpr const char* kBenchProgramVersion = "1.0.0";

// A private folder for what a benchmark writes, removed with it.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }
    // Writes text into the file of that name and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path folder_;
};

// The large report (200 stations, a year of daily values, about 10 MB), written once for all
// benchmarks into a folder that goes again when the program ends.
class ReportOnDisk {
public:
    ReportOnDisk();

    std::string Path() const { return path_; }
    std::string SavePath() const { return folder_.File("saved.quant").string(); }
    std::int64_t Bytes() const { return bytes_; }

private:
    BenchFolder folder_;
    std::string path_;
    std::int64_t bytes_ = 0;
};

const ReportOnDisk& SharedReport();

// What the Open command does with a file before the editor shows it; the refusal, else empty.
std::string OpenReport(XmlDocument& document, const std::string& path);

} // namespace tavir
