/*
 * Runs the file type registration against a temporary data home and reads the written files back
 * the way a desktop would, so that quoting and content are judged by their meaning. The fixture
 * supplies that folder and a PATH without programs, and RegisterFileTypes returns an empty string
 * when it succeeds. The helpers turn desktop entries, Exec lines and the MIME package into maps
 * and lists that the tests compare. Rewrites show only after the files have been dated back, so
 * AgeFiles has to run between two registrations. The tests are compiled only outside Windows.
 */
#include "app/FileTypeRegistration.h"

#include "document/Messages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <unistd.h>

namespace tavir {
namespace {

// Each path starts with a slash because it is appended directly to a folder's path, both for the
// data home and for a system folder.
const QString editorEntry = QStringLiteral("/applications/tavir-quantitativ.desktop");
const QString viewEntry = QStringLiteral("/applications/tavir-quantitativ-ansicht.desktop");
const QString mimePackage = QStringLiteral("/mime/packages/tavir-quantitativ.xml");
const QString icon = QStringLiteral("/icons/hicolor/scalable/apps/tavir-quantitativ.svg");
const QString allFiles[] = {editorEntry, viewEntry, mimePackage, icon};

// Reads a desktop entry as "group/key" -> raw value.
QMap<QString, QString> ReadDesktopEntry(const QString& path) {
    // A failed open is only an EXPECT, since ASSERT needs a function returning void; the map then
    // stays empty and lookups in it give empty strings.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QMap<QString, QString> keys;
    QString group;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine);
        if (line.startsWith(u'[')) {
            // Drops both brackets: "[Desktop Entry]" has 15 characters, and the 13 from index 1
            // are "Desktop Entry".
            group = line.mid(1, line.size() - 2);
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
            keys.insert(group + u'/' + line.left(equals), line.mid(equals + 1));
        }
    }
    return keys;
}

// Splits an Exec value into arguments the way a desktop reads it: the string escapes of the value
// first, then "%%", then double quotes with their backslash escapes.
QStringList ExecArguments(const QString& value) {
    // First pass, on the value as stored. Four backslashes become two here and one in the second
    // pass, which is why the passes can't be merged.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            // Only \s is translated, to a space; another escaped character stands for itself.
            unescaped += next == u's' ? QChar(u' ') : next;
        } else if (value[i] == u'%' && i + 1 < value.size() && value[i + 1] == u'%') {
            // Takes the first percent sign and steps over it, and the loop's own step passes the
            // second. A single one, as in %f, falls through to the last branch and stays.
            unescaped += value[i++];
        } else {
            unescaped += value[i];
        }
    }
    // Second pass: splits at spaces outside quotes. For example, "/opt/a b/tavir-quantitativ" in
    // quotes followed by %f gives two arguments, the first with its space.
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool started = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        // A backslash escapes only inside quotes; outside them it is an ordinary character.
        if (quoted && c == u'\\' && i + 1 < unescaped.size()) {
            current += unescaped[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            // Marks an argument as begun even if nothing stands between the quotes, so that ""
            // counts as an empty argument.
            started = true;
        } else if (c == u' ' && !quoted) {
            // Several spaces in a row end one argument only, without empty ones between.
            if (started) {
                arguments.append(current);
            }
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // The last argument has no space after it that would have stored it.
    if (started) {
        arguments.append(current);
    }
    return arguments;
}

// Glob -> "type,parent type,comment" from the shared-mime-info package, where comment is the
// word "comment" when the type has one.
QMap<QString, QString> ReadMimeGlobs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> globs;
    QString type;
    QString parent;
    QString comment;
    while (!xml.atEnd()) {
        // Text and end tags carry nothing needed here; the values are taken at start tags.
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == u"mime-type") {
            type = xml.attributes().value(QLatin1String("type")).toString();
            // Nothing may carry over from the previous type: one without a parent or comment has
            // to show up with an empty part.
            parent.clear();
            comment.clear();
        } else if (name == u"sub-class-of") {
            parent = xml.attributes().value(QLatin1String("type")).toString();
        } else if (name == u"comment" && !xml.readElementText().isEmpty()) {
            // Translations give several comment elements per type; a single non-empty one is
            // enough, so only its presence is kept.
            comment = QStringLiteral("comment");
        } else if (name == u"glob") {
            // The entry is built at the glob, so the parent type and comment must come before it
            // within their type to be seen.
            globs.insert(xml.attributes().value(QLatin1String("pattern")).toString(),
                         QStringList{type, parent, comment}.join(u','));
        }
    }
    // The loop also ends at malformed XML, so without this check a broken package would pass as a
    // short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return globs;
}

