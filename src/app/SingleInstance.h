#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>

class QLocalServer;
class QLocalSocket;

namespace tavir {

// Makes the file that a window of this process shows reachable by a second start of the program,
// which then hands its file to us instead of showing it twice. A window is of a kind (the title
// before its path: the editor's or the view window's) and shows a file, which is known by what it
// is, not by how its path is written: by its device and inode, and by its absolute path without
// links (the only thing a file that does not exist yet has). One local server for each of these
// names; a name is derived from the kind, the file and the user and nothing else, so both sides
// find it without a registry.
class C_InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit C_InstanceServer(QObject* parent = nullptr);
    ~C_InstanceServer() override;

    // At start: makes this process the one that shows the file in a window of that kind, unless
    // another one already does; then the file is handed over to it (it comes to the front) and
    // the result is false, and this process should end. Starts at the same moment take turns: a
    // lock beside the first name covers the question and the listening.
    bool ClaimFile(const QString& kind, const QString& path);
    // Listens under the names of that file now (empty path: nowhere) and no longer under others;
    // called again after every save, which may have given the file another inode. A name left
    // behind by a dead process is taken over; one that a live instance answers on is not.
    void SetFile(const QString& kind, const QString& path);

signals:
    // Another start asked the window with this file to come to the front.
    void activationRequested();

private:
    void Listen(const QString& serverName);
    void StopListening(const QString& serverName);
    void OnNewConnection(QLocalServer* server);
    void OnReadyRead(QLocalSocket* socket);

    std::map<QString, QLocalServer*> m_servers;
};

// The names of the local servers under which a window of that kind that shows the file is
// reachable, the one the lock goes by first; every build of the program must derive the same
// names. Empty where there is no private folder for them.
QStringList InstanceServerNames(const QString& kind, const QString& path);

// True when another running instance shows the file in a window of that kind (asks nothing of
// it); never for a name this process listens under.
bool IsShownByOtherInstance(const QString& kind, const QString& path, int timeoutMs = 1000);

} // namespace tavir
