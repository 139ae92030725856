#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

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

// The titles this process listens under; asked from any thread.
class OwnTitles {
public:
    static void Add(const QString& title) {
        const QMutexLocker locker(&Mutex());
        Titles().insert(title);
    }
    static void Remove(const QString& title) {
        const QMutexLocker locker(&Mutex());
        Titles().remove(title);
    }
    static bool Contains(const QString& title) {
        const QMutexLocker locker(&Mutex());
        return Titles().contains(title);
    }

private:
    static QMutex& Mutex() {
        static QMutex mutex;
        return mutex;
    }
    static QSet<QString>& Titles() {
        static QSet<QString> titles;
        return titles;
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
bool Ask(const QString& windowTitle, QByteArrayView request, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const QString serverName = InstanceServerName(windowTitle);
    if (serverName.isEmpty()) {
        return false;
    }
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

} // namespace

QString InstanceServerName(const QString& windowTitle) {
    const QString name =
        QStringLiteral("tavir-quantitativ-") +
        QString::fromLatin1(QCryptographicHash::hash(windowTitle.toUtf8(), QCryptographicHash::Sha1)
                                .toHex()
                                .left(24));
#ifdef Q_OS_UNIX
    // The shared temporary folder would let another user take the name first; the runtime
    // folder belongs to the user alone (the framework checks its owner and permissions, and
    // gives nothing when they are wrong: then the program simply does not listen).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + u'/' + name;
#else
    // Pipe names are seen by every session of the machine; the user name keeps them apart.
    return name + u'-' + qEnvironmentVariable("USERNAME");
#endif
}

C_InstanceServer::C_InstanceServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &C_InstanceServer::OnNewConnection);
}

C_InstanceServer::~C_InstanceServer() {
    StopListening();
}

bool C_InstanceServer::ClaimTitle(const QString& windowTitle) {
    const QString name = InstanceServerName(windowTitle);
    if (name.isEmpty()) {
        return true;
    }
    const ServerNameLock lock(name);
    if (HandOver(name)) {
        return false;
    }
    StopListening();
    m_title = windowTitle;
    Listen(name);
    return true;
}

void C_InstanceServer::SetTitle(const QString& windowTitle) {
    if (windowTitle == m_title) {
        return;
    }
    StopListening();
    m_title = windowTitle;
    if (windowTitle.isEmpty()) {
        return;
    }
    const QString name = InstanceServerName(windowTitle);
    if (name.isEmpty()) {
        return;
    }
    // Listening with access options replaces whatever file has the name, a dead instance's socket
    // as well as a live one's, so ask first whether someone still answers there.
    const ServerNameLock lock(name);
    if (IsServedByLiveProcess(name, liveCheckMs)) {
        return;
    }
    Listen(name);
}

void C_InstanceServer::Listen(const QString& serverName) {
    if (m_server->listen(serverName)) {
        OwnTitles::Add(m_title);
    }
}

void C_InstanceServer::StopListening() {
    if (m_server->isListening()) {
        OwnTitles::Remove(m_title);
        m_server->close();
    }
}

void C_InstanceServer::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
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

bool IsShownByOtherInstance(const QString& windowTitle, int timeoutMs) {
    return !OwnTitles::Contains(windowTitle) && Ask(windowTitle, probeRequest, timeoutMs);
}

} // namespace tavir
