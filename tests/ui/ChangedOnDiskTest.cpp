// Nobody's work is replaced unseen: a file that someone else wrote since this window read or
// saved it is only overwritten when the user says so.

#include "WindowFixture.h"

#include "app/FileStamp.h"
#include "app/RecoveryStore.h"
#include "ui/RecoveryCopy.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace tavir {
namespace {

using namespace std::chrono_literals;

class ChangedOnDiskTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_file = Write(QStringLiteral("bericht.quant"), ReportText(kFilledKopf));
        window_->OpenReport(m_file);
        kopf().objektname()->setText(QStringLiteral("Meins"));
    }

    QString ChangedText() const { return Message(6250, {ToStd(m_file)}); }

    QString m_file;
};

// A second editor process opens the same file, as another user or a window whose start did not
// find this one, saves its own work and ends.
TEST_F(ChangedOnDiskTest, WorkSavedByAnotherEditorIsKeptUntilTheUserSaysOtherwise) {
    // Reports may not lie in the folder for temporary files; the editor gets one of its own.
    const QString temporary = PathOf(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    QProcess other;
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(TAVIR_RECOVERY_EDITOR),
                {m_file, QStringLiteral("Fremd"), QStringLiteral("--speichern")});
    ASSERT_TRUE(other.waitForFinished(30000));
    ASSERT_EQ(other.exitCode(), 0);
    const QByteArray theirs = ReadBytes(m_file);
    ASSERT_EQ(SavedKopf(m_file).at("objektname"), "Fremd");

    // "Nein": neither the file nor the report in the window changes.
    dialogs_.AnswerYesNo(false);
    Press(Qt::Key_F4);
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{ChangedText()});
    EXPECT_EQ(ReadBytes(m_file), theirs);
    EXPECT_EQ(kopf().objektname()->text(), QStringLiteral("Meins"));
    EXPECT_TRUE(window_->HasUnsavedChanges());
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), m_file));

    // "Speichern unter..." to the same name asks too, after the question about the existing file.
    dialogs_.AnswerSave(m_file);
    dialogs_.AnswerYesNo(true);
    dialogs_.AnswerYesNo(true);
    Press(Qt::Key_F5);
    EXPECT_EQ(dialogs_.QuestionTexts(),
              (QStringList{ChangedText(), Message(5009, {ToStd(m_file)}), ChangedText()}));
    EXPECT_EQ(SavedKopf(m_file).at("objektname"), "Meins");
    EXPECT_FALSE(window_->HasUnsavedChanges());

    // What this window wrote itself is no change by someone else. Each save tells the program
    // the file again: a save by rename made it another inode, which other starts look for.
    QSignalSpy announced(window_.get(), &C_JahresberichtDlg::shownFileChanged);
    kopf().betreff()->setText(QStringLiteral("Zweiter Stand"));
    Press(Qt::Key_F4);
    EXPECT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.value(0).value(0).toString(), m_file);
    EXPECT_EQ(dialogs_.QuestionTexts().size(), 3);
    EXPECT_EQ(SavedKopf(m_file).at("betreff"), "Zweiter Stand");
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

// Every kind of change tells, also one that leaves the size and the time as they were.
TEST_F(ChangedOnDiskTest, EveryChangeOfTheFileIsToldBeforeF4ReplacesIt) {
    const std::string original = ReportText(kFilledKopf);
    const struct {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"appended in place",
         [&] {
             QFile file(m_file);
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("\n");
         }},
        {"the same bytes and time in a new file put in its place",
         [&] {
             struct stat status {};
             ASSERT_EQ(::stat(QFile::encodeName(m_file).constData(), &status), 0);
             const QString replacement = Write(QStringLiteral("neu.quant"), original);
             const timespec times[2] = {status.st_atim, status.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(replacement).constData(), times, 0),
                       0);
             ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(),
                                   QFile::encodeName(m_file).constData()),
                       0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Write(QStringLiteral("bericht.quant"), original);
        window_->OpenReport(m_file);
        kopf().objektname()->setText(QStringLiteral("Meins"));
        c.make();
        const QByteArray changed = ReadBytes(m_file);

        dialogs_.AnswerYesNo(false);
        Press(Qt::Key_F4);
        EXPECT_EQ(dialogs_.QuestionTexts().constLast(), ChangedText());
        EXPECT_EQ(ReadBytes(m_file), changed);
        EXPECT_EQ(kopf().objektname()->text(), QStringLiteral("Meins"));
    }
}

// The recovery copy names the file as the window read it, so that restored work still asks
// before it replaces what someone else saved in between.
TEST_F(ChangedOnDiskTest, RecoveryCopyKeepsTheStampOfTheFileAsTheWindowReadIt) {
    const std::optional<FileStamp> read = StampOf(m_file);
    const C_RecoveryStore store(PathOf(QStringLiteral("zustand")));
    auto* keeper = new C_RecoveryCopy(*window_, data_, store, dialogs_, 5ms);
    Write(QStringLiteral("bericht.quant"), ReportText(kFilledKopf) + " ");
    ASSERT_NE(StampOf(m_file), read);

    kopf().betreff()->setText(QStringLiteral("Entwurf"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            keeper->WaitForDisk();
            return store.List().size() == 1;
        },
        20000));
    EXPECT_EQ(store.List().front().originalStamp, read);
}

} // namespace
} // namespace tavir
