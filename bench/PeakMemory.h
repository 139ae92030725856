#pragma once

// The peak memory an operation adds to a fresh process of this program, started with
// kMeasureSwitch, the operation's name and a file (see MeasureOperation in OpenReportBench.cpp).

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace tavir {

// What a fresh process of this program does when started for a memory measurement.
inline constexpr const char* kMeasureSwitch = "--measure";

// The peak resident memory, in MiB, that an operation adds to a fresh process: this program is
// started once for it and once for nothing, and their peaks are compared. A fresh process, since
// memory this one freed earlier would be reused without showing in its peak; the child reports
// the peak of its own memory (VmHWM), as the peak the system keeps for it would include this
// process's, which it was started from.
inline double PeakMemoryMiB(const char* operation, const std::string& path) {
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
inline long OwnPeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

} // namespace tavir
