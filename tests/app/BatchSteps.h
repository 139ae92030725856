#pragma once

#include "ConsoleRun.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <span>

namespace tavir {

// One call of the program in a table of calls, and what it must give.
struct Step {
    const char* what;
    QStringList arguments;
    int exitCode;
    QString output;
    QString errors;
    const char* writes = nullptr;        // a file that exists afterwards
    const char* writesNothing = nullptr; // a file that does not
};

// Runs the calls one after another in the folder, as a job without a desktop would.
inline void RunSteps(std::span<const Step> steps, const QString& folder) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const ConsoleRun run = RunWithoutDesktop(step.arguments, folder);
        EXPECT_EQ(run.exitCode, step.exitCode);
        EXPECT_EQ(run.output, step.output);
        EXPECT_EQ(run.errors, step.errors);
        if (step.writes) {
            EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QString::fromUtf8(step.writes))));
        }
        if (step.writesNothing) {
            EXPECT_FALSE(
                QFile::exists(QDir(folder).filePath(QString::fromUtf8(step.writesNothing))));
        }
    }
}

} // namespace tavir
