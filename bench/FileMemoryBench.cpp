// A file costs memory in proportion to its size: a file of tiny elements, which would take eighty
// times its size in libxml2's tree, is refused before the tree is built.

#include "ReportGenerator.h"
#include "ReportOnDisk.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace tavir {
namespace {

// A report of about megabytes in size of count tiny elements of no known name.
std::string TinyElements(long long megabytes) {
    std::string bytes = "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
                        "<quantitative_messdaten AppInfo=\"TAVIR quantitativ\" "
                        "AppVersion=\"1.0.0\"><kopf schnittstellenversion=\"1.0\" "
                        "objektart=\"WVA\">\n";
    const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    while (bytes.size() < size) {
        bytes += "<a/>\n";
    }
    return bytes + "</kopf></quantitative_messdaten>\n";
}

// The high-water mark of the process's resident memory in KiB (VmHWM: of its own memory since
// its exec, whatever the process that started it held); -1 once it has ended.
long HighWaterKiB(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The peak resident memory in MiB of the program run with --pruefen on the file in the folder,
// read every millisecond until it ends; negative when it could not be started. The exit code
// does not matter: a refused file ends with 2.
double PeakOfCheckMiB(const BenchFolder& folder, const std::string& name) {
    const std::string path = folder.File(name).string();
    const char* arguments[] = {TAVIR_PROGRAM, "--pruefen", path.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, TAVIR_PROGRAM, &quiet, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return -1.0;
    }
    long peak = -1;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        peak = std::max(peak, HighWaterKiB(child));
        usleep(1000);
    }
    return static_cast<double>(peak) / 1024.0;
}

// The peak memory of --pruefen over an ordinary report (stations with a year of daily values)
// and over a file of tiny elements of about the same size, each per byte of the file.
void PeakMemoryAgainstFileSize(benchmark::State& state) {
    const BenchFolder folder;
    // 200 stations come to about 7.6 MB.
    const auto stations = static_cast<int>(state.range(0) * 200 / 8);
    const std::string ordinary = GenerateLargeReport(stations, kBenchYear);
    folder.Write("bericht.quant", ordinary);
    const std::string tiny = TinyElements(static_cast<long long>(ordinary.size() >> 20));
    folder.Write("winzig.quant", tiny);
    // What the program takes for a file it does not find: its own start.
    const double start = PeakOfCheckMiB(folder, "fehlt.quant");
    for (auto _ : state) {
        const double report = PeakOfCheckMiB(folder, "bericht.quant");
        const double refused = PeakOfCheckMiB(folder, "winzig.quant");
        if (start < 0.0 || report < 0.0 || refused < 0.0) {
            state.SkipWithError("the program did not run");
            return;
        }
        const double reportMiB = static_cast<double>(ordinary.size()) / (1024.0 * 1024.0);
        const double tinyMiB = static_cast<double>(tiny.size()) / (1024.0 * 1024.0);
        state.counters["start_peak_mib"] = start;
        state.counters["report_mib"] = reportMiB;
        state.counters["report_peak_mib"] = report;
        state.counters["report_per_byte"] = (report - start) / reportMiB;
        state.counters["tiny_mib"] = tinyMiB;
        state.counters["tiny_peak_mib"] = refused;
        state.counters["tiny_per_byte"] = (refused - start) / tinyMiB;
    }
}

BENCHMARK(PeakMemoryAgainstFileSize)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace tavir
