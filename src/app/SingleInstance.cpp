#include "app/SingleInstance.h"

#include "app/FileStamp.h"
#include "app/Program.h"
#include "document/FilePolicy.h"
#include "document/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace tavir {
namespace {

constexpr QByteArrayView activateRequest = "activate\n";
constexpr QByteArrayView probeRequest = "probe\n";
constexpr QByteArrayView answer = "ok\n";
// Longer than any request: a peer that sends more without a line end is cut off.
constexpr qint64 maxLineLength = 16;
// A peer that connects and then stays silent does not keep its connection for ever.
constexpr int idleConnectionMs = 5000;
// A live owner answers a connection at once; a dead one's socket file refuses it at once.
constexpr int liveCheckMs = 100;
// How long a start waits for the owner of a title to confirm a hand-over; an owner still busy
// starting reads the request later.
constexpr int handOverMs = 1000;
// Far longer than any start takes to ask and listen while it holds the lock.
constexpr int lockWaitMs = 10000;

// The server names this process listens under; asked from any thread.
class OwnNames {
public:
    static void Add(const QString& name) {
        const QMutexLocker locker(&Mutex());
        Names().insert(name);
    }
    static void Remove(const QString& name) {
        const QMutexLocker locker(&Mutex());
        Names().remove(name);
    }
    static bool Contains(const QString& name) {
        const QMutexLocker locker(&Mutex());
        return Names().contains(name);
    }

private:
    static QMutex& Mutex() {
        static QMutex mutex;
        return mutex;
    }
    static QSet<QString>& Names() {
        static QSet<QString> names;
        return names;
    }
};

// Held while a start asks whether a title is served and listens under it, so that two starts
// never both find it free.
class ServerNameLock {
public:
    explicit ServerNameLock(const QString& serverName) : m_lock(LockPath(serverName)) {
        // A lock that cannot be had in time (a full disk, a hung start) does not keep the
        // program from starting.
        m_lock.tryLock(lockWaitMs);
    }

private:
    static QString LockPath(const QString& serverName) {
#ifdef Q_OS_UNIX
        return serverName + QStringLiteral(".lock");
#else
        return QDir::temp().filePath(serverName + QStringLiteral(".lock"));
#endif
    }

    QLockFile m_lock;
};

void Drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

bool IsServedByLiveProcess(const QString& serverName, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(timeoutMs);
}

// Sends one request line and waits for the one-line answer.
bool Ask(const QString& serverName, QByteArrayView request, const QDeadlineTimer& deadline) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(deadline.remainingTime())) {
        return false;
    }
    socket.write(request.data(), request.size());
    if (!socket.waitForBytesWritten(deadline.remainingTime())) {
        return false;
    }
    while (!socket.canReadLine() && socket.bytesAvailable() < maxLineLength) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(deadline.remainingTime())) {
            return false;
        }
    }
    return socket.readLine(maxLineLength) == answer;
}

// Asks a live owner of the server to show its window: true when one listens there, whether or not
// it confirms in time.
bool HandOver(const QString& serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(liveCheckMs)) {
        return false;
    }
    socket.write(activateRequest.data(), activateRequest.size());
    socket.waitForBytesWritten(handOverMs);
    socket.waitForReadyRead(handOverMs);
    return true;
}

// The name of one local server: the kind and what names the file, hashed.
QString ServerName(const QString& kind, const QString& file) {
    const QByteArray key = (kind + u'\n' + file).toUtf8();
    return QStringLiteral("tavir-quantitativ-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24));
}

} // namespace

