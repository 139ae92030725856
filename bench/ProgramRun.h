#pragma once

// The program run as a user runs a batch command: a process of its own without a desktop, timed,
// with the peak memory of its whole process tree (the browser component's processes too).

#include "ReportOnDisk.h"

#include <QString>
#include <QStringList>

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

} // namespace tavir
