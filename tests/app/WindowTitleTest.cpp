// The title the desktop shows for the program's window, read from a real X display: one start
// finds another's window by this title, and users tell their reports apart by it.

#include "CoreApplication.h"
#include "app/Program.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tavir {
namespace {

class WindowTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCoreApplication();
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
            GTEST_SKIP() << "Xvfb and xprop are needed (scripts/setup.sh installs them)";
        }
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath(QStringLiteral("tmp"))));
        ASSERT_TRUE(StartDisplayServer(xvfb)) << "no virtual display could be started";
    }

    // The server picks a free display itself and names it on its output. Two servers starting
    // at the same moment may pick the same one; the loser ends at once and is started again.
    bool StartDisplayServer(const QString& xvfb) {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Without -noreset the server resets whenever its last client leaves, and refuses
            // connections meanwhile.
            m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                  QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1024x768x24")});
            const bool named =
                m_server.waitForStarted() && WaitFor([this] {
                    m_server.waitForReadyRead(100);
                    return m_server.canReadLine() || m_server.state() == QProcess::NotRunning;
                }) &&
                m_server.canReadLine();
            if (named) {
                m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
                if (WaitFor([this] {
                        return Xprop({QStringLiteral("-root")}).has_value() ||
                               m_server.state() == QProcess::NotRunning;
                    }) &&
                    m_server.state() == QProcess::Running) {
                    return true;
                }
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        return false;
    }

    void TearDown() override {
        // Ended politely, so the display server removes its lock and socket files.
        for (QProcess* process : {&m_program, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    static bool WaitFor(const std::function<bool()>& condition) {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (condition()) {
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    std::optional<QString> Xprop(const QStringList& arguments) const {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    QStringList{QStringLiteral("-display"), m_display} + arguments);
        if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(xprop.readAllStandardOutput());
    }

    void StartProgram(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           m_folder.filePath(QStringLiteral("share")));
        environment.insert(QStringLiteral("TMPDIR"), m_folder.filePath(QStringLiteral("tmp")));
        m_program.setProcessEnvironment(environment);
        // Nobody reads what the program writes: it must never wait on a full pipe.
        m_program.setStandardOutputFile(QProcess::nullDevice());
        m_program.setStandardErrorFile(QProcess::nullDevice());
        m_program.start(QStringLiteral(TAVIR_PROGRAM), arguments);
        ASSERT_TRUE(m_program.waitForStarted());
    }

    // The UTF-8 title of the program's top-level window, as a window manager reads it.
    // The window first shows the bare program title, until the file is open: the title is read
    // until it is the expected one, or the time is up.
    QString ShownTitle(const QString& expected) const {
        QString title;
        WaitFor([&] {
            const auto windows = Xprop({QStringLiteral("-root"), QStringLiteral("-len"),
                                        QStringLiteral("0")}); // the display still answers
            if (!windows) {
                return false;
            }
            QProcess tree;
            tree.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-display"), m_display, QStringLiteral("-root"),
                        QStringLiteral("-children")});
            tree.waitForFinished(5000);
            const QString listing = QString::fromUtf8(tree.readAllStandardOutput());
            static const QRegularExpression windowLine(QStringLiteral("^\\s+(0x[0-9a-f]+) \"TAVIR"),
                                                       QRegularExpression::MultilineOption);
            // Popups may carry the name too; the window is the one with a UTF-8 title.
            for (const QRegularExpressionMatch& match : windowLine.globalMatch(listing)) {
                const auto name = Xprop(
                    {QStringLiteral("-id"), match.captured(1), QStringLiteral("_NET_WM_NAME")});
                static const QRegularExpression value(QStringLiteral("= \"(.*)\"\\s*$"));
                const QRegularExpressionMatch quoted = value.match(name.value_or(QString()));
                if (quoted.hasMatch()) {
                    title = quoted.captured(1);
                    return title == expected;
                }
            }
            return false;
        });
        return title;
    }

    QTemporaryDir m_folder;
    QString m_display;
    QProcess m_server;
    QProcess m_program;
};

TEST_F(WindowTitleTest, DesktopShowsTheProgramTitleAndThePathAlone) {
    const QString file = m_folder.filePath(QStringLiteral("Beispiel.quant"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIR_SOURCE_DIR "/examples/Beispiel.quant"), file));
    StartProgram({file});
    const QString expected = TitleWithFile(ProgramTitle(), file);
    EXPECT_EQ(ShownTitle(expected).toStdString(), expected.toStdString());
}

TEST_F(WindowTitleTest, NewReportShowsTheProgramTitleAlone) {
    StartProgram({});
    EXPECT_EQ(ShownTitle(ProgramTitle()).toStdString(), ProgramTitle().toStdString());
}

} // namespace
} // namespace tavir
