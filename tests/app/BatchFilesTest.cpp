// What the batch commands do with the files they are given: targets that are no regular file or
// not of the command's kind, names that are no UTF-8, and the system's reasons in the user's
// language.

#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "app/Program.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

namespace tavir {
namespace {

constexpr const char* kBrunnen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="1234.5"/></monatswerte></messstelle>)";

class BatchFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(WriteFile(PathOf("gut.quant"),
                              Report(R"(objektname="Anlage" betreiber="Werk")", kBrunnen)));
    }
    QString PathOf(const char* name) const { return m_folder.filePath(Utf8(name)); }

    // Runs the program through the shell, which hands over file names as the bytes the script
    // writes (printf escapes), whatever the test's own encoding.
    ConsoleRun RunScript(const QString& script, const QStringList& unset,
                         const QStringList& set = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : unset) {
            environment.remove(variable);
        }
        for (const QString& assignment : set) {
            environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder.path());
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(TAVIR_PROGRAM)});
        return WaitForRun(process);
    }

    QTemporaryDir m_folder;
};

// A target that is a pipe is never replaced by a file, in every command that writes.
TEST_F(BatchFilesTest, TargetThatIsNoRegularFileIsRefusedAndStaysWhatItWas) {
    ASSERT_EQ(RunWithoutDesktop(Args({"--exportieren", "gut.quant", "--ziel", "gut.wve"}),
                                m_folder.path())
                  .exitCode,
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("pipe.wve")).constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(PathOf("pipe.quant")).constData(), 0644), 0);
    const struct {
        const char* target;
        QStringList arguments;
    } cases[] = {
        {"pipe.wve", Args({"--exportieren", "gut.quant", "--ziel", "pipe.wve"})},
        {"pipe.quant", Args({"--nach-quant", "gut.wve", "--ziel", "pipe.quant"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const ConsoleRun run = RunWithoutDesktop(c.arguments, m_folder.path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, QString());
        EXPECT_EQ(run.errors, Message(5008, {FormatMessage(5001, {c.target}) + "\n\n" +
                                             std::string(MessageText(5015))}) +
                                  u'\n');
    }
    struct stat status {};
    for (const char* pipe : {"pipe.wve", "pipe.quant"}) {
        ASSERT_EQ(::lstat(QFile::encodeName(PathOf(pipe)).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << pipe;
    }
}

// A name written under another encoding is found and written as the bytes given, whatever the
// locale says.
TEST_F(BatchFilesTest, FileNamesThatAreNoUtf8ReachTheFileSystemAsGiven) {
    const std::string latin1 = m_folder.path().toStdString() + "/lat\xe4in.quant";
    ASSERT_TRUE(QFile::copy(PathOf("gut.quant"), PathOf("kopie.quant")));
    ASSERT_EQ(::rename(QFile::encodeName(PathOf("kopie.quant")).constData(), latin1.c_str()), 0);
    const QString script = QStringLiteral(
        R"sh("$0" --pruefen "$(printf 'lat\344in.quant')" && )sh"
        R"sh("$0" --exportieren "$(printf 'lat\344in.quant')" --ziel "$(printf 'aus\344.wve')")sh");
    const QStringList locales[] = {{QStringLiteral("LC_ALL=C.UTF-8")}, {}};
    for (const QStringList& locale : locales) {
        SCOPED_TRACE(locale.join(u' ').toStdString());
        const QString target =
            m_folder.path() + QStringLiteral("/aus") + QChar(0xE4) + QStringLiteral(".wve");
        const std::string targetBytes = m_folder.path().toStdString() + "/aus\xe4.wve";
        ::unlink(targetBytes.c_str());
        const ConsoleRun run = RunScript(
            script, {QStringLiteral("LANG"), QStringLiteral("LC_ALL"), QStringLiteral("LANGUAGE")},
            locale);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.output.contains(
            Utf8("in.quant: Die Plausibilitätsprüfung wurde erfolgreich durchgeführt.\n")))
            << run.output.toStdString();
        EXPECT_EQ(::access(targetBytes.c_str(), F_OK), 0) << "the target's bytes were changed";
        EXPECT_FALSE(QFile::exists(target)) << "written under the UTF-8 spelling";
    }
}

// The reason why a file cannot be read comes in the user's language where the system has it.
TEST_F(BatchFilesTest, SystemReasonsComeInTheUsersLanguage) {
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("ordner.quant")));
    const locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    const struct {
        const char* file;
        int error;
    } cases[] = {{"fehlt.quant", ENOENT}, {"ordner.quant", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string reason = german ? ::strerror_l(c.error, german) : std::string();
        if (reason.empty() || reason == std::strerror(c.error)) {
            ::freelocale(german);
            GTEST_SKIP()
                << "the system has no German texts (locale de_DE.UTF-8, package libc-l10n)";
        }
        const ConsoleRun run =
            RunScript(QStringLiteral(R"("$0" --pruefen "$1")") + u' ' + Utf8(c.file),
                      {QStringLiteral("LC_ALL"), QStringLiteral("LANGUAGE")},
                      {QStringLiteral("LANG=de_DE.UTF-8")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE((run.output + run.errors).contains(QString::fromStdString(reason)))
            << run.output.toStdString() << run.errors.toStdString();
    }
    if (german) {
        ::freelocale(german);
    }
}

// The index of the first line of the trace at or after from that holds every one of parts; -1
// when there is none.
qsizetype LineWith(const QStringList& lines, qsizetype from, const QStringList& parts) {
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i) {
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const QString& part) { return lines[i].contains(part); })) {
            return i;
        }
    }
    return -1;
}

