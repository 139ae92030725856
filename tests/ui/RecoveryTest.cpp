// Unsaved work survives a crash: the recovery copy follows the window's unsaved changes, and the
// next start offers what a window left behind.

#include "WindowFixture.h"

#include "app/FileLocks.h"
#include "app/RecoveryStore.h"
#include "ui/RecoveryCopy.h"
#include "ui/RecoveryOffer.h"

#include <QProcess>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace tavir {
namespace {

using namespace std::chrono_literals;

// Far above any process id the system hands out: a process that has ended.
constexpr qint64 kDeadPid = 2147483000;

// The order is that of the offer's buttons, so each value is the position of its button: 0
// restores, 1 discards, 2 leaves the copy for later.
enum Choice { Restore, Discard, Later };
enum class Process { Ended, Running };

class RecoveryTest : public WindowTest {
protected:
    // The store is built here and not in a constructor, as its folder lies in the test's own
    // directory. Being optional, it can also be replaced by one on another path before the keeper
    // is created.
    void SetUp() override {
        WindowTest::SetUp();
        m_store.emplace(PathOf(QStringLiteral("zustand")));
    }

    // Starts keeping copies of the window's unsaved work. Call it before WaitForCopies, which goes
    // through m_keeper, and after any replacement of m_store, since the keeper is given the store
    // that is there now.
    C_RecoveryCopy& Keep() {
        // Looks every few milliseconds instead of every few seconds.
        m_keeper = new C_RecoveryCopy(*window_, data_, *m_store, dialogs_, 5ms);
        return *m_keeper;
    }
    // True once the store holds that many copies and no write is under way.
    bool WaitForCopies(std::size_t count) {
        // Events are processed between the tries, so the keeper can look for changes while the
        // test waits. After 20 seconds the result is false.
        return QTest::qWaitFor(
            [&] {
                m_keeper->WaitForDisk();
                return m_store->List().size() == count;
            },
            20000);
    }
    // A copy of another process: its original file and its report text. A running process holds
    // the copy's lock (this one stands in for it); one that ended has let go of it.
    RecoveryCopy LeaveCopy(const QString& original, const std::string& text,
                           Process process = Process::Ended) {
        // The parent process is sure to be another one than this, and it is running. The test's
        // own id would make the copy look like this window's.
        const qint64 pid = process == Process::Ended ? kDeadPid : qint64(getppid());
        // The running number keeps the names apart when several copies have the same process id,
        // as in 2147483000-1 and 2147483000-2.
        const QString name = QStringLiteral("%1-%2").arg(pid).arg(++m_copies);
        EXPECT_EQ(m_store->Write(name, text, original), QString());
        if (process == Process::Ended) {
            // Writing a copy also locks it in the name of this process, which is alive. Without
            // removing the lock file the copy would still count as held.
            RemoveLockFile(m_store->Folder() + u'/' + name + QStringLiteral(".lock"));
        }
        // Returns the copy as the store lists it, because the offer's text needs the time of
        // saving read from there.
        for (const RecoveryCopy& copy : m_store->List()) {
            if (copy.name == name) {
                return copy;
            }
        }
        // Records a failure without ending the test; the caller goes on with an empty copy.
        ADD_FAILURE() << "copy not listed";
        return {};
    }
    QString OfferText(const RecoveryCopy& copy) const {
        // The time is shown as local time and to the minute, so it is formed here from the copy's
        // own time and not from the clock.
        return Message(5720, {ToStd(copy.originalPath), ToStd(copy.savedAt.toLocalTime().toString(
                                                            QStringLiteral("dd.MM.yyyy HH:mm")))});
    }

