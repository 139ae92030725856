#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace tavir {

// Makes the window title this process shows reachable by a second start of the program, which
// then hands its file to us instead of showing it twice. One local server per title; its name is
// derived from the title, the user and nothing else, so both sides find it without a registry.
class C_InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit C_InstanceServer(QObject* parent = nullptr);
    ~C_InstanceServer() override;

    // At start: makes this process the one that shows the window with this title, unless another
    // one already does; then the title is handed over to it (it comes to the front) and the result
    // is false, and this process should end. Starts at the same moment take turns: a lock beside
    // the server's name covers the question and the listening.
    bool ClaimTitle(const QString& windowTitle);
    // Stops listening under the old title and listens under the new one (empty: nowhere). A name
    // left behind by a dead process is taken over; one that a live instance answers on is not.
    void SetTitle(const QString& windowTitle);

signals:
    // Another start asked the window with this title to come to the front.
    void activationRequested();

private:
    void Listen(const QString& serverName);
    void StopListening();
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QLocalServer* m_server;
    QString m_title;
};

// The name of the local server under which a window title is reachable; every build of the
// program must derive the same name.
QString InstanceServerName(const QString& windowTitle);

// True when another running instance shows a window with exactly this title (asks nothing of it);
// never for a title this process listens under.
bool IsShownByOtherInstance(const QString& windowTitle, int timeoutMs = 1000);

} // namespace tavir
