// Console commands run on machines without any desktop: a build server, a scheduled job.

#include "CoreApplication.h"
#include "app/Program.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace tavir {
namespace {

struct ConsoleRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

ConsoleRun RunWithoutDesktop(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAVIR_PROGRAM), arguments);
    ConsoleRun run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(ConsoleCommandsTest, RunWithoutAnyDesktop) {
    EnsureCoreApplication();
    const ConsoleRun version = RunWithoutDesktop({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.errors.toStdString();
    EXPECT_EQ(version.output, ProgramTitle() + u'\n');

    const ConsoleRun usage = RunWithoutDesktop({QStringLiteral("--hilfe")});
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_EQ(usage.output, Message(5004));

    const ConsoleRun unknown =
        RunWithoutDesktop({QStringLiteral("--gibtsnicht"), QStringLiteral("x.quant")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.output.isEmpty());
    EXPECT_EQ(unknown.errors,
              QStringLiteral("Unbekannte Option \"--gibtsnicht\".\n\n") + Message(5004));
}

} // namespace
} // namespace tavir