// GoogleTest creates a new fixture object for each test, so each gets its own data home, which
// QTemporaryDir deletes afterwards.
class FileTypeRegistrationTest : public ::testing::Test {
protected:
    // Keeps the desktop's cache tools from running on the test folder: an empty PATH would make
    // the search fall back to the system's default folders, a folder without programs does not.
    void SetUp() override {
        // The environment belongs to the whole process: TearDown has to put this value back, or
        // later tests in the same program would run with the changed PATH.
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dataHome.path() + QStringLiteral("/keine-programme")));
        ASSERT_TRUE(m_dataHome.isValid());
    }
    void TearDown() override { qputenv("PATH", m_path); }

    QString Path(const QString& file) const { return m_dataHome.path() + file; }

    // Dates every written file back, so that a rewrite shows in its modification time.
    void AgeFiles() const {
        for (const QString& file : allFiles) {
            QFile handle(Path(file));
            // ReadWrite leaves the content alone. WriteOnly by itself would truncate the file, and
            // the next registration would then find a difference in it.
            ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
            ASSERT_TRUE(handle.setFileTime(oldTime, QFileDevice::FileModificationTime));
        }
    }
    // Meaningful only after AgeFiles. A file that doesn't exist has an invalid time and therefore
    // counts as rewritten too.
    bool WasRewritten(const QString& file) const {
        return QFileInfo(Path(file)).lastModified() != oldTime;
    }

    // Whole seconds, so that the comparison for equality also holds on file systems that store no
    // fractions.
    const QDateTime oldTime = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    QTemporaryDir m_dataHome;

private:
    QByteArray m_path;
};

// The editor entry takes *.quant and *.quantv and offers viewing as an extra action; the view
// entry takes *.wve and starts the program with /p. The program path holds a space, so the Exec
// values must be quoted.
TEST_F(FileTypeRegistrationTest, EntriesStartTheProgramForEachType) {
    const QString program = QStringLiteral("/opt/TAVIR quantitativ/tavir-quantitativ");
    EXPECT_EQ(RegisterFileTypes(program, m_dataHome.path(), {}), QString());

    const auto editor = ReadDesktopEntry(Path(editorEntry));
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Entry/Type")), u"Application");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Entry/Name")), u"TAVIR quantitativ");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Entry/Exec")),
              u"\"/opt/TAVIR quantitativ/tavir-quantitativ\" %f");
    // Lists in desktop entries end with a semicolon after the last item as well.
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Entry/MimeType")),
              u"application/x-tavir-quant;application/x-tavir-quantv;");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Entry/Icon")), u"tavir-quantitativ");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Entry/Actions")), u"AnsichtDrucken;");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Action AnsichtDrucken/Name")), u"View/Print");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Action AnsichtDrucken/Name[de]")),
              u"Ansicht/Drucken");
    EXPECT_EQ(editor.value(QStringLiteral("Desktop Action AnsichtDrucken/Exec")),
              u"\"/opt/TAVIR quantitativ/tavir-quantitativ\" /p %f");

    const auto view = ReadDesktopEntry(Path(viewEntry));
    EXPECT_EQ(view.value(QStringLiteral("Desktop Entry/Name[de]")),
              u"TAVIR quantitativ - Ansicht/Drucken");
    EXPECT_EQ(view.value(QStringLiteral("Desktop Entry/Icon")), u"tavir-quantitativ");
    EXPECT_EQ(view.value(QStringLiteral("Desktop Entry/Exec")),
              u"\"/opt/TAVIR quantitativ/tavir-quantitativ\" /p %f");
    EXPECT_EQ(view.value(QStringLiteral("Desktop Entry/MimeType")), u"application/x-tavir-wve;");
    // Keeps the second entry out of the application menus while it can still open files.
    EXPECT_EQ(view.value(QStringLiteral("Desktop Entry/NoDisplay")), u"true");

    const QMap<QString, QString> expectedGlobs = {
        {QStringLiteral("*.quant"),
         QStringLiteral("application/x-tavir-quant,application/xml,comment")},
        {QStringLiteral("*.quantv"),
         QStringLiteral("application/x-tavir-quantv,application/xml,comment")},
        {QStringLiteral("*.wve"),
         QStringLiteral("application/x-tavir-wve,application/xml,comment")},
    };
    // Compares the whole map, so an additional glob fails the test just as a missing one does.
    EXPECT_EQ(ReadMimeGlobs(Path(mimePackage)), expectedGlobs);

    // The icon the entries name, in the user's own icon theme folder.
    QFile svg(Path(icon));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