    std::optional<C_RecoveryStore> m_store;
    // Null until Keep has been called.
    C_RecoveryCopy* m_keeper = nullptr;
    int m_copies = 0;
};

Attributes CopyKopf(const RecoveryCopy& copy) {
    return SavedKopf(copy.reportPath);
}

// Goes through the life of one window's copy: written after a change, removed by saving, written
// again after the next change, and removed when the window is closed without saving.
TEST_F(RecoveryTest, CopyFollowsUnsavedWorkAndGoesWithSavingAndClosing) {
    Keep();
    kopf().objektname()->setText(QStringLiteral("Nord"));
    ASSERT_TRUE(WaitForCopies(1));
    RecoveryCopy copy = m_store->List().front();
    EXPECT_EQ(CopyKopf(copy).at("objektname"), "Nord");
    // The report has never been saved, so the copy names no original file.
    EXPECT_EQ(copy.originalPath, QString());
    EXPECT_EQ(copy.pid, QCoreApplication::applicationPid());

    const QString path = PathOf(QStringLiteral("nord.quant"));
    dialogs_.AnswerSave(path);
    Press(Qt::Key_F5);
    EXPECT_TRUE(WaitForCopies(0)) << "saved work needs no copy";

    // The report has a file by now, and the new copy must name it, so that restored work finds its
    // way back there.
    kopf().betreff()->setText(QStringLiteral("Entwurf"));
    ASSERT_TRUE(WaitForCopies(1));
    copy = m_store->List().front();
    EXPECT_EQ(copy.originalPath, path);
    EXPECT_EQ(CopyKopf(copy).at("betreff"), "Entwurf");

    // Closing without saving, confirmed: the user gave the work up.
    dialogs_.AnswerYesNoCancel(Answer::No);
    dialogs_.AnswerYesNo(true);
    window_->close();
    EXPECT_TRUE(WaitForCopies(0));
    // The discarded change must not have reached the file on its way out.
    EXPECT_EQ(SavedKopf(path).count("betreff"), 0u);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(RecoveryTest, RestoredWorkIsTheChangedReportOfItsFileUntilSaved) {
    const QString path = Write(QStringLiteral("nord.quant"),
                               ReportText(R"(schnittstellenversion="1.0" objektart="WVA" )"
                                          R"(objektname="Alt")"));
    // Kept for comparison: restoring changes the editor, but the file itself must stay as it is
    // until the user saves.
    const QByteArray onDisk = ReadBytes(path);
    const RecoveryCopy left = LeaveCopy(path, ReportText(kFilledKopf));
    C_RecoveryCopy& keeper = Keep();
    // The program starts the editor, then offers: the work of the ended window only.
    LeaveCopy(QStringLiteral("/anderswo/läuft.quant"), ReportText(kFilledKopf), Process::Running);

    dialogs_.AnswerChoice(Restore);
    OfferRecovery(*window_, keeper, *m_store, dialogs_);

    // Two copies are in the store but one question is asked, as the copy of the running process is
    // not up for offer.
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{OfferText(left)});
    ASSERT_EQ(dialogs_.ChoiceButtons().size(), 1u);
    EXPECT_EQ(dialogs_.ChoiceButtons()[0],
              (QStringList{QStringLiteral("&Wiederherstellen"), QStringLiteral("&Verwerfen"),
                           QStringLiteral("S&päter")}));
    EXPECT_EQ(Shown(), kFilledHeader);
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), path));
    EXPECT_TRUE(window_->HasUnsavedChanges());
    // The file still holds "Alt", while the window already shows the restored work.
    EXPECT_EQ(ReadBytes(path), onDisk);
    // The work is this window's copy now; the other process's copy stays untouched.
    keeper.WaitForDisk();
    // The restored work is stored under a copy of this process, and the ended process's copy is
    // gone. At no point after the restore may the work be left without a copy.
    std::vector<qint64> owners;
    for (const RecoveryCopy& copy : m_store->List()) {
        owners.push_back(copy.pid);
        EXPECT_NE(copy.name, left.name);
    }
    // Both lists are sorted, because process ids differ from run to run and the comparison is
    // about who owns a copy, not about order.
    std::ranges::sort(owners);
    std::vector<qint64> expected{QCoreApplication::applicationPid(), qint64(getppid())};
    std::ranges::sort(expected);
    EXPECT_EQ(owners, expected);

    Press(Qt::Key_F4);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    EXPECT_FALSE(window_->HasUnsavedChanges());
    EXPECT_EQ(SavedKopf(path).at("objektname"), "Nord");
    // Saving removes this window's own copy and leaves the other one alone.
    EXPECT_TRUE(WaitForCopies(1)) << "only the running process's copy is left";
}

