// Resume from sleep over a real bus: a private dbus-daemon of this test stands in for the system
// bus, a second connection of the test owns logind's name and emits PrepareForSleep; the watcher
// must turn the false one into resumed(). Skipped where dbus-daemon is not installed.
#include "app/ResumeWatcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestResumeWatcherBus : public QObject
{
    Q_OBJECT
private:
    QProcess m_daemon;
    QString m_address;

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // An abstract socket: the runtime folder's path is too long for a socket file, and this
        // way nothing is left behind in a shared folder.
        const QString socket = QStringLiteral("velvox-test-bus-%1-%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QDateTime::currentMSecsSinceEpoch());
        m_daemon.start(daemon,
            {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
                QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:abstract=") + socket});
        QVERIFY(m_daemon.waitForStarted(5000));
        // The daemon prints its address once it listens.
        QDeadlineTimer deadline(10000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        QVERIFY2(m_daemon.canReadLine(), m_daemon.readAllStandardError().constData());
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        // Before anything touches the system bus: the private daemon is this process's system bus.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
    }

    void cleanupTestCase()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }

    void prepareForSleepFromLogindReachesTheWatcher()
    {
        QDBusConnection logind = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-logind"));
        QVERIFY(logind.isConnected());
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        // logind owns its name long before the program starts; the watcher resolves the owner when
        // it connects (a name taken later would reach it through an asynchronous owner change).
        ResumeWatcher watcher;
        QVERIFY(watcher.IsWatching());
        int resumes = 0;
        connect(&watcher, &ResumeWatcher::resumed, this, [&] { ++resumes; });
        const auto emitSleep = [&](bool start) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
            signal << start;
            return logind.send(signal);
        };
        QVERIFY(emitSleep(true));
        QVERIFY(emitSleep(false));
        QVERIFY(emitSleep(true));
        QVERIFY(emitSleep(false));
        QTRY_VERIFY_WITH_TIMEOUT(resumes >= 2, 10000);
        // A round trip on the watcher's connection: every signal above has been read by then.
        QVERIFY(QDBusConnection::systemBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.login1")));
        QCoreApplication::processEvents();
        QCOMPARE(resumes, 2);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    }
};

QTEST_GUILESS_MAIN(TestResumeWatcherBus)
#include "test_resume_watcher_bus.moc"
