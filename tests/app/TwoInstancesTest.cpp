// Real starts of the program for the same file: one process keeps the file, every other start
// hands over to it and ends.

#include "../SystemSeams.h"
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
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>

namespace tavir {
namespace {

// The name the runtime folder runtime-USER is made with.
QString UserName() {
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
}

// Sets variables for this process and for the programs it starts, as long as it lives.
class EnvironmentFor {
public:
    using Variables = std::initializer_list<std::pair<const char*, std::optional<QString>>>;
    EnvironmentFor(QProcessEnvironment& children, Variables variables) {
        for (const auto& [name, value] : variables) {
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                           ? std::optional(qEnvironmentVariable(name))
                                           : std::nullopt);
            Set(name, value);
            if (value) {
                children.insert(QString::fromLatin1(name), *value);
            } else {
                children.remove(QString::fromLatin1(name));
            }
        }
    }
    ~EnvironmentFor() {
        for (const auto& [name, value] : m_saved) {
            Set(name, value);
        }
    }
    EnvironmentFor(const EnvironmentFor&) = delete;
    EnvironmentFor& operator=(const EnvironmentFor&) = delete;

private:
    static void Set(const char* name, const std::optional<QString>& value) {
        if (value) {
            qputenv(name, QFile::encodeName(*value));
        } else {
            qunsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<QString>>> m_saved;
};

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

    void Start(QProcess& process, const QString& file) {
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(TAVIR_PROGRAM), {file});
        ASSERT_TRUE(process.waitForStarted());
    }

    // A start that finds the file shown hands over and ends at once, without an error.
    static void ExpectHandedOver(QProcess& process) {
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // True once the editor window of another process shows the file.
    bool WaitUntilShown(const QString& file) {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (IsShownByOtherInstance(ProgramTitle(), file, 200)) {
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
    Start(m_first, m_file);
    ASSERT_TRUE(WaitUntilShown(m_file)) << m_first.readAllStandardError().toStdString();

    Start(m_second, m_file);
    ExpectHandedOver(m_second);
    EXPECT_EQ(m_first.state(), QProcess::Running);
}

#ifdef Q_OS_UNIX
// The same file through a symbolic link and through a hard link is still the file the first
// window shows.
TEST_F(TwoInstancesTest, StartsThroughLinksHandOverToo) {
    const QString symbolic = m_folder.filePath(QStringLiteral("Verweis.quant"));
    const QString hard = m_folder.filePath(QStringLiteral("Zweiter Name.quant"));
    ASSERT_TRUE(QFile::link(m_file, symbolic));
    ASSERT_EQ(::link(QFile::encodeName(m_file).constData(), QFile::encodeName(hard).constData()),
              0);
    Start(m_first, m_file);
    ASSERT_TRUE(WaitUntilShown(m_file)) << m_first.readAllStandardError().toStdString();

    Start(m_second, symbolic);
    ExpectHandedOver(m_second);
    Start(m_processes[2], hard);
    ExpectHandedOver(m_processes[2]);
    EXPECT_EQ(m_first.state(), QProcess::Running);
}

// Without a session's runtime folder, anyone may make runtime-USER in the temporary folder
// first. The program then keeps its sockets in a folder of its own, and one file still opens
// once.
TEST_F(TwoInstancesTest, ARuntimeFolderMadeByAnotherUserIsNotUsed) {
    const QString temporary = qEnvironmentVariable("TMPDIR");
    const QString foreign = temporary + QStringLiteral("/runtime-") + UserName();
    // The other user reaches the temporary folder as anyone reaches /tmp.
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0711);
    ::chmod(QFile::encodeName(temporary).constData(), 01777);
    std::string why;
    const std::optional<std::string> made = AsNobody(
        [&] {
            const QByteArray path = QFile::encodeName(foreign);
            return ::mkdir(path.constData(), 0777) == 0 && ::chmod(path.constData(), 0777) == 0
                       ? std::string()
                       : std::string(std::strerror(errno));
        },
        why);
    if (!made) {
        GTEST_SKIP() << why;
    }
    ASSERT_EQ(*made, std::string());
    const QString cache = m_folder.filePath(QStringLiteral("cache"));
    const EnvironmentFor environment(
        m_environment, {{"XDG_RUNTIME_DIR", std::nullopt}, {"XDG_CACHE_HOME", cache}});

    Start(m_first, m_file);
    ASSERT_TRUE(WaitUntilShown(m_file)) << m_first.readAllStandardError().toStdString();
    Start(m_second, m_file);
    ExpectHandedOver(m_second);
    EXPECT_EQ(m_first.state(), QProcess::Running);
    // Sockets count as entries too.
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(entries(foreign), QStringList()) << "nothing is put into the other user's folder";
    EXPECT_NE(entries(cache + QStringLiteral("/tavir-quantitativ/instanzen")), QStringList());
}
#endif

// Starts at the same moment race through their whole start-up: still exactly one keeps the file.
TEST_F(TwoInstancesTest, StartsAtTheSameMomentLeaveExactlyOneProcessWithTheFile) {
    for (QProcess& process : m_processes) {
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(TAVIR_PROGRAM), {m_file});
    }
    for (QProcess& process : m_processes) {
        ASSERT_TRUE(process.waitForStarted());
    }
    ASSERT_TRUE(WaitUntilShown(m_file));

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
