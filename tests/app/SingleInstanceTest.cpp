#include "app/SingleInstance.h"
#include "CoreApplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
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

class SingleInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }

    // Titles unique to this run, so parallel test processes never meet.
    static QString UniqueTitle() {
        return QStringLiteral("TAVIR quantitativ (V 1.0.0) - /tmp/") +
               QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".quant");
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

    static bool Probe(const QString& title) {
        return WhileServing<bool>([title] { return IsShownByOtherInstance(title); });
    }

    // Sends raw bytes as another start would and returns what came back before the server hung up.
    static QByteArray SendRaw(const QString& title, const QByteArray& request) {
        return WhileServing<QByteArray>([title, request] {
            QLocalSocket socket;
            socket.connectToServer(InstanceServerName(title));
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
    static bool Activate(const QString& title) {
        return SendRaw(title, "activate\n") == QByteArray("ok\n");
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

TEST_F(SingleInstanceTest, ActivationReachesTheWindowWithThatTitleOnly) {
    const QString title = UniqueTitle();
    Window window;
    window.server.SetTitle(title);

    EXPECT_TRUE(Activate(title));
    EXPECT_EQ(window.activations, 1);

    EXPECT_FALSE(Activate(UniqueTitle()));
    EXPECT_FALSE(Probe(UniqueTitle()));
    EXPECT_FALSE(Activate(title + u' '));
    EXPECT_EQ(window.activations, 1);
}

TEST_F(SingleInstanceTest, ProbeAnswersWithoutActivating) {
    const QString title = UniqueTitle();
    Window window;
    window.server.SetTitle(title);

    EXPECT_EQ(SendRaw(title, "probe\n"), QByteArray("ok\n"));
    EXPECT_EQ(window.activations, 0);
    EXPECT_FALSE(Probe(title)) << "this process's own window is no other instance";
}

// A start claims the title of its file before it does anything else; a second claim hands over to
// the first, which reads the request once it is ready, and the second start ends.
TEST_F(SingleInstanceTest, SecondClaimOfATitleHandsOverToTheFirst) {
    const QString title = UniqueTitle();
    Window owner;
    ASSERT_TRUE(owner.server.ClaimTitle(title));
    owner.server.SetTitle(title);
    EXPECT_EQ(SendRaw(title, "probe\n"), QByteArray("ok\n"));

    Window latecomer;
    EXPECT_FALSE(latecomer.server.ClaimTitle(title));
    const QDeadlineTimer deadline(5000);
    while (owner.activations == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(owner.activations, 1);
    EXPECT_EQ(SendRaw(title, "activate\n"), QByteArray("ok\n"));
    EXPECT_EQ(owner.activations, 2);
    EXPECT_EQ(latecomer.activations, 0);
}

TEST_F(SingleInstanceTest, OtherRequestsGetNoAnswerAndDoNotDisturbTheServer) {
    const QString title = UniqueTitle();
    Window window;
    window.server.SetTitle(title);

    EXPECT_EQ(SendRaw(title, "activate now\n"), QByteArray());
    EXPECT_EQ(SendRaw(title, "activateactivateactivate"), QByteArray());
    EXPECT_EQ(window.activations, 0);

    EXPECT_EQ(SendRaw(title, "activate\n"), QByteArray("ok\n"));
    EXPECT_EQ(window.activations, 1);

    // One request per connection.
    EXPECT_EQ(SendRaw(title, "activate\nactivate\n"), QByteArray("ok\n"));
    EXPECT_EQ(window.activations, 2);
}

TEST_F(SingleInstanceTest, ChangingTheTitleFreesTheOldOne) {
    const QString first = UniqueTitle();
    const QString second = UniqueTitle();
    Window window;
    window.server.SetTitle(first);
    window.server.SetTitle(second);

    EXPECT_EQ(SendRaw(first, "probe\n"), QByteArray("no connection"));
    EXPECT_EQ(SendRaw(second, "probe\n"), QByteArray("ok\n"));

    Window next;
    next.server.SetTitle(first);
    EXPECT_TRUE(Activate(first));
    EXPECT_EQ(next.activations, 1);
    EXPECT_EQ(window.activations, 0);

    window.server.SetTitle(QString());
    EXPECT_EQ(SendRaw(second, "probe\n"), QByteArray("no connection"));
}

TEST_F(SingleInstanceTest, SettingTheSameTitleAgainKeepsListening) {
    const QString title = UniqueTitle();
    Window window;
    window.server.SetTitle(title);
    window.server.SetTitle(title);

    EXPECT_TRUE(Activate(title));
    EXPECT_EQ(window.activations, 1);
}

TEST_F(SingleInstanceTest, ALiveOwnerKeepsItsTitle) {
    const QString title = UniqueTitle();
    Window owner;
    owner.server.SetTitle(title);
    {
        Window latecomer;
        latecomer.server.SetTitle(title);
        EXPECT_TRUE(Activate(title));
        EXPECT_EQ(owner.activations, 1);
        EXPECT_EQ(latecomer.activations, 0);
    }
    // The latecomer never owned the name, so its end must not take the name from the owner.
    EXPECT_TRUE(Activate(title));
    EXPECT_EQ(owner.activations, 2);
}

#ifdef Q_OS_UNIX
// Another user must not be able to take a window's name first: the names live in the user's own
// runtime folder, never in the shared temporary folder.
TEST_F(SingleInstanceTest, NamesLieInTheUsersPrivateRuntimeFolder) {
    const QString title = UniqueTitle();
    const QFileInfo name(InstanceServerName(title));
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
    window.server.SetTitle(title);
    EXPECT_TRUE(QFileInfo(name.absoluteFilePath()).exists());
    EXPECT_TRUE(Activate(title));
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
    const QString title = UniqueTitle();
    const QString path = InstanceServerName(title);
    LeaveBehind(path, GetParam());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(Probe(title));

    Window window;
    window.server.SetTitle(title);
    EXPECT_TRUE(Activate(title));
    EXPECT_EQ(window.activations, 1);

    window.server.SetTitle(QString());
    EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Leftovers, StaleNameTest,
                         ::testing::Values(Leftover::DeadSocket, Leftover::PlainFile));
#endif

} // namespace
} // namespace tavir
