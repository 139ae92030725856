// Real starts of the program for the same file: one process keeps the file, every other start
// hands over to it and ends.

#include "CoreApplication.h"
#include "app/Program.h"
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavir {
namespace {

class TwoInstancesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }

    void SetUp() override {
        // Reports may not lie in the temporary folder: both processes get a temporary folder of
        // their own (which also holds the local sockets), and the report lies beside it.
        ASSERT_TRUE(m_folder.isValid());
        m_hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
        m_savedTmpDir = qgetenv("TMPDIR");
        const QString temporary = m_folder.path() + QStringLiteral("/tmp");
        ASSERT_TRUE(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));
        m_file = m_folder.path() + QStringLiteral("/Zwei Starts.quant");
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TAVIR_SOURCE_DIR "/examples/Beispiel.quant"), m_file));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"),
                             m_folder.path() + QStringLiteral("/share"));
    }

    void TearDown() override {
        if (m_hadTmpDir) {
            qputenv("TMPDIR", m_savedTmpDir);
        } else {
            qunsetenv("TMPDIR");
        }
        for (QProcess& process : m_processes) {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished();
            }
        }
    }

    void Start(QProcess& process) {
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(TAVIR_PROGRAM), {m_file});
        ASSERT_TRUE(process.waitForStarted());
    }

    // True once the window of another process shows the file.
    bool WaitUntilShown(const QString& title) {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (IsShownByOtherInstance(title, 200)) {
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir m_folder;
    bool m_hadTmpDir = false;
    QByteArray m_savedTmpDir;
    QString m_file;
    QProcessEnvironment m_environment;
    QProcess m_processes[3];
    QProcess& m_first = m_processes[0];
    QProcess& m_second = m_processes[1];
};

TEST_F(TwoInstancesTest, SecondStartForTheSameFileHandsOverAndEnds) {
    Start(m_first);
    ASSERT_TRUE(WaitUntilShown(TitleWithFile(ProgramTitle(), m_file)))
        << m_first.readAllStandardError().toStdString();

    Start(m_second);
    ASSERT_TRUE(m_second.waitForFinished(30000));
    EXPECT_EQ(m_second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_second.exitCode(), 0);
    EXPECT_EQ(m_first.state(), QProcess::Running);
}

// Starts at the same moment race through their whole start-up: still exactly one keeps the file.
TEST_F(TwoInstancesTest, StartsAtTheSameMomentLeaveExactlyOneProcessWithTheFile) {
    for (QProcess& process : m_processes) {
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(TAVIR_PROGRAM), {m_file});
    }
    for (QProcess& process : m_processes) {
        ASSERT_TRUE(process.waitForStarted());
    }
    ASSERT_TRUE(WaitUntilShown(TitleWithFile(ProgramTitle(), m_file)));

    const auto ended = [this] {
        return std::ranges::count(m_processes, QProcess::NotRunning, &QProcess::state);
    };
    const QDeadlineTimer deadline(30000);
    while (ended() < 2 && !deadline.hasExpired()) {
        for (QProcess& process : m_processes) {
            process.waitForFinished(100);
        }
    }
    ASSERT_EQ(ended(), 2);
    for (QProcess& process : m_processes) {
        if (process.state() == QProcess::NotRunning) {
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        } else {
            EXPECT_FALSE(process.waitForFinished(2000)) << "the process with the file ended";
        }
    }
}

} // namespace
} // namespace tavir
