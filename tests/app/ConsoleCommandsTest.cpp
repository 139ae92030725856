// Console commands run on machines without any desktop: a build server, a scheduled job.

#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "app/Program.h"

#include <gtest/gtest.h>

namespace tavir {
namespace {

TEST(ConsoleCommandsTest, RunWithoutAnyDesktop) {
    EnsureCoreApplication();
    const ConsoleRun version = RunWithoutDesktop({QStringLiteral("--version")});
    // A run that crashes, never starts or exceeds the time limit keeps the exit code -1, so the 0
    // also proves a normal end.
    EXPECT_EQ(version.exitCode, 0) << version.errors.toStdString();
    EXPECT_EQ(version.output, ProgramTitle() + u'\n');

    const ConsoleRun usage = RunWithoutDesktop({QStringLiteral("--hilfe")});
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_EQ(usage.output, Message(5004));

    const ConsoleRun unknown =
        RunWithoutDesktop({QStringLiteral("--gibtsnicht"), QStringLiteral("x.quant")});
    // A refused option leaves the standard output empty, so a script reading it gets no usage text
    // as data; that text follows the error instead.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.output.isEmpty());
    EXPECT_EQ(unknown.errors,
              QStringLiteral("Unbekannte Option \"--gibtsnicht\".\n\n") + Message(5004));
}

} // namespace
} // namespace tavir