// The file a restored report came from may have been saved anew after the crash, or replaced by
// something that is no report: F4 then asks before it overwrites, and "Nein" keeps the file.
TEST_F(RecoveryTest, RestoredWorkReplacesAFileChangedSinceTheCopyOnlyWhenTheUserAgrees) {
    const std::string newer =
        ReportText(R"(schnittstellenversion="1.0" objektart="WVA" objektname="Neuer")");
    // Three ways in which a file can differ from its state when the copy was made: new content, a
    // new time with equal content, and content that is no report.
    const struct {
        const char* change;
        std::function<void(const QString&)> apply;
    } cases[] = {
        {"saved anew", [&](const QString& path) { Write(QFileInfo(path).fileName(), newer); }},
        {"same bytes, later time",
         [](const QString& path) {
             QFile file(path);
             // A failed ASSERT in here leaves only the lambda; the check around the call of apply
             // is what then ends the test.
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Moves the time a minute ahead and leaves the bytes alone: the changed time must be
             // enough to make F4 ask.
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                          QFileDevice::FileModificationTime));
         }},
        {"no report",
         [&](const QString& path) { Write(QFileInfo(path).fileName(), "kein Bericht"); }},
    };
    C_RecoveryCopy& keeper = Keep();
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const QString path =
            Write(QStringLiteral("bericht%1.quant").arg(++number),
                  ReportText(R"(schnittstellenversion="1.0" objektart="WVA" objektname="Alt")"));
        // The copy is made before the file is changed. In the opposite order the changed file
        // would be the state the copy knows, and there would be nothing to ask.
        LeaveCopy(path, ReportText(kFilledKopf));
        ASSERT_NO_FATAL_FAILURE(c.apply(path));
        // The state that "Nein" has to preserve, whichever change was applied.
        const QByteArray changed = ReadBytes(path);
        dialogs_.AnswerChoice(Restore);
        OfferRecovery(*window_, keeper, *m_store, dialogs_);
        ASSERT_EQ(Title(), TitleWithFile(ProgramTitle(), path));

        // Forgets the offer's own question, so that the counts below cover the saving alone.
        dialogs_.ClearRecords();
        dialogs_.AnswerYesNo(false);
        Press(Qt::Key_F4);
        EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5729, {ToStd(path)})});
        EXPECT_EQ(ReadBytes(path), changed);
        EXPECT_TRUE(window_->HasUnsavedChanges());

        dialogs_.AnswerYesNo(true);
        Press(Qt::Key_F4);
        EXPECT_EQ(SavedKopf(path).at("objektname"), "Nord");
        EXPECT_FALSE(window_->HasUnsavedChanges());
        // Once saved, the file is the window's own again.
        kopf().betreff()->setText(QStringLiteral("Nachtrag"));
        Press(Qt::Key_F4);
        EXPECT_EQ(SavedKopf(path).at("betreff"), "Nachtrag");
        // One question was declined and one accepted; the third F4 added none.
        EXPECT_EQ(dialogs_.QuestionTexts().size(), 2);
        EXPECT_TRUE(dialogs_.Messages().isEmpty());
        // The keeper serves the three rounds, so the store must be empty before the next copy is
        // left in it.
        ASSERT_TRUE(WaitForCopies(0));
    }
}

TEST_F(RecoveryTest, DiscardRemovesTheCopyAndLaterKeepsIt) {
    const struct {
        Choice choice;
        std::size_t kept;
    } cases[] = {{Discard, 0}, {Later, 1}};
    C_RecoveryCopy& keeper = Keep();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // Starts each round with an empty store, so that the number of copies at its end depends
        // on this round's choice only.
        for (const RecoveryCopy& copy : m_store->List()) {
            m_store->Remove(copy.name);
        }
        dialogs_.ClearRecords();
        // Without an original path the offer speaks of a new, unsaved report in place of a file
        // name.
        const RecoveryCopy left = LeaveCopy(QString(), ReportText(kFilledKopf));
        dialogs_.AnswerChoice(c.choice);
        OfferRecovery(*window_, keeper, *m_store, dialogs_);

        EXPECT_EQ(dialogs_.QuestionTexts(),
                  QStringList{Message(5720, {"ein neuer, noch nicht gespeicherter Jahresbericht",
                                             ToStd(left.savedAt.toLocalTime().toString(
                                                 QStringLiteral("dd.MM.yyyy HH:mm")))})});
        EXPECT_EQ(m_store->List().size(), c.kept);
        // Neither choice brings the work into the editor; it still shows its empty report without
        // changes.
        EXPECT_EQ(Shown(), kEmptyHeader);
        EXPECT_EQ(Title(), ProgramTitle());
        EXPECT_FALSE(window_->HasUnsavedChanges());
    }
}