QStringList InstanceServerNames(const QString& kind, const QString& path) {
    QStringList names;
    if (const std::optional<FileStamp> stamp = StampOf(path); stamp && stamp->inode != 0) {
        names << ServerName(kind,
                            QStringLiteral("inode %1 %2").arg(stamp->device).arg(stamp->inode));
    }
    names << ServerName(kind, QStringLiteral("path ") +
                                  TextOfFileNameBytes(PathWithoutLinks(FileNameBytesOf(path))));
#ifdef Q_OS_UNIX
    // The shared temporary folder would let another user take a name first.
    const std::filesystem::path folder = InstanceFolder();
    if (folder.empty()) {
        return {};
    }
    const QString prefix = TextOfFileNameBytes(folder.native()) + u'/';
    const QString suffix;
#else
    // Pipe names are seen by every session of the machine; the user name keeps them apart.
    const QString prefix;
    const QString suffix = u'-' + qEnvironmentVariable("USERNAME");
#endif
    for (QString& name : names) {
        name = prefix + name + suffix;
    }
    return names;
}

C_InstanceServer::C_InstanceServer(QObject* parent) : QObject(parent) {}

C_InstanceServer::~C_InstanceServer() {
    while (!m_servers.empty()) {
        StopListening(m_servers.begin()->first);
    }
}

bool C_InstanceServer::ClaimFile(const QString& kind, const QString& path) {
    const QStringList names = InstanceServerNames(kind, path);
    if (names.isEmpty()) {
        return true;
    }
    const ServerNameLock lock(names.front());
    for (const QString& name : names) {
        if (HandOver(name)) {
            return false;
        }
    }
    for (const QString& name : names) {
        Listen(name);
    }
    return true;
}

void C_InstanceServer::SetFile(const QString& kind, const QString& path) {
    const QStringList names = path.isEmpty() ? QStringList() : InstanceServerNames(kind, path);
    for (auto server = m_servers.begin(); server != m_servers.end();) {
        const QString name = (server++)->first;
        if (!names.contains(name)) {
            StopListening(name);
        }
    }
    if (names.isEmpty()) {
        return;
    }
    // Listening with access options replaces whatever file has the name, a dead instance's socket
    // as well as a live one's, so ask first whether someone still answers there.
    const ServerNameLock lock(names.front());
    for (const QString& name : names) {
        if (!m_servers.contains(name) && !IsServedByLiveProcess(name, liveCheckMs)) {
            Listen(name);
        }
    }
}

void C_InstanceServer::Listen(const QString& serverName) {
    if (m_servers.contains(serverName)) {
        return;
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this,
            [this, server] { OnNewConnection(server); });
    if (!server->listen(serverName)) {
        delete server;
        return;
    }
    m_servers.emplace(serverName, server);
    OwnNames::Add(serverName);
}

void C_InstanceServer::StopListening(const QString& serverName) {
    const auto server = m_servers.find(serverName);
    if (server == m_servers.end()) {
        return;
    }
    OwnNames::Remove(serverName);
    server->second->close();
    server->second->deleteLater();
    m_servers.erase(server);
}

void C_InstanceServer::OnNewConnection(QLocalServer* server) {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        socket->setReadBufferSize(maxLineLength);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(idleConnectionMs, socket, [socket] { Drop(socket); });
        // The request may have arrived together with the connection.
        if (socket->bytesAvailable() > 0) {
            OnReadyRead(socket);
        }
    }
}

void C_InstanceServer::OnReadyRead(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= maxLineLength) {
            Drop(socket);
        }
        return;
    }
    // One request per connection; whatever follows it is not read.
    disconnect(socket, nullptr, this, nullptr);
    const QByteArray request = socket->readLine(maxLineLength);
    if (request == activateRequest || request == probeRequest) {
        socket->write(answer.data(), answer.size());
        if (request == activateRequest) {
            emit activationRequested();
        }
    }
    socket->disconnectFromServer();
}

bool IsShownByOtherInstance(const QString& kind, const QString& path, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const QStringList names = InstanceServerNames(kind, path);
    return std::ranges::any_of(names, [&](const QString& name) {
        return !OwnNames::Contains(name) && Ask(name, probeRequest, deadline);
    });
}

} // namespace tavir