// Covers a space, the characters special inside double quotes, a percent sign that could be read
// as a field code, a backslash and non-ASCII letters. The result is compared after ExecArguments,
// so the test doesn't fix one particular way of escaping.
TEST_F(FileTypeRegistrationTest, ProgramPathSurvivesQuotingInExec) {
    const QString programs[] = {
        QStringLiteral("/opt/a b/tavir-quantitativ"),
        QStringLiteral("/opt/$HOME `id` \"x\"/tavir-quantitativ"),
        QStringLiteral("/opt/100% sicher/tavir-quantitativ"),
        QStringLiteral("/opt/back\\slash/tavir-quantitativ"),
        QString::fromUtf8("/home/jürgen/Größe/tavir-quantitativ"),
    };
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        // The data home stays the same through the loop, so from the second program on the entries
        // of the previous one have to be replaced.
        EXPECT_EQ(RegisterFileTypes(program, m_dataHome.path(), {}), QString());
        const auto editor = ReadDesktopEntry(Path(editorEntry));
        EXPECT_EQ(ExecArguments(editor.value(QStringLiteral("Desktop Entry/Exec"))),
                  (QStringList{program, QStringLiteral("%f")}));
        const QStringList print{program, QStringLiteral("/p"), QStringLiteral("%f")};
        EXPECT_EQ(ExecArguments(editor.value(QStringLiteral("Desktop Action AnsichtDrucken/Exec"))),
                  print);
        EXPECT_EQ(
            ExecArguments(
                ReadDesktopEntry(Path(viewEntry)).value(QStringLiteral("Desktop Entry/Exec"))),
            print);
    }
}

TEST_F(FileTypeRegistrationTest, OnlyWhatDiffersIsWritten) {
    const QString program = QStringLiteral("/opt/a b/tavir-quantitativ");
    ASSERT_EQ(RegisterFileTypes(program, m_dataHome.path(), {}), QString());
    // Without this the files would carry a time from moments ago, and WasRewritten would report
    // each of them.
    AgeFiles();

    EXPECT_EQ(RegisterFileTypes(program, m_dataHome.path(), {}), QString());
    for (const QString& file : allFiles) {
        EXPECT_FALSE(WasRewritten(file)) << file.toStdString();
    }

    // A moved program: both desktop entries name it, the types stay as they were.
    const QString moved = QStringLiteral("/usr/local/bin/tavir-quantitativ");
    EXPECT_EQ(RegisterFileTypes(moved, m_dataHome.path(), {}), QString());
    EXPECT_TRUE(WasRewritten(editorEntry));
    EXPECT_TRUE(WasRewritten(viewEntry));
    EXPECT_FALSE(WasRewritten(mimePackage));
    // value(0) gives an empty string for an empty list, so a missing Exec fails the comparison
    // instead of crashing.
    EXPECT_EQ(
        ExecArguments(ReadDesktopEntry(Path(viewEntry)).value(QStringLiteral("Desktop Entry/Exec")))
            .value(0),
        moved);
}

