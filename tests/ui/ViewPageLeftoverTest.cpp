// The view window's temporary page goes with the window, also when the process is told to end,
// and a page of a process killed outright goes at the next start.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

namespace tavir {
namespace {

constexpr char kReport[] =
    "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
    "<quantitative_messdaten AppInfo=\"TAVIR quantitativ\" AppVersion=\"1.0.0\">"
    "<kopf schnittstellenversion=\"1.0\" objektart=\"WVA\" beobachtungsjahr=\"2004\"/>"
    "</quantitative_messdaten>\n";

class ViewPageLeftoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_files.isValid());
        QFile report(ReportPath());
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write(kReport);
    }

    QString ReportPath() const { return m_files.filePath(QStringLiteral("bericht.quant")); }

    // The view window of the report, with the temporary folder of this test.
    void Start(QProcess& process) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TAVIR_PROGRAM), {QStringLiteral("/p"), ReportPath()});
    }

    QStringList Pages() const {
        return QDir(m_temp.path())
            .entryList({QStringLiteral("~DE*.htm")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The page of the process once it is there; empty when it does not come.
    QString PageOf(const QProcess& process) const {
        const QString prefix = QStringLiteral("~DE%1-").arg(process.processId());
        for (int i = 0; i < 600; ++i) {
            for (const QString& page : Pages()) {
                if (page.startsWith(prefix)) {
                    return page;
                }
            }
            QTest::qWait(50);
        }
        return {};
    }

    QTemporaryDir m_temp;
    QTemporaryDir m_files;
};

TEST_F(ViewPageLeftoverTest, PageGoesWhenTheWindowIsEndedOrAtTheNextStart) {
    QProcess terminated;
    Start(terminated);
    ASSERT_FALSE(PageOf(terminated).isEmpty());
    ::kill(static_cast<pid_t>(terminated.processId()), SIGTERM);
    ASSERT_TRUE(terminated.waitForFinished(30000));
    EXPECT_EQ(terminated.exitStatus(), QProcess::CrashExit) << "ended by the signal";
    EXPECT_EQ(Pages(), QStringList());

    QProcess killed;
    Start(killed);
    const QString left = PageOf(killed);
    ASSERT_FALSE(left.isEmpty());
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(30000));
    EXPECT_EQ(Pages(), QStringList{left}) << "SIGKILL leaves no chance to remove it";

    QProcess next;
    Start(next);
    const QString own = PageOf(next);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_EQ(Pages(), QStringList{own});
    next.terminate();
    EXPECT_TRUE(next.waitForFinished(30000));
}

} // namespace
} // namespace tavir
