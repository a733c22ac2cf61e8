#pragma once
// One copy of the program per user session. The first start holds a lock file named after the
// instance name in the session's runtime folder ($XDG_RUNTIME_DIR) and listens on a local socket
// of the same name; a later start finds the lock taken, connects to the socket, asks the first copy
// to raise its window and leaves. A copy that crashed leaves a stale lock (its process is gone) and
// maybe a stale socket: both are cleared by the next first start.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // name: the instance name (the program uses its instance mutex name).
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the instance lock: true for the first copy. Needs no application object, so a later
    // copy can find out before it starts anything.
    bool TryAcquire();
    // For the first copy, once the application object exists: listens for raise requests.
    bool Listen();
    bool IsHeld() const;
    // Lets go of the lock and the socket, so that a new start counts as a first copy.
    void Release();

    // For a later copy: connects to the first copy and asks it to raise its window. The first copy
    // may still be starting, so connecting is retried until timeoutMs have passed. Returns true
    // when the first copy confirmed the request.
    bool RequestRaise(int timeoutMs = 2000) const;

    // The full path of the socket and of the lock file.
    QString SocketPath() const;
    QString LockPath() const;

signals:
    // A later copy asked the first one to show its window.
    void raiseRequested();

private:
    void OnNewConnection();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
