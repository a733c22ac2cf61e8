// `velvox --simulated-box [STATE-FILE]`: the option, the composition root with the simulated box on
// the USB path (the link opens and reads it like a real box, its state survives in the file), and
// the real program started with and without the option.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "app/SingleInstance.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/HidBackend.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "sim/SimulatedBox.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

class TestSimulatedBox : public QObject
{
    Q_OBJECT
private slots:
    void theOptionAndItsStateFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("stateFile");
        QTest::newRow("none") << QStringList {} << false << QString();
        QTest::newRow("hidden start only") << QStringList {"-hide"} << false << QString();
        QTest::newRow("without a file") << QStringList {"--simulated-box"} << true << QString();
        QTest::newRow("with a file") << QStringList {"--simulated-box", "/tmp/box.state"} << true
                                     << QString("/tmp/box.state");
        QTest::newRow("followed by an option")
            << QStringList {"--simulated-box", "-hide"} << true << QString();
        QTest::newRow("after another option")
            << QStringList {"-hide", "--simulated-box", "b.state"} << true << QString("b.state");
    }
    void theOptionAndItsStateFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, enabled);
        QFETCH(QString, stateFile);
        std::vector<QByteArray> storage {"velvox"};
        for (const QString& argument : arguments)
            storage.push_back(argument.toUtf8());
        std::vector<const char*> argv;
        for (const QByteArray& argument : storage)
            argv.push_back(argument.constData());
        const SimulatedBoxOption option = ParseSimulatedBoxOption(static_cast<int>(argv.size()), argv.data());
        QCOMPARE(option.enabled, enabled);
        QCOMPARE(QString::fromStdString(option.stateFile), stateFile);
    }

    // The program's composition: the device stack over the simulated box's backend. The box is the
    // one USB device; the link opens it, reads its block, writes to it, and the state file keeps it.
    void theUsbPathReachesTheSimulatedBoxAndItsStateIsKept()
    {
        QTemporaryDir folder;
        const std::string file = QString(folder.path() + "/box.state").toStdString();
        {
            boxsim::SimBox seed;
            seed.Edit([](boxsim::SimBoxState& s) {
                StoreParam(epi_Musicvolume, 33, s.working);
                s.scanList = {"Foo", "Bar"};
            });
            QVERIFY(seed.SaveState(file));
        }
        {
            SimulatedBox simulated(file);
            QVERIFY(simulated.LoadedFromFile());
            ParamModel model;
            DeviceStack::Options options;
            options.watchUdev = false;
            options.wireless.tcpPort = 0;
            options.wireless.announcePort = 0;
            const std::unique_ptr<DeviceStack> stack = DeviceStack::Create(model, simulated.MakeBackend(),
                std::make_unique<FixedLocalAddressProvider>(LocalAddress {"127.0.0.1", "127.255.255.255"}),
                options);
            QVERIFY(stack != nullptr);
            stack->ConnectFirst();
            QVERIFY(stack->Manager().IsUsbConnected());
            LinkFacade& link = stack->Facade();
            link.SetLinkSettleMs(0);
            QVERIFY(link.OpenLink());
            QVERIFY(link.ReadAll());
            QCOMPARE(int(model.GetParam(epi_Musicvolume)), 33);
            QVERIFY(link.ReadWifiScanList());
            QCOMPARE(QString(link.WifiScanList()[1].data()), QString("Bar"));
            model.SetParamDeferred(epi_Musicvolume, 40);
            QVERIFY(link.Sender().FlushPending());
            QCOMPARE(int(GetParam(epi_Musicvolume, simulated.Box().State().working)), 40);
            QCOMPARE(link.WriteWifiSettings(WifiRequest {0, 1, "Venue", "secret12", {}, {}}), 1);
        } // the stack goes first, then the box saves its state
        boxsim::SimBox reloaded;
        QVERIFY(reloaded.LoadState(file));
        QCOMPARE(int(GetParam(epi_Musicvolume, reloaded.State().working)), 40);
        QCOMPARE(reloaded.State().wifi.name, std::string("Venue"));
        QCOMPARE(reloaded.State().currentNetwork, std::string("Venue"));
    }

    // Without a state file the box's Wi-Fi module sees networks to join, on none of them yet; a
    // state file's module is taken as it is.
    void aFreshBoxHasNetworksToJoin()
    {
        const SimulatedBox fresh("");
        QVERIFY(fresh.Box().State().scanList.size() >= 2);
        QCOMPARE(int(fresh.Box().State().wifiState), 0);

        QTemporaryDir folder;
        const std::string file = QString(folder.path() + "/box.state").toStdString();
        QVERIFY(boxsim::SimBox().SaveState(file)); // a module that sees nothing
        const SimulatedBox loaded(file);
        QVERIFY(loaded.LoadedFromFile());
        QVERIFY(loaded.Box().State().scanList.empty());
    }

    // The real program: with the option it attaches the simulated box and keeps its state file;
    // without it the box is never attached.
    void theProgramAttachesItOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("simulated");
        QTest::newRow("--simulated-box FILE") << true;
        QTest::newRow("plain start") << false;
    }
    void theProgramAttachesItOnlyWhenAsked()
    {
        QFETCH(bool, simulated);
        QTemporaryDir data;
        const QString state = data.path() + "/box.state"; // not there yet: the program writes it
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_CONFIG_HOME", data.path() + "/config");
        program.setProcessEnvironment(env);
        SingleInstance probe(QString::fromLatin1(AppContext::kInstanceMutexName));
        QStringList arguments {"-hide"};
        if (simulated)
            arguments << "--simulated-box" << state;
        program.start(VELVOX_EXECUTABLE, arguments);
        QVERIFY(program.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe.SocketPath()), 10000);
        const QString log = data.path() + "/NYVelvox/velvox.log";
        const auto logText = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        if (simulated)
            QTRY_VERIFY_WITH_TIMEOUT(logText().contains("a simulated box is attached on USB"), 10000);
        program.terminate();
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 10000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(logText().contains("simulated box"), simulated);
        QCOMPARE(QFile::exists(state), simulated);
        if (simulated) {
            boxsim::SimBox reloaded;
            QVERIFY(reloaded.LoadState(state.toStdString()));
        }
    }
};

QTEST_MAIN(TestSimulatedBox)
#include "test_simulated_box.moc"
