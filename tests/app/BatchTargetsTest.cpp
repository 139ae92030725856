// A batch command writes only a file of its own kind, and never into the system's folders: a
// wrong target is refused with its reason and exit code 2, and what lies there stays.

#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "app/Program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavir {
namespace {

// One station with a single March value is enough: SetUp exports the report built from it and
// needs exit code 0 there.
constexpr const char* kBrunnen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="1234.5"/></monatswerte></messstelle>)";

class BatchTargetsTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is constructed, so the application object exists
    // before any m_folder does.
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(WriteFile(PathOf("gut.quant"),
                              Report(R"(objektname="Anlage" betreiber="Werk")", kBrunnen)));
        // The program makes gut.wve itself, so the --nach-quant cases start from a real interface
        // file. gut.quant has to be written first, and a failed assertion here skips the test
        // body.
        ASSERT_EQ(Run(Args({"--exportieren", "gut.quant", "--ziel", "gut.wve"})).exitCode, 0);
        ASSERT_TRUE(WriteFile(PathOf("notes.txt"), "meine Notizen"));
    }
    QString PathOf(const char* name) const { return m_folder.filePath(Utf8(name)); }
    // Relative names in the arguments resolve against the temporary folder. A run that crashes or
    // hangs keeps exit code -1 and so cannot pass for a refusal with 2.
    ConsoleRun Run(const QStringList& arguments) const {
        return RunWithoutDesktop(arguments, m_folder.path());
    }

    QTemporaryDir m_folder;
};

// The target is given as the program prints it, so a name with control characters has to be passed
// in its escaped form.
QString ExtensionRefused(const char* target, const char* extension) {
    return Message(6251, {target, extension}) + u'\n';
}
// Expects the top-level system folder, not the target's direct parent: /usr/share/bericht.wve is
// refused with /usr.
QString FolderRefused(const char* folder) {
    return Message(209, {folder}) + u'\n';
}

TEST_F(BatchTargetsTest, TargetsOfAnotherKindOrInASystemFolderAreRefused) {
    // Where a link would lead the write: into a system folder, to a file not there yet.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/tavir-ziel.csv"), PathOf("verweis.csv")));
    // The first six targets have a wrong extension, the other six a right one in a system folder.
    // /dev/null fails on both counts and expects the extension message, which fixes the order of
    // the two checks.
    const struct {
        QStringList arguments;
        QString errors;
    } cases[] = {
        {Args({"--nach-quant", "gut.wve", "--ziel", "notes.txt"}),
         ExtensionRefused("notes.txt", ".quant")},
        {Args({"--exportieren", "gut.quant", "--ziel", "notes.txt"}),
         ExtensionRefused("notes.txt", ".wve")},
        {Args({"--exportieren", "gut.quant", "--ziel", "/dev/null"}),
         ExtensionRefused("/dev/null", ".wve")},
        {Args({"--vorlage", "gut.quant", "--ziel", "notes.txt"}),
         Message(5902, {"notes.txt"}) + u'\n'},
        {Args({"--uebersicht", "gut.quant", "--ziel", "notes.txt"}),
         Message(5905, {"notes.txt"}) + u'\n'},
        {Args({"--report", "Report - Monatswerte", "gut.quant", "--ziel", "notes.txt"}),
         Message(5602, {"notes.txt"}) + u'\n'},
        {Args({"--uebersicht", "gut.quant", "--ziel", "/dev/null.csv"}), FolderRefused("/dev")},
        {Args({"--nach-quant", "gut.wve", "--ziel", "/etc/tavir/bericht.quant"}),
         FolderRefused("/etc")},
        {Args({"--exportieren", "gut.quant", "--ziel", "/usr/share/bericht.wve"}),
         FolderRefused("/usr")},
        {Args({"--report", "Report - Monatswerte", "gut.quant", "--ziel", "/bericht.html"}),
         FolderRefused("/")},
        {Args({"--vorlage", "gut.quant", "--ziel", "/proc/self/vorlage.quantv"}),
         FolderRefused("/proc")},
        {Args({"--uebersicht", "gut.quant", "--ziel", "verweis.csv"}), FolderRefused("/etc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ConsoleRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.output, QString());
    }
    // Five of the cases aim at notes.txt. Its bytes are compared because a file that was emptied
    // or overwritten would still exist.
    QFile notes(PathOf("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("meine Notizen"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/null.csv")));
    // The link itself lies in the temporary folder, so a write that followed it would show up only
    // at its destination.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/tavir-ziel.csv")));
}

// The temporary folder is no system folder for a script; extensions count in any case.
TEST_F(BatchTargetsTest, TargetsOfTheirKindInTheTemporaryFolderAreWritten) {
    // Without this precondition the writes below would prove nothing about the temporary folder.
    ASSERT_TRUE(m_folder.path().startsWith(QDir::tempPath()));
    for (const QStringList& arguments :
         {Args({"--nach-quant", "gut.wve", "--ziel", "neu.QUANT"}),
          Args({"--exportieren", "gut.quant", "--ziel", "neu.Wve"}),
          Args({"--uebersicht", "gut.quant", "--ziel", "neu.xlsx"}),
          Args({"--vorlage", "gut.quant", "--ziel", "neu.quantv"})}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // Each argument list has to end with its target, since the existence check takes the name
        // from there.
        const QString target = arguments.constLast();
        const ConsoleRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(QFile::exists(m_folder.filePath(target)));
    }
}

// A name can hold the characters that steer a terminal; they are shown, never sent.
TEST_F(BatchTargetsTest, ControlCharactersInFileNamesArePrintedEscaped) {
    // ESC and the single character U+009B both open a terminal control sequence. The .txt ending
    // provokes the refusal, whose message then has to repeat the name.
    const ConsoleRun run =
        Run({QStringLiteral("--exportieren"), QStringLiteral("gut.quant"), QStringLiteral("--ziel"),
             QStringLiteral("rot\x1b[31m\u009b2J.txt")});
    EXPECT_EQ(run.exitCode, 2);
    // The doubled backslashes stand for visible text: the program prints the four characters \x1b
    // in place of the one ESC.
    EXPECT_EQ(run.errors, ExtensionRefused("rot\\x1b[31m\\u009b2J.txt", ".wve"));
}

} // namespace
} // namespace tavir
