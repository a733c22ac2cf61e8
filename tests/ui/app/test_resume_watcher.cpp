// Resume from sleep: logind's PrepareForSleep(false) becomes resumed(), PrepareForSleep(true)
// nothing; without a system bus the watcher is harmless and says so once. No real bus is used: the
// system bus address points at a socket that does not exist.
#include "app/ResumeWatcher.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_messages.push_back(message);
    if (g_previous != nullptr)
        g_previous(type, context, message);
}

} // namespace

class TestResumeWatcher : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Before anything touches the system bus: this process has none.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QDir(m_dir.path()).filePath("no-bus").toUtf8());
    }

    void withoutASystemBusConstructionIsHarmlessAndLoggedOnce()
    {
        g_messages.clear();
        g_previous = qInstallMessageHandler(Capture);
        {
            ResumeWatcher first;
            ResumeWatcher second;
            QVERIFY(!first.IsWatching());
            QVERIFY(!second.IsWatching());
        }
        ResumeWatcher third;
        qInstallMessageHandler(g_previous);
        QVERIFY(!third.IsWatching());
        QCOMPARE(g_messages.filter(QStringLiteral("resume watcher")).size(), 1);
    }

    void prepareForSleepDecodes_data()
    {
        QTest::addColumn<QList<bool>>("signals_");
        QTest::addColumn<int>("resumes");
        QTest::newRow("wake") << QList<bool> {false} << 1;
        QTest::newRow("going to sleep") << QList<bool> {true} << 0;
        QTest::newRow("sleep then wake") << QList<bool> {true, false} << 1;
        QTest::newRow("two sleeps") << QList<bool> {true, false, true, false} << 2;
        QTest::newRow("nothing") << QList<bool> {} << 0;
    }

    void prepareForSleepDecodes()
    {
        QFETCH(QList<bool>, signals_);
        QFETCH(int, resumes);
        ResumeWatcher watcher;
        int seen = 0;
        connect(&watcher, &ResumeWatcher::resumed, this, [&] { ++seen; });
        for (const bool start : signals_)
            watcher.OnPrepareForSleep(start);
        // The signal is emitted directly from the slot: nothing waits in the event queue.
        QCOMPARE(seen, resumes);
    }

    void theSlotIsReachableByItsDBusSignature()
    {
        // The bus connection names the slot by its normalised signature; keep that name valid.
        ResumeWatcher watcher;
        int seen = 0;
        connect(&watcher, &ResumeWatcher::resumed, this, [&] { ++seen; });
        QVERIFY(watcher.metaObject()->indexOfSlot("OnPrepareForSleep(bool)") >= 0);
        QVERIFY(QMetaObject::invokeMethod(&watcher, "OnPrepareForSleep", Q_ARG(bool, false)));
        QCOMPARE(seen, 1);
    }
};

QTEST_GUILESS_MAIN(TestResumeWatcher)
#include "test_resume_watcher.moc"
