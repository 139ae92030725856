#pragma once

// The program run as a user runs a batch command: a process of its own without a desktop, timed,
// with the peak memory of its whole process tree (the browser component's processes too).

#include "ReportOnDisk.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tavir {

struct ProgramRun {
    double seconds = -1.0; // wall time; negative when the run failed
    // The highest sum over the tree, sampled every 20 ms: of the resident sets (shared pages
    // counted in each process that maps them) and of the proportional sets (shared pages
    // divided among them), in MiB.
    double peakRssMiB = 0.0;
    double peakPssMiB = 0.0;
};

// Runs program with the arguments in the folder; memory is sampled only when asked for, as the
// sampling itself costs a little time.
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const BenchFolder& folder, bool sampleMemory = false);

// One process waited for by the kernel, which tells its exact peak resident set; what it
// writes to its standard output is read as it comes (and dropped).
struct WaitedRun {
    double seconds = -1.0; // wall time; negative when the process did not exit
    int exitCode = -1;
    double peakRssMiB = 0.0;   // of the process itself, not of any children
    double firstOutput = -1.0; // seconds until its first byte of output; negative without any
    std::int64_t outputBytes = 0;
};

// Runs program (found on the PATH unless given with a path) in the folder without a desktop.
WaitedRun RunWaited(const QString& program, const QStringList& arguments,
                    const BenchFolder& folder);

} // namespace tavir