// A power cut leaves the old file or the new one: the new file reaches the disk before it takes
// the target's name, and the folder with the new name after.
TEST_F(BatchFilesTest, WrittenFileReachesTheDiskBeforeItTakesTheTargetsName) {
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) {
        GTEST_SKIP() << "strace (Debian package strace) is not installed";
    }
    ASSERT_EQ(RunWithoutDesktop(Args({"--exportieren", "gut.quant", "--ziel", "gut.wve"}),
                                m_folder.path())
                  .exitCode,
              0);
    const QString trace = PathOf("trace.txt");
    QProcess process;
    // The leak check of a sanitizer build cannot run under a tracer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_folder.path());
    process.start(
        QStringLiteral("strace"),
        {QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-o"), trace,
         QStringLiteral("-e"), QStringLiteral("trace=fsync,fdatasync,rename,renameat,renameat2"),
         QStringLiteral(TAVIR_PROGRAM), QStringLiteral("--exportieren"),
         QStringLiteral("gut.quant"), QStringLiteral("--ziel"), QStringLiteral("gut.wve")});
    const ConsoleRun run = WaitForRun(process);
    QFile file(trace);
    if (run.exitCode != 0 || !file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "strace may not trace here: " << run.errors.toStdString();
    }
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    const QString folder = QDir(m_folder.path()).canonicalPath();
    const qsizetype syncedFile =
        LineWith(lines, 0, {QStringLiteral("fsync("), QStringLiteral("/.tavir-")});
    const qsizetype renamed = LineWith(
        lines, syncedFile,
        {QStringLiteral("rename"), QStringLiteral(".tavir-"), QStringLiteral("gut.wve\"")});
    const qsizetype syncedFolder =
        LineWith(lines, renamed, {QStringLiteral("fsync("), u'<' + folder + u'>'});
    EXPECT_GE(syncedFile, 0) << lines.join(u'\n').toStdString();
    EXPECT_GT(renamed, syncedFile) << lines.join(u'\n').toStdString();
    EXPECT_GT(syncedFolder, renamed) << lines.join(u'\n').toStdString();
}

QString ExtensionRefused(const char* target, const char* extension) {
    return Message(6251, {target, extension}) + u'\n';
}
QString FolderRefused(const char* folder) {
    return Message(209, {folder}) + u'\n';
}

// A batch command writes only a file of its own kind, and never into the system's folders: a
// wrong target is refused with its reason and exit code 2, and what lies there stays.
TEST_F(BatchFilesTest, TargetsOfAnotherKindOrInASystemFolderAreRefused) {
    ASSERT_EQ(RunWithoutDesktop(Args({"--exportieren", "gut.quant", "--ziel", "gut.wve"}),
                                m_folder.path())
                  .exitCode,
              0);
    ASSERT_TRUE(WriteFile(PathOf("notes.txt"), "meine Notizen"));
    // Where a link would lead the write: into a system folder, to a file not there yet.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/tavir-ziel.csv"), PathOf("verweis.csv")));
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
        const ConsoleRun run = RunWithoutDesktop(c.arguments, m_folder.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.output, QString());
    }
    QFile notes(PathOf("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("meine Notizen"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/null.csv")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/tavir-ziel.csv")));
}

// The temporary folder is no system folder for a script; extensions count in any case.
TEST_F(BatchFilesTest, TargetsOfTheirKindInTheTemporaryFolderAreWritten) {
    ASSERT_EQ(RunWithoutDesktop(Args({"--exportieren", "gut.quant", "--ziel", "gut.wve"}),
                                m_folder.path())
                  .exitCode,
              0);
    ASSERT_TRUE(m_folder.path().startsWith(QDir::tempPath()));
    for (const QStringList& arguments :
         {Args({"--nach-quant", "gut.wve", "--ziel", "neu.QUANT"}),
          Args({"--exportieren", "gut.quant", "--ziel", "neu.Wve"}),
          Args({"--uebersicht", "gut.quant", "--ziel", "neu.xlsx"}),
          Args({"--vorlage", "gut.quant", "--ziel", "neu.quantv"})}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const QString target = arguments.constLast();
        const ConsoleRun run = RunWithoutDesktop(arguments, m_folder.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(QFile::exists(m_folder.filePath(target)));
    }
}

// A name can hold the characters that steer a terminal; they are shown, never sent.
TEST_F(BatchFilesTest, ControlCharactersInFileNamesArePrintedEscaped) {
    const ConsoleRun run =
        RunWithoutDesktop({QStringLiteral("--exportieren"), QStringLiteral("gut.quant"),
                           QStringLiteral("--ziel"), QStringLiteral("rot\x1b[31m\u009b2J.txt")},
                          m_folder.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, ExtensionRefused("rot\\x1b[31m\\u009b2J.txt", ".wve"));
}

} // namespace
} // namespace tavir
