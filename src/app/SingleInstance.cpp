#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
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

void C_InstanceServer::SetTitle(const QString& windowTitle) {
    if (windowTitle == m_title) {
        return;
    }
    m_title = windowTitle;
    m_server->close();
    if (windowTitle.isEmpty()) {
        return;
    }
    const QString name = InstanceServerName(windowTitle);
    if (name.isEmpty()) {
        return;
    }
    // Listening with access options replaces whatever file has the name, a dead instance's socket
    // as well as a live one's, so ask first whether someone still answers there.
    if (IsServedByLiveProcess(name, liveCheckMs)) {
        return;
    }
    m_server->listen(name);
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

bool ActivateOtherInstance(const QString& windowTitle, int timeoutMs) {
    return Ask(windowTitle, activateRequest, timeoutMs);
}

bool IsShownByOtherInstance(const QString& windowTitle, int timeoutMs) {
    return Ask(windowTitle, probeRequest, timeoutMs);
}

} // namespace tavir