TEST_F(FileTypeRegistrationTest, EditedEntryIsRestored) {
    const QString program = QStringLiteral("/opt/tavir-quantitativ");
    ASSERT_EQ(RegisterFileTypes(program, m_dataHome.path(), {}), QString());
    QFile file(Path(editorEntry));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The same QFile is opened again in another mode, which it refuses while it is still open.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // replace changes its object in place, so it works on a copy and leaves the original bytes for
    // the final comparison.
    file.write(QByteArray(written).replace("%f", "%U"));
    file.close();

    EXPECT_EQ(RegisterFileTypes(program, m_dataHome.path(), {}), QString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

// Once a system folder holds the program's entry, registering removes the user's files instead of
// refreshing them.
TEST_F(FileTypeRegistrationTest, InstalledEntriesTakeOverFromTheUsersOwn) {
    ASSERT_EQ(RegisterFileTypes(QStringLiteral("/opt/tavir-quantitativ"), m_dataHome.path(), {}),
              QString());
    const QTemporaryDir system;
    // The folder that doesn't exist comes first, so the search must pass over it and go on to the
    // next.
    const QStringList systemDirs{QStringLiteral("/nonexistent"), system.path()};
    // Before the package is installed the user's entries stay.
    EXPECT_EQ(
        RegisterFileTypes(QStringLiteral("/opt/tavir-quantitativ"), m_dataHome.path(), systemDirs),
        QString());
    EXPECT_TRUE(QFile::exists(Path(editorEntry)));

    ASSERT_TRUE(QDir(system.path()).mkpath(QStringLiteral("applications")));
    // An empty file is enough: its presence under this name decides, not its content.
    QFile installed(system.path() + editorEntry);
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    EXPECT_EQ(
        RegisterFileTypes(QStringLiteral("/opt/tavir-quantitativ"), m_dataHome.path(), systemDirs),
        QString());
    // All four files must be gone, although only the editor entry exists in the system folder.
    for (const QString& file : allFiles) {
        EXPECT_FALSE(QFile::exists(Path(file))) << file.toStdString();
    }
}

// How a data home can refuse the desktop entries.
enum class Blocker { ReadOnlyFolder, FileInPlaceOfFolder };

class RegistrationFailureTest : public FileTypeRegistrationTest,
                                public ::testing::WithParamInterface<Blocker> {};

TEST_P(RegistrationFailureTest, ReportsMessage223WithReasonAndPath) {
    const QString applications = Path(QStringLiteral("/applications"));
    if (GetParam() == Blocker::ReadOnlyFolder) {
        // Permission bits don't stop root, so the registration would succeed and there would be no
        // error to look at.
        if (::geteuid() == 0) {
            GTEST_SKIP() << "root writes into read-only folders";
        }
        ASSERT_TRUE(QDir().mkpath(applications));
        ASSERT_TRUE(
            QFile::setPermissions(applications, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else {
        // Opening creates an ordinary file under the folder's name, so no entry can be placed
        // below it.
        QFile file(applications);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    const QString error =
        RegisterFileTypes(QStringLiteral("/opt/tavir-quantitativ"), m_dataHome.path(), {});
    // Comes before the checks, so that a failing ASSERT doesn't leave the folder read-only.
    QFile::setPermissions(applications,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const std::string_view message = MessageText(223);
    ASSERT_FALSE(message.empty());
    // The expected text is the message, a blank line, "- ", the system's reason, and then "  => "
    // with the path on its own line. The reason depends on the system, so only the parts around it
    // are compared.
    const QString head =
        QString::fromUtf8(message.data(), qsizetype(message.size())) + QStringLiteral("\n\n- ");
    const QString tail = QStringLiteral("\n  => ") + Path(editorEntry);
    EXPECT_TRUE(error.startsWith(head)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(tail)) << error.toStdString();
    // Strictly longer than head and tail together, so at least one character of a reason stands
    // between them.
    EXPECT_GT(error.size(), head.size() + tail.size()) << "no system error text";
    // The types come first and are in place; the second desktop entry was not tried.
    EXPECT_TRUE(QFile::exists(Path(mimePackage)));
    EXPECT_FALSE(QFile::exists(Path(viewEntry)));
}

INSTANTIATE_TEST_SUITE_P(Blockers, RegistrationFailureTest,
                         ::testing::Values(Blocker::ReadOnlyFolder, Blocker::FileInPlaceOfFolder));

} // namespace
} // namespace tavir
#endif
