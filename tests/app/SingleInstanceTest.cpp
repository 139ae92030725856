#include "app/SingleInstance.h"
#include "CoreApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace tavir {
namespace {

// The editor's windows; the view window's are another kind.
const QString kKind = QStringLiteral("TAVIR quantitativ (V 1.0.0)");

class SingleInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }

    // Files unique to this run, so parallel test processes never meet; none of them exists.
    static QString UniqueFile() {
        return QStringLiteral("/tmp/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
               QStringLiteral(".quant");
    }

    // The client side blocks until answered, so it runs on its own thread while this one serves.
    template <typename T> static T WhileServing(std::function<T()> client) {
        auto result = std::async(std::launch::async, std::move(client));
        while (result.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return result.get();
    }

    static bool Probe(const QString& file) {
        return WhileServing<bool>([file] { return IsShownByOtherInstance(kKind, file); });
    }

    // Sends raw bytes as another start would and returns what came back before the server hung up.
    static QByteArray SendRaw(const QString& file, const QByteArray& request) {
        return SendRaw(kKind, file, request);
    }
    static QByteArray SendRaw(const QString& kind, const QString& file, const QByteArray& request) {
        return SendRawTo(InstanceServerNames(kind, file).front(), request);
    }
    static QByteArray SendRawTo(const QString& serverName, const QByteArray& request) {
        return WhileServing<QByteArray>([serverName, request] {
            QLocalSocket socket;
            socket.connectToServer(serverName);
            if (!socket.waitForConnected(1000)) {
                return QByteArray("no connection");
            }
            socket.write(request);
            socket.waitForBytesWritten(1000);
            while (socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(1000)) {
            }
            return socket.readAll();
        });
    }

    // What a second start sends; true when the window answered.
    static bool Activate(const QString& file) {
        return SendRaw(file, "activate\n") == QByteArray("ok\n");
    }

    // Counts the activations a server reports.
    struct Window {
        C_InstanceServer server;
        int activations = 0;
        Window() {
            QObject::connect(&server, &C_InstanceServer::activationRequested,
                             [this] { ++activations; });
        }
    };
};

TEST_F(SingleInstanceTest, ActivationReachesTheWindowWithThatFileOnly) {
    const QString file = UniqueFile();
    Window window;
    window.server.SetFile(kKind, file);

    EXPECT_TRUE(Activate(file));
    EXPECT_EQ(window.activations, 1);

    EXPECT_FALSE(Activate(UniqueFile()));
    EXPECT_FALSE(Probe(UniqueFile()));
    EXPECT_FALSE(Activate(file + u' '));
    EXPECT_EQ(window.activations, 1);
}

TEST_F(SingleInstanceTest, ProbeAnswersWithoutActivating) {
    const QString file = UniqueFile();
    Window window;
    window.server.SetFile(kKind, file);

    EXPECT_EQ(SendRaw(file, "probe\n"), QByteArray("ok\n"));
    EXPECT_EQ(window.activations, 0);
    EXPECT_FALSE(Probe(file)) << "this process's own window is no other instance";
}

// A start claims its file before it does anything else; a second claim hands over to
// the first, which reads the request once it is ready, and the second start ends.
TEST_F(SingleInstanceTest, SecondClaimOfAFileHandsOverToTheFirst) {
    const QString file = UniqueFile();
    Window owner;
    ASSERT_TRUE(owner.server.ClaimFile(kKind, file));
    owner.server.SetFile(kKind, file);
    EXPECT_EQ(SendRaw(file, "probe\n"), QByteArray("ok\n"));

    Window latecomer;
    EXPECT_FALSE(latecomer.server.ClaimFile(kKind, file));
    const QDeadlineTimer deadline(5000);
    while (owner.activations == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(owner.activations, 1);
    EXPECT_EQ(SendRaw(file, "activate\n"), QByteArray("ok\n"));
    EXPECT_EQ(owner.activations, 2);
    EXPECT_EQ(latecomer.activations, 0);
}

TEST_F(SingleInstanceTest, OtherRequestsGetNoAnswerAndDoNotDisturbTheServer) {
    const QString file = UniqueFile();
    Window window;
    window.server.SetFile(kKind, file);

    EXPECT_EQ(SendRaw(file, "activate now\n"), QByteArray());
    EXPECT_EQ(SendRaw(file, "activateactivateactivate"), QByteArray());
    EXPECT_EQ(window.activations, 0);

    EXPECT_EQ(SendRaw(file, "activate\n"), QByteArray("ok\n"));
    EXPECT_EQ(window.activations, 1);

    // One request per connection.
    EXPECT_EQ(SendRaw(file, "activate\nactivate\n"), QByteArray("ok\n"));
    EXPECT_EQ(window.activations, 2);
}

TEST_F(SingleInstanceTest, ChangingTheFileFreesTheOldOne) {
    const QString first = UniqueFile();
    const QString second = UniqueFile();
    Window window;
    window.server.SetFile(kKind, first);
    window.server.SetFile(kKind, second);

    EXPECT_EQ(SendRaw(first, "probe\n"), QByteArray("no connection"));
    EXPECT_EQ(SendRaw(second, "probe\n"), QByteArray("ok\n"));

    Window next;
    next.server.SetFile(kKind, first);
    EXPECT_TRUE(Activate(first));
    EXPECT_EQ(next.activations, 1);
    EXPECT_EQ(window.activations, 0);

    window.server.SetFile(kKind, QString());
    EXPECT_EQ(SendRaw(second, "probe\n"), QByteArray("no connection"));
}

TEST_F(SingleInstanceTest, SettingTheSameFileAgainKeepsListening) {
    const QString file = UniqueFile();
    Window window;
    window.server.SetFile(kKind, file);
    window.server.SetFile(kKind, file);

    EXPECT_TRUE(Activate(file));
    EXPECT_EQ(window.activations, 1);
}

TEST_F(SingleInstanceTest, ALiveOwnerKeepsItsFile) {
    const QString file = UniqueFile();
    Window owner;
    owner.server.SetFile(kKind, file);
    {
        Window latecomer;
        latecomer.server.SetFile(kKind, file);
        EXPECT_TRUE(Activate(file));
        EXPECT_EQ(owner.activations, 1);
        EXPECT_EQ(latecomer.activations, 0);
    }
    // The latecomer never owned the name, so its end must not take the name from the owner.
    EXPECT_TRUE(Activate(file));
    EXPECT_EQ(owner.activations, 2);
}

#ifdef Q_OS_UNIX
// A file is the same whatever path leads to it: a symbolic link, a hard link, a folder reached
// through a link. Another kind of window for the same file is another window.
TEST_F(SingleInstanceTest, EveryPathToTheFileReachesTheWindowThatShowsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Bericht.quant"));
    QFile report(file);
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    const QString symbolic = folder.filePath(QStringLiteral("Verweis.quant"));
    const QString hard = folder.filePath(QStringLiteral("Zweiter Name.quant"));
    const QString linkedFolder = folder.filePath(QStringLiteral("Ordner"));
    ASSERT_TRUE(QFile::link(file, symbolic));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::link(folder.path(), linkedFolder));
    Window window;
    window.server.SetFile(kKind, file);

    for (const QString& path : {symbolic, hard, linkedFolder + QStringLiteral("/Bericht.quant")}) {
        EXPECT_TRUE(Activate(path)) << path.toStdString();
    }
    EXPECT_EQ(window.activations, 3);
    EXPECT_EQ(SendRaw(QStringLiteral("Ansicht / Drucken"), symbolic, "probe\n"),
              QByteArray("no connection"));

    // A file not written yet is known by its path without links.
    const QString unsaved = folder.filePath(QStringLiteral("Neu.quant"));
    window.server.SetFile(kKind, unsaved);
    EXPECT_FALSE(Activate(file));
    EXPECT_TRUE(Activate(linkedFolder + QStringLiteral("/Neu.quant")));
}

// A save that puts a new file in the old one's place gives it another inode: the window listens
// under that one once it is told again, and no longer under the old.
TEST_F(SingleInstanceTest, AFileReplacedBySavingIsFoundByItsNewIdentity) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Bericht.quant"));
    const QString hard = folder.filePath(QStringLiteral("Alt.quant"));
    QFile(file).open(QIODevice::WriteOnly);
    Window window;
    window.server.SetFile(kKind, file);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    const QString oldIdentity = InstanceServerNames(kKind, hard).front();

    const QString replacement = folder.filePath(QStringLiteral("neu"));
    QFile(replacement).open(QIODevice::WriteOnly);
    ASSERT_EQ(
        ::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(file).constData()),
        0);
    window.server.SetFile(kKind, file);

    EXPECT_EQ(SendRawTo(oldIdentity, "probe\n"), QByteArray("no connection"));
    EXPECT_EQ(SendRawTo(InstanceServerNames(kKind, file).front(), "probe\n"), QByteArray("ok\n"));
}
#endif

