/*
 * Keeps one copy per user session with a lock file and a local socket in the runtime folder.
 * TryAcquire takes the lock without needing an event loop; the holder then calls Listen to serve
 * raise requests, and a later copy calls RequestRaise, which sends one line and waits for a
 * one-line confirmation. Release, also run by the destructor, closes and deletes the server before
 * it unlocks, so a new start finds both free.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// The whole protocol is one request line and one answer line; the trailing newline lets each side
// wait for a complete line.
constexpr QByteArrayView kRaiseRequest = "raise\n";
constexpr QByteArrayView kRaiseConfirmed = "ok\n";

QString RuntimeFolder()
{
    // Without a runtime location, the temporary folder still gives the socket and the lock a path.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
{ }

SingleInstance::~SingleInstance()
{
    Release();
}

QString SingleInstance::SocketPath() const
{
    return RuntimeFolder() + QLatin1Char('/') + m_name;
}

QString SingleInstance::LockPath() const
{
    return SocketPath() + QLatin1String(".lock");
}

bool SingleInstance::TryAcquire()
{
    // Repeat calls succeed without creating a second lock.
    if (IsHeld())
        return true;
    auto lock = std::make_unique<QLockFile>(LockPath());
    lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
    // A zero wait fails at once while another live process holds the lock, so a later copy never
    // blocks here.
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::Listen()
{
    if (!IsHeld())
        return false;
    // A second call reuses the first server and only reports whether it listens.
    if (m_server != nullptr)
        return m_server->isListening();
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(SocketPath()); // left behind by a copy that crashed
    if (!server->listen(SocketPath())) {
        // Still the first copy; only the raise requests of later starts are lost.
        qWarning("single instance: cannot listen on %s: %s", qPrintable(SocketPath()),
            qPrintable(server->errorString()));
    }
    // The handler is connected even when listen failed, and IsHeld stays true, so this copy still
    // runs as the first.
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    m_server = server;
    return server->isListening();
}

bool SingleInstance::IsHeld() const
{
    return m_lock != nullptr;
}

void SingleInstance::Release()
{
    if (m_server != nullptr) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::RequestRaise(int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(SocketPath());
        // Each attempt waits only for the time left, so all retries together stay within
        // timeoutMs.
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20); // the first copy has the lock but does not listen yet
    }
    socket.write(kRaiseRequest.data(), kRaiseRequest.size());
    // The wait is never below 1 ms, even once the deadline has passed.
    if (!socket.waitForBytesWritten(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1))))
        return false;
    QByteArray answer;
    // Reads until a newline arrives or a wait fails; only an exact match of the confirmation
    // counts, so a partial or extra answer means no.
    while (!answer.contains('\n')
        && socket.waitForReadyRead(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1))))
        answer += socket.readAll();
    return answer == kRaiseConfirmed;
}

void SingleInstance::OnNewConnection()
{
    // Drains every pending connection; each socket deletes itself once the peer disconnects.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Partial data stays buffered until a later readyRead completes the line.
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            if (line == kRaiseRequest) {
                socket->write(kRaiseConfirmed.data(), kRaiseConfirmed.size());
                socket->flush();
                emit raiseRequested();
            }
            // Any line, matching or not, ends the connection, so each connection carries at most
            // one request.
            socket->disconnectFromServer();
        });
    }
}
