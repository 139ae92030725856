#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
// Failures show the program's output as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tavir {

struct ConsoleRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// What a started process gave once it ended.
inline ConsoleRun WaitForRun(QProcess& process) {
    ConsoleRun run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Runs the real program as on a machine without any desktop: a build server, a scheduled job.
inline ConsoleRun RunWithoutDesktop(const QStringList& arguments,
                                    const QString& workingDirectory = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(TAVIR_PROGRAM), arguments);
    return WaitForRun(process);
}

} // namespace tavir
