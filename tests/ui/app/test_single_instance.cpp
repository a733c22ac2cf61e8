// One copy per session: the lock, a stale socket, and a real second start of the program that
// raises the first copy's window and exits 0.
#include "FakeMainWindow.h"
#include "app/AppContext.h"
#include "app/SingleInstance.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/WindowRaise.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <thread>

// Tests of one copy per session; each test that starts the real program points XDG_DATA_HOME and
// XDG_CONFIG_HOME at a temporary folder, so its log and config.ini land there and not in the
// user's folders.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The test's own runtime folder, never the session's.
        QVERIFY(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    }

    void secondHolderIsRefusedUntilTheFirstReleases()
    {
        // Both objects use the same name in one process, so they compete for one lock and the
        // second is refused until first.Release() frees it.
        SingleInstance first("velvox-test-lock");
        SingleInstance second("velvox-test-lock");
        QVERIFY(first.TryAcquire());
        QVERIFY(!second.TryAcquire());
        first.Release();
        QVERIFY(second.TryAcquire());
    }

    void staleSocketOfACrashedCopyIsReplaced()
    {
        SingleInstance instance("velvox-test-stale");
        {
            // An empty file left at the socket path plays the part of what a crashed copy leaves
            // behind; TryAcquire and Listen must still succeed over it.
            QFile leftover(instance.SocketPath());
            QVERIFY(leftover.open(QIODevice::WriteOnly));
        }
        QVERIFY(instance.TryAcquire());
        QVERIFY(instance.Listen());
        SingleInstance later("velvox-test-stale");
        QVERIFY(!later.TryAcquire());
        // A request from a thread of its own: this thread's event loop answers it.
        QSignalSpy raised(&instance, &SingleInstance::raiseRequested);
        bool confirmed = false;
        std::thread asker([&] { confirmed = later.RequestRaise(5000); });
        QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 10000);
        // The join comes after the spy has seen the signal, so confirmed is read only once the
        // asking thread has finished writing it.
        asker.join();
        QVERIFY(confirmed);
    }

    void secondStartOfTheProgramRaisesTheFirstAndExitsZero_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << QStringList {};
        QTest::newRow("hidden") << QStringList {"-hide"};
    }

    void secondStartOfTheProgramRaisesTheFirstAndExitsZero()
    {
        QFETCH(QStringList, arguments);
        // The test holds the program's real instance name itself, so the started program finds the
        // lock taken and behaves as a second copy.
        SingleInstance first(QString::fromLatin1(AppContext::kInstanceMutexName));
        QVERIFY(first.TryAcquire());
        QVERIFY(first.Listen());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        QTemporaryDir data;
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_CONFIG_HOME", data.path() + "/config");
        second.setProcessEnvironment(env);
        second.start(VELVOX_EXECUTABLE, arguments);
        QVERIFY(second.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 10000);
        // The raise must reach the spy first; only then is the second process expected to end on
        // its own, with no terminate() from the test.
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
    }

    void programEndsCleanlyOnTermination()
    {
        // SIGTERM (session end, `kill`) takes the window's close path: settings saved, instance
        // released, exit code 0.
        QTemporaryDir data;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_CONFIG_HOME", data.path() + "/config");
        program.setProcessEnvironment(env);
        // The probe never acquires before termination: it supplies the socket path to wait on, and
        // its refused TryAcquire shows that the running program holds the lock.
        SingleInstance probe(QString::fromLatin1(AppContext::kInstanceMutexName));
        program.start(VELVOX_EXECUTABLE, {"-hide"});
        QVERIFY(program.waitForStarted(10000));
        const QString log = data.path() + "/NYVelvox/velvox.log";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe.SocketPath()), 10000);
        QVERIFY(!probe.TryAcquire());
        program.terminate();
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 10000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QFile config(data.path() + "/NYVelvox/config.ini");
        QVERIFY(config.open(QIODevice::ReadOnly));
        // The saved config.ini must begin with the UTF-8 byte order mark, which shows the close
        // path wrote the settings.
        QVERIFY(config.readAll().startsWith("\xEF\xBB\xBF"));
        // After termination the socket file is removed and the lock is free again for a new
        // holder.
        QVERIFY(!QFile::exists(probe.SocketPath()));
        QVERIFY(probe.TryAcquire());
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        QVERIFY(logFile.readAll().contains("termination signal"));
    }

    void raiseShowsTheWindowTopmostForAMoment()
    {
        QTemporaryDir data;
        AppContext app(data.path().toStdString());
        // The fake main window is installed before Startup, so CreateMainWindow builds the fake
        // and not the real window.
        UseFakeMainWindow(app);
        int argc = 1;
        char name[] = "velvox";
        char* argv[] = {name, nullptr};
        QVERIFY(app.Startup(argc, argv));
        QVERIFY(app.CreateMainWindow(true));
        QWidget* window = app.MainWindow()->Window();
        // CreateMainWindow(true) leaves the window hidden, so the raise is what shows it.
        QVERIFY(!window->isVisible());
        app.RaiseMainWindow();
        QVERIFY(window->isVisible());
        QVERIFY(vlxshell::IsTopmost(window));
        // Topmost lasts only a moment: it must clear within 5 s while the window stays visible.
        QTRY_VERIFY_WITH_TIMEOUT(!vlxshell::IsTopmost(window), 5000);
        QVERIFY(window->isVisible());
        // The window is destroyed before Shutdown, the reverse of the order they were set up in.
        app.DestroyMainWindow();
        app.Shutdown();
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