TEST_F(RecoveryTest, RefusedCopyIsOfferedForRemovalAndTheOpenedFileComesBack) {
    const QString opened = Write(QStringLiteral("offen.quant"), ReportText(kFilledKopf));
    // The first copy breaks off in the middle of its XML, the second is well formed but carries
    // the version 99.0.0. The flag is the answer to the question whether to remove the copy.
    const struct {
        const char* name;
        std::string text;
        bool remove;
    } cases[] = {
        {"damaged", "<quantitative_messdaten AppInfo=\"TAVIR quantitativ\"", true},
        {"newer version", ReportText(R"(schnittstellenversion="1.0" objektart="WVA")", "99.0.0"),
         false},
    };
    C_RecoveryCopy& keeper = Keep();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RecoveryCopy& copy : m_store->List()) {
            m_store->Remove(copy.name);
        }
        // Gives the editor a file to return to, since the attempt to restore must not cost the
        // user the report that was open.
        OpenWithF3(opened);
        dialogs_.ClearRecords();
        const RecoveryCopy left = LeaveCopy(PathOf(QStringLiteral("weg.quant")), c.text);
        dialogs_.AnswerChoice(Restore);
        dialogs_.AnswerYesNo(c.remove);
        OfferRecovery(*window_, keeper, *m_store, dialogs_);

        EXPECT_EQ(dialogs_.Messages().size(), 1) << "the refusal, as for any file";
        // First the offer, then, after the refusal, the question about removing a copy that cannot
        // be read.
        EXPECT_EQ(dialogs_.QuestionTexts(),
                  (QStringList{OfferText(left), Message(5725, {ToStd(left.originalPath)})}));
        EXPECT_EQ(m_store->List().size(), c.remove ? 0u : 1u);
        // Title, contents and the unchanged state are those from before the offer, whether or not
        // the copy was removed.
        EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), opened));
        EXPECT_EQ(Shown(), kFilledHeader);
        EXPECT_FALSE(window_->HasUnsavedChanges());
    }
}

TEST_F(RecoveryTest, FolderThatCannotBeWrittenIsReportedOnceAndEditingGoesOn) {
    // An ordinary file where a folder would be needed: no folder can be created below it, whatever
    // rights the test runs with.
    const QString blocker = Write(QStringLiteral("datei"), "");
    m_store.emplace(blocker + QStringLiteral("/wiederherstellung"));
    Keep();
    kopf().objektname()->setText(QStringLiteral("Nord"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.Messages().isEmpty(); }, 20000));
    // Only the first line of the message is compared, and only as the beginning of the text shown.
    const QString prefix = Message(5726, {ToStd(m_store->Folder()), ""}).section(u'\n', 0, 0);
    EXPECT_TRUE(dialogs_.Messages()[0].startsWith(prefix)) << dialogs_.Messages()[0].toStdString();

    // Further changes try again, quietly.
    kopf().betreff()->setText(QStringLiteral("Entwurf"));
    // At one look every 5 ms this leaves room for many further attempts, so a message repeated
    // with each failure would show up in the count.
    QTest::qWait(200);
    m_keeper->WaitForDisk();
    // Lets events that are still waiting be handled, so that a late second message would be
    // counted.
    QApplication::processEvents();
    EXPECT_EQ(dialogs_.Messages().size(), 1);

    // Saving by hand must work although no copies can be written.
    const QString path = PathOf(QStringLiteral("nord.quant"));
    dialogs_.AnswerSave(path);
    Press(Qt::Key_F4);
    EXPECT_EQ(SavedKopf(path).at("betreff"), "Entwurf");
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

