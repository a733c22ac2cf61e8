/*
 * Subscribes to logind's PrepareForSleep signal on the system bus and emits resumed when the
 * signal reports the end of sleep.
 */
#include "app/ResumeWatcher.h"

#include <QDBusConnection>
#include <QtGlobal>

#include <atomic>

namespace {

const char* const kLogindService = "org.freedesktop.login1";
const char* const kLogindPath = "/org/freedesktop/login1";
const char* const kLogindManager = "org.freedesktop.login1.Manager";

} // namespace

ResumeWatcher::ResumeWatcher(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        // Qt's D-Bus connect takes a normalised slot signature.
        m_watching = bus.connect(QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
            QString::fromLatin1(kLogindManager), QStringLiteral("PrepareForSleep"), this,
            SLOT(OnPrepareForSleep(bool)));
    }
    if (!m_watching) {
        // The static flag is shared by all watchers, so the notice is printed once per process.
        static std::atomic<bool> told {false};
        if (!told.exchange(true))
            qInfo("resume watcher: no system bus or no logind signal; a USB box is not reopened after sleep");
    }
}

ResumeWatcher::~ResumeWatcher()
{
    if (m_watching) {
        QDBusConnection::systemBus().disconnect(QString::fromLatin1(kLogindService),
            QString::fromLatin1(kLogindPath), QString::fromLatin1(kLogindManager),
            QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
    }
}

void ResumeWatcher::OnPrepareForSleep(bool start)
{
    // PrepareForSleep carries true before sleep and false after waking; only false emits.
    if (!start)
        emit resumed();
}
