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

    // Stops listening under the old title and listens under the new one (empty: nowhere). A name
    // left behind by a dead process is taken over; one that a live instance answers on is not.
    void SetTitle(const QString& windowTitle);

signals:
    // Another start asked the window with this title to come to the front.
    void activationRequested();

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QLocalServer* m_server;
    QString m_title;
};

// The name of the local server under which a window title is reachable; every build of the
// program must derive the same name.
QString InstanceServerName(const QString& windowTitle);

// Asks a running instance whose window carries exactly this title to come to the front.
// True when one answered.
bool ActivateOtherInstance(const QString& windowTitle, int timeoutMs = 1000);

// True when another running instance shows a window with exactly this title (asks nothing of it).
bool IsShownByOtherInstance(const QString& windowTitle, int timeoutMs = 1000);

} // namespace tavir