// Two editors, each on a file of its own, are killed while their changes are unsaved; the next
// start of the program offers their work and restores one without touching the other.
TEST_F(RecoveryTest, WorkOfEditorsKilledWithUnsavedChangesIsRestoredAtTheNextStart) {
    const QString stateHome = PathOf(QStringLiteral("state"));
    const QString temporary = PathOf(QStringLiteral("tmp"));
    // The folder has to exist before the editors start, as they only get its name through their
    // environment.
    ASSERT_TRUE(QDir().mkpath(temporary));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome);
    // Reports may not lie in the folder for temporary files; the editors get one of their own.
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    const struct {
        QString file;
        QString typed;
    } editors[] = {
        {Write(QStringLiteral("nord.quant"), ReportText(kFilledKopf)), QStringLiteral("Nord-Ost")},
        {Write(QStringLiteral("süd.quant"), ReportText(kFilledKopf)), QStringLiteral("Süd")},
    };
    QProcess processes[2];
    for (int i = 0; i < 2; ++i) {
        processes[i].setProcessEnvironment(environment);
        processes[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The program named by this macro gets the report to open and the text to type. Both
        // processes run at the same time and share one state folder.
        processes[i].start(QStringLiteral(TAVIR_RECOVERY_EDITOR),
                           {editors[i].file, editors[i].typed});
        ASSERT_TRUE(processes[i].waitForStarted());
    }
    // Looks into the folder the editors use below their state home, from outside and without
    // taking part in their writing.
    const C_RecoveryStore store(stateHome + QStringLiteral("/tavir-quantitativ/wiederherstellung"));
    const auto copiesWritten = [&] {
        std::size_t complete = 0;
        for (const RecoveryCopy& copy : store.List()) {
            // The files the editors opened have paths, so a copy still listed without one is not
            // complete yet and does not count.
            complete += copy.originalPath.isEmpty() ? 0 : 1;
        }
        return complete == 2;
    };
    ASSERT_TRUE(QTest::qWaitFor(copiesWritten, 60000));
    for (QProcess& process : processes) {
        process.kill(); // SIGKILL: nothing is cleaned up
        ASSERT_TRUE(process.waitForFinished());
    }
    // Taken before the restart, so that the copies can still be told apart after the store has
    // changed.
    const std::vector<RecoveryCopy> left = store.List();
    ASSERT_EQ(left.size(), 2u);

    // The second start, wired as the program wires it.
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome));
    dialogs_.AnswerChoice(Restore);
    StartRecovery(*window_, data_, dialogs_);
    qunsetenv("XDG_STATE_HOME");

    // Two copies are waiting, but one question is asked: once work has been restored, the other
    // copy is not offered to this window.
    ASSERT_EQ(dialogs_.QuestionTexts().size(), 1);
    const RecoveryCopy& restored = left.front();
    const RecoveryCopy& kept = left.back();
    // Which copy is listed first is not fixed by the test, so the matching editor is found through
    // the path of its file.
    const auto& editor = restored.originalPath == editors[0].file ? editors[0] : editors[1];
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), restored.originalPath));
    EXPECT_EQ(kopf().objektname()->text(), editor.typed);
    EXPECT_TRUE(window_->HasUnsavedChanges());
    // On disk the name is still "Nord"; the typed one exists only in the restored report until F4.
    EXPECT_EQ(SavedKopf(editor.file).at("objektname"), "Nord");

    // The keeper was created by the start above and is reached as a child of the window; m_keeper
    // is not set in this test.
    auto* keeper = window_->findChild<C_RecoveryCopy*>();
    ASSERT_NE(keeper, nullptr);
    Press(Qt::Key_F4);
    EXPECT_EQ(SavedKopf(editor.file).at("objektname"), ToStd(editor.typed));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Waits for pending writes before counting, as in WaitForCopies, which cannot be used
            // here because it works on the fixture's own keeper and store.
            keeper->WaitForDisk();
            return store.List().size() == 1;
        },
        20000));
    EXPECT_EQ(store.List().front().name, kept.name) << "the other editor's work waits";
    EXPECT_TRUE(dialogs_.Messages().isEmpty()) << dialogs_.Messages().join(u'\n').toStdString();
}

} // namespace
} // namespace tavir
