// The folder of recovery copies: what lands on disk, what is offered after a crash, what goes.

#include "app/RecoveryStore.h"
#include "CoreApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

namespace tavir {
namespace {

// Far above any process id the system hands out.
constexpr qint64 kDeadPid = 2147483000;

class RecoveryStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString FolderPath() const {
        return m_root.filePath(QStringLiteral("state/wiederherstellung"));
    }
    QStringList FilesOnDisk() const {
        return QDir(FolderPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    void PutFile(const QString& name, const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(FolderPath()));
        QFile file(FolderPath() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_root;
    C_RecoveryStore m_store{FolderPath()};
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(RecoveryStoreTest, CopyIsWrittenReplacedListedAndRemovedInAPrivateFolder) {
    const QString name = C_RecoveryStore::NewCopyName();
    const QString original = QStringLiteral("/daten/Berichte 2004/Nord & Süd.quant");
    ASSERT_EQ(m_store.Write(name, "<erste/>", original), QString());
    ASSERT_EQ(m_store.Write(name, "<zweite/>", original), QString());

    EXPECT_EQ(QFileInfo(FolderPath()).permissions().toInt() & 0x0077, 0)
        << "others may read the folder";
    const auto copies = m_store.List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].name, name);
    EXPECT_EQ(copies[0].pid, QCoreApplication::applicationPid());
    EXPECT_EQ(copies[0].originalPath, original);
    EXPECT_TRUE(copies[0].savedAt.isValid());
    EXPECT_EQ(ReadAll(copies[0].reportPath), QByteArray("<zweite/>"));
    EXPECT_EQ(FilesOnDisk(),
              QStringList({name + QStringLiteral(".json"), name + QStringLiteral(".quant")}))
        << "nothing half-written stays behind";

    m_store.Remove(name);
    EXPECT_TRUE(m_store.List().empty());
    EXPECT_TRUE(FilesOnDisk().isEmpty());
}

TEST_F(RecoveryStoreTest, EveryWindowGetsANameOfItsOwnThatNamesItsProcess) {
    const QString first = C_RecoveryStore::NewCopyName();
    const QString second = C_RecoveryStore::NewCopyName();
    EXPECT_NE(first, second);
    const QString pid = QString::number(QCoreApplication::applicationPid()) + u'-';
    EXPECT_TRUE(first.startsWith(pid) && second.startsWith(pid)) << first.toStdString();
}

TEST_F(RecoveryStoreTest, OnlyCopiesOfEndedProcessesAreAbandoned) {
    const auto nameOf = [](qint64 pid) { return QStringLiteral("%1-00ab").arg(pid); };
    // The process that started this test runs; this process wrote none before it asked, so a
    // copy with its id is from before a restart.
    for (const qint64 pid : {qint64(getppid()), QCoreApplication::applicationPid(), kDeadPid}) {
        ASSERT_EQ(m_store.Write(nameOf(pid), "<r/>", QStringLiteral("/d/%1.quant").arg(pid)),
                  QString());
    }
    ASSERT_NO_FATAL_FAILURE(PutFile(QStringLiteral("fremd.quant"), "<r/>"));
    ASSERT_NO_FATAL_FAILURE(PutFile(QStringLiteral("12-zz.quant"), "<r/>"));

    QStringList abandoned;
    for (const RecoveryCopy& copy : m_store.Abandoned()) {
        abandoned << copy.name;
    }
    abandoned.sort();
    QStringList expected{nameOf(QCoreApplication::applicationPid()), nameOf(kDeadPid)};
    expected.sort();
    EXPECT_EQ(abandoned, expected);
    EXPECT_EQ(m_store.List().size(), 3u);
}

TEST_F(RecoveryStoreTest, CopyWithoutAReadableDescriptionIsStillOfferedAsANewReport) {
    const QString missing = QStringLiteral("%1-01").arg(kDeadPid);
    const QString damaged = QStringLiteral("%1-02").arg(kDeadPid);
    for (const QString& name : {missing, damaged}) {
        ASSERT_NO_FATAL_FAILURE(PutFile(name + QStringLiteral(".quant"), "<r/>"));
    }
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
    EXPECT_EQ(QFileInfo(blocker).size(), 0);
}

} // namespace
} // namespace tavir