#ifdef Q_OS_UNIX
// Another user must not be able to take a window's name first: the names live in the user's own
// runtime folder, never in the shared temporary folder.
TEST_F(SingleInstanceTest, NamesLieInTheUsersPrivateRuntimeFolder) {
    const QString file = UniqueFile();
    const QFileInfo name(InstanceServerNames(kKind, file).front());
    const QFileInfo folder(name.absolutePath());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        EXPECT_EQ(folder.absoluteFilePath(), QFileInfo(runtime).absoluteFilePath());
    }
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(folder.ownerId(), ::geteuid());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    Window window;
    window.server.SetFile(kKind, file);
    EXPECT_TRUE(QFileInfo(name.absoluteFilePath()).exists());
    EXPECT_TRUE(Activate(file));
}

// What a crashed instance leaves behind: a socket file nobody listens on, or any other file.
enum class Leftover { DeadSocket, PlainFile };

class StaleNameTest : public SingleInstanceTest, public ::testing::WithParamInterface<Leftover> {
protected:
    static void LeaveBehind(const QString& path, Leftover leftover) {
        if (leftover == Leftover::PlainFile) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            return;
        }
        const QByteArray encoded = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(std::size_t(encoded.size()), sizeof(address.sun_path));
        std::copy(encoded.begin(), encoded.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
};

TEST_P(StaleNameTest, DoesNotBlockListening) {
    const QString file = UniqueFile();
    const QString path = InstanceServerNames(kKind, file).front();
    LeaveBehind(path, GetParam());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(Probe(file));

    Window window;
    window.server.SetFile(kKind, file);
    EXPECT_TRUE(Activate(file));
    EXPECT_EQ(window.activations, 1);

    window.server.SetFile(kKind, QString());
    EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Leftovers, StaleNameTest,
                         ::testing::Values(Leftover::DeadSocket, Leftover::PlainFile));
#endif

} // namespace
} // namespace tavir
