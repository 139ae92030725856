// The folder of recovery copies: what lands on disk, what is offered after a crash, what goes.

#include "app/RecoveryStore.h"
#include "../SystemSeams.h"
#include "CoreApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

namespace tavir {
namespace {

// Far above any process id the system hands out.
constexpr qint64 kDeadPid = 2147483000;

// Looks at the entry itself, so a link would give the link's own mode and not its target's. The
// mask drops the file type and keeps the permission bits: 0100600 becomes 0600. A path that cannot
// be examined gives -1, which equals no expected mode.
int ModeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : -1;
}

// A process that holds the lock on a file until it is killed, as a running program would.
class LockHolder {
public:
    // The child takes the lock and reports through the pipe; the parent's read blocks until that
    // one byte comes, so Holds() is settled when the constructor returns. If no pipe can be made,
    // there is no child and m_pid stays -1.
    explicit LockHolder(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            // O_CREAT lets a test lock a copy that has no lock file yet. The child opens the file
            // itself, so the lock hangs on its descriptor alone and ends with the process.
            const int file = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0600);
            const char done = file >= 0 && ::flock(file, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &done, 1);
            ::pause();
            ::_exit(0);
        }
        // Starts as 'n', so a read that brings nothing counts as a lock not held.
        char done = 'n';
        (void)!::read(ready[0], &done, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        m_holds = done == 'y';
    }
    ~LockHolder() { Kill(); }
    bool Holds() const { return m_holds; }
    // Waits until the child is gone: on return its lock is released, and a test may ask the store
    // again at once.
    void Kill() {
        // kill() with -1 would signal every process the user may signal, so a failed fork must not
        // get through here. The same check makes the destructor harmless after an explicit Kill().
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    // The state at construction; Kill() does not reset it.
    bool m_holds = false;
};

// Each test gets an empty root and a store whose folder does not exist yet, nor does its parent
// "state", so the first Write has to create both.
class RecoveryStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString FolderPath() const {
        return m_root.filePath(QStringLiteral("state/wiederherstellung"));
    }
    // Hidden files are included so that a leftover temporary file would show up too. Sorting by
    // name lets a test compare the whole list at once.
    QStringList FilesOnDisk() const {
        return QDir(FolderPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Plants a file past the store, so neither a lock nor a description comes with it. A failed
    // ASSERT only leaves this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void PutFile(const QString& name, const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(FolderPath()));
        QFile file(FolderPath() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Must stay declared before m_store, whose initializer calls FolderPath() and so needs the
    // finished root; in reverse order the store also ends before its folder is deleted.
    QTemporaryDir m_root;
    C_RecoveryStore m_store{FolderPath()};
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Write answers with an empty string on success and with the reason otherwise. A second Write
// under the same name replaces the first: one copy is listed, holding the second text.
TEST_F(RecoveryStoreTest, CopyIsWrittenReplacedListedAndRemovedInAPrivateFolder) {
    const QString name = C_RecoveryStore::NewCopyName();
    const QString original = QStringLiteral("/daten/Berichte 2004/Nord & Süd.quant");
    ASSERT_EQ(m_store.Write(name, "<erste/>", original), QString());
    ASSERT_EQ(m_store.Write(name, "<zweite/>", original), QString());

    EXPECT_EQ(ModeOf(FolderPath()), 0700);
    const auto copies = m_store.List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].name, name);
    EXPECT_EQ(copies[0].pid, QCoreApplication::applicationPid());
    EXPECT_EQ(copies[0].originalPath, original);
    EXPECT_FALSE(copies[0].originalStamp.has_value()) << "there is no such file";
    EXPECT_TRUE(copies[0].savedAt.isValid());
    EXPECT_EQ(ReadAll(copies[0].reportPath), QByteArray("<zweite/>"));
    // In the order FilesOnDisk() sorts them: .json, .lock, .quant.
    const QStringList files{name + QStringLiteral(".json"), name + QStringLiteral(".lock"),
                            name + QStringLiteral(".quant")};
    EXPECT_EQ(FilesOnDisk(), files) << "nothing half-written stays behind";
    for (const QString& file : files) {
        EXPECT_EQ(ModeOf(FolderPath() + u'/' + file), 0600) << file.toStdString();
    }

    m_store.Remove(name);
    EXPECT_TRUE(m_store.List().empty());
    EXPECT_TRUE(FilesOnDisk().isEmpty());
}

// What the original file was like when the copy was made tells later whether it changed since.
TEST_F(RecoveryStoreTest, CopyRecordsTheStampOfItsOriginalFile) {
    const QString original = m_root.filePath(QStringLiteral("bericht.quant"));
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Jahresbericht/>");
    file.close();
    const QString name = C_RecoveryStore::NewCopyName();
    ASSERT_EQ(m_store.Write(name, "<r/>", original), QString());

    const std::optional<FileStamp> recorded =
        C_RecoveryStore::CopyAt(FolderPath() + u'/' + name + QStringLiteral(".quant"))
            .originalStamp;
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded, StampOf(original));
    // "<Jahresbericht/>" is 13 letters and three signs, 16 bytes.
    EXPECT_EQ(recorded->size, 16);

    // One more byte makes the size 17, so the stamps differ even if both writes fall on the same
    // file time.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(" ");
    file.close();
    EXPECT_NE(recorded, StampOf(original));
}

// The dash belongs to the compared prefix: without it, process 47 would also match a name that
// begins with "4711-".
TEST_F(RecoveryStoreTest, EveryWindowGetsANameOfItsOwnThatNamesItsProcess) {
    const QString first = C_RecoveryStore::NewCopyName();
    const QString second = C_RecoveryStore::NewCopyName();
    EXPECT_NE(first, second);
    const QString pid = QString::number(QCoreApplication::applicationPid()) + u'-';
    EXPECT_TRUE(first.startsWith(pid) && second.startsWith(pid)) << first.toStdString();
}

// Whether a copy's process still runs is told by its lock, never by the id in its name, which the
// system hands out again: a running process's id on a copy without a lock is abandoned.
TEST_F(RecoveryStoreTest, OnlyCopiesWhoseLockNoProcessHoldsAreAbandoned) {
    const QString own = C_RecoveryStore::NewCopyName();
    ASSERT_EQ(m_store.Write(own, "<r/>", QString()), QString());
    // The parent process surely runs, yet its copy has no lock and must be offered. The other copy
    // is the reverse: an id that no process has, but a lock that one holds.
    const QString reusedPid = QStringLiteral("%1-00ab").arg(getppid());
    const QString otherProcess = QStringLiteral("%1-00cd").arg(kDeadPid);
    for (const QString& name : {reusedPid, otherProcess}) {
        ASSERT_NO_FATAL_FAILURE(PutFile(name + QStringLiteral(".quant"), "<r/>"));
    }
    LockHolder holder(FolderPath() + u'/' + otherProcess + QStringLiteral(".lock"));
    ASSERT_TRUE(holder.Holds());
    // Neither this name nor "12-zz" counts as a copy, so List() below finds three and not five.
    ASSERT_NO_FATAL_FAILURE(PutFile(QStringLiteral("fremd.quant"), "<r/>"));
    ASSERT_NO_FATAL_FAILURE(PutFile(QStringLiteral("12-zz.quant"), "<r/>"));

    const auto abandonedNames = [this] {
        QStringList names;
        for (const RecoveryCopy& copy : m_store.Abandoned()) {
            names << copy.name;
        }
        names.sort();
        return names;
    };
    // The test's own copy is not offered either, though it is this very store that asks.
    EXPECT_EQ(abandonedNames(), QStringList{reusedPid});
    EXPECT_EQ(m_store.List().size(), 3u);

    holder.Kill();
    // Names sort as text, so the order depends on the parent's id: "900-00ab" comes after
    // "2147483000-00cd", "1200-00ab" before it.
    QStringList both{otherProcess, reusedPid};
    both.sort();
    EXPECT_EQ(abandonedNames(), both);
    m_store.Remove(otherProcess);
    EXPECT_FALSE(QFileInfo::exists(FolderPath() + u'/' + otherProcess + QStringLiteral(".lock")));
}

// A folder that a link puts elsewhere, or that someone else owns, gets no copy and no change of
// its rights, and what lies in it is not offered.
TEST_F(RecoveryStoreTest, FolderThatIsALinkOrSomeoneElsesIsRefused) {
    const QString elsewhere = m_root.filePath(QStringLiteral("anderswo"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Set outright, whatever the umask, so the check at the end can tell whether the store
    // tightened the folder behind the link to 0700, as it does with its own.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
    const QString link = m_root.filePath(QStringLiteral("verweis"));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    std::vector<QString> folders{link};
    // Only root can give a folder to another user; for anyone else the link is the one case
    // tested.
    if (::geteuid() == 0) {
        const QString foreign = m_root.filePath(QStringLiteral("fremd"));
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        folders.push_back(foreign);
    }
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const C_RecoveryStore store(folder);
        EXPECT_EQ(store.Write(C_RecoveryStore::NewCopyName(), "<r/>", QString()),
                  QStringLiteral("Der Ordner ist ein symbolischer Link oder gehört einem anderen "
                                 "Benutzer."));
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The name is a valid one, with a dead id and no lock, so in a proper folder this file
        // would be offered; only the folder keeps it back.
        QFile planted(folder + QStringLiteral("/%1-01.quant").arg(kDeadPid));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.close();
        EXPECT_TRUE(store.Abandoned().empty());
        planted.remove();
    }
    EXPECT_EQ(ModeOf(elsewhere), 0755);
}

// One copy has no description at all, the other a broken one. Both are offered with an empty
// original path, since losing the description must not lose the report.
TEST_F(RecoveryStoreTest, CopyWithoutAReadableDescriptionIsStillOfferedAsANewReport) {
    const QString missing = QStringLiteral("%1-01").arg(kDeadPid);
    const QString damaged = QStringLiteral("%1-02").arg(kDeadPid);
    for (const QString& name : {missing, damaged}) {
        ASSERT_NO_FATAL_FAILURE(PutFile(name + QStringLiteral(".quant"), "<r/>"));
    }
    // Breaks off inside the string: the piece of a path that is there must not be taken for the
    // original.
    ASSERT_NO_FATAL_FAILURE(PutFile(damaged + QStringLiteral(".json"), "{\"original\": \"/d/x"));

    const auto copies = m_store.Abandoned();
    ASSERT_EQ(copies.size(), 2u);
    for (const RecoveryCopy& copy : copies) {
        EXPECT_TRUE(copy.originalPath.isEmpty()) << copy.name.toStdString();
        EXPECT_TRUE(copy.savedAt.isValid()) << "the file's own time stands in";
    }
}

TEST_F(RecoveryStoreTest, FolderThatCannotBeCreatedGivesAReasonAndWritesNothing) {
    // A file where the folder should be: refused even for the administrator.
    const QString blocker = m_root.filePath(QStringLiteral("datei"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const C_RecoveryStore store(blocker + QStringLiteral("/wiederherstellung"));

    EXPECT_FALSE(store.Write(C_RecoveryStore::NewCopyName(), "<r/>", QString()).isEmpty());
    EXPECT_TRUE(store.List().empty());
    // The file in the way is neither replaced nor written to.
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

// A full disk (a full home folder) is named as the reason, and nothing half-written stays.
TEST_F(RecoveryStoreTest, FullDiskIsNamedAndLeavesNoHalfCopy) {
    const QString state = m_root.filePath(QStringLiteral("state"));
    ASSERT_TRUE(QDir().mkpath(state));
    // The mount covers the parent of FolderPath(), so the folder the store creates lies on the
    // small file system. The mount point has to exist first.
    const ScratchMount mount =
        ScratchMount::Tmpfs(QFile::encodeName(state).toStdString(), "size=64k");
    // Where no mount is possible, the test is skipped and does not fail.
    if (!mount.WhyNot().empty()) {
        GTEST_SKIP() << mount.WhyNot();
    }
    const QString name = C_RecoveryStore::NewCopyName();
    // 1 << 20 is 1,048,576 bytes against 65,536 on the disk, sixteen times too much.
    const std::string report(1 << 20, 'x');
    // The expected text comes from the standard library, not from a fixed wording, because the
    // system supplies the message.
    EXPECT_EQ(
        m_store.Write(name, report, QString()),
        QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message()));
    // Only the lock outlives a failed write; neither the report nor a description is left.
    EXPECT_EQ(FilesOnDisk(), QStringList{name + QStringLiteral(".lock")});
    // The mount is a local object and ends before m_store, so the copy is given up while its file
    // system is still there.
    m_store.Remove(name);
}

} // namespace
} // namespace tavir
