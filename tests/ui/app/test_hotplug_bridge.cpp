// The hot-plug bridge: events of the box reach deviceChanged() on the bridge's thread, in order,
// whichever thread delivers them; other devices are dropped; the monitor under it stops promptly.
#include "app/HotplugBridge.h"

#include <QTest>
#include <QThread>

#include <thread>
#include <vector>

namespace {

// One deviceChanged emission as heard, together with the thread its receiver ran on.
struct Received
{
    int event;
    QString path;
    quint16 vid;
    quint16 pid;
    QThread* thread;
};

// The box's ids come from CDeviceManager, so the rows follow any change to them.
constexpr uint16_t kVid = CDeviceManager::kVendorId;
constexpr uint16_t kPid = CDeviceManager::kProductId;

} // namespace

class TestHotplugBridge : public QObject
{
    Q_OBJECT
private slots:
    // Rule from the rows: an arrival is wanted only when both ids match the box. A removal is
    // wanted when both ids match or both are zero, as for an unknown node. Any other pair is
    // dropped.
    void wantedEvents_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("wanted");
        const int arrival = static_cast<int>(DeviceEvent::Arrival);
        const int removal = static_cast<int>(DeviceEvent::RemoveComplete);
        QTest::newRow("box arrives") << arrival << int {kVid} << int {kPid} << true;
        QTest::newRow("other product arrives") << arrival << int {kVid} << 0x0017 << false;
        QTest::newRow("other vendor arrives") << arrival << 0x046D << int {kPid} << false;
        QTest::newRow("unknown ids arrive") << arrival << 0 << 0 << false;
        QTest::newRow("box leaves") << removal << int {kVid} << int {kPid} << true;
        QTest::newRow("unknown node leaves") << removal << 0 << 0 << true;
        QTest::newRow("other device leaves") << removal << 0x046D << 0xC52B << false;
        QTest::newRow("other product leaves") << removal << int {kVid} << 0x0017 << false;
    }

    void wantedEvents()
    {
        QFETCH(int, event);
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(bool, wanted);
        // IsWanted is static, so it is checked without a bridge.
        QCOMPARE(HotplugBridge::IsWanted(
                     static_cast<DeviceEvent>(event), static_cast<uint16_t>(vid), static_cast<uint16_t>(pid)),
            wanted);
    }

    // Five deliveries from a plain thread; two carry foreign ids, so three should arrive.
    void eventsFromTheMonitorThreadArriveOnTheUiThreadInOrder()
    {
        HotplugBridge bridge;
        std::vector<Received> received;
        connect(&bridge, &HotplugBridge::deviceChanged, this,
            [&](int event, const QString& path, quint16 vid, quint16 pid) {
                received.push_back({event, path, vid, pid, QThread::currentThread()});
            });
        std::thread monitor([&] {
            bridge.Deliver(DeviceEvent::Arrival, "/dev/hidraw5", 0x046D, 0xC52B); // dropped
            bridge.Deliver(DeviceEvent::Arrival, "/dev/hidraw3", kVid, kPid);
            bridge.Deliver(DeviceEvent::RemoveComplete, "/dev/hidraw5", 0x046D, 0xC52B); // dropped
            bridge.Deliver(DeviceEvent::RemoveComplete, "/dev/hidraw3", kVid, kPid);
            // Kept: a removal with ids 0, 0 counts as an unknown node.
            bridge.Deliver(DeviceEvent::RemoveComplete, "/dev/hidraw9", 0, 0);
        });
        // Joined first so all five deliveries are made; QTRY then turns the event loop that
        // delivers the queued signals.
        monitor.join();
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), size_t {3}, 5000);
        QCOMPARE(received[0].event, static_cast<int>(DeviceEvent::Arrival));
        QCOMPARE(received[0].path, QStringLiteral("/dev/hidraw3"));
        QCOMPARE(received[0].vid, quint16 {kVid});
        QCOMPARE(received[0].pid, quint16 {kPid});
        QCOMPARE(received[1].event, static_cast<int>(DeviceEvent::RemoveComplete));
        QCOMPARE(received[1].path, QStringLiteral("/dev/hidraw3"));
        QCOMPARE(received[2].event, static_cast<int>(DeviceEvent::RemoveComplete));
        QCOMPARE(received[2].path, QStringLiteral("/dev/hidraw9"));
        QCOMPARE(received[2].vid, quint16 {0});
        // Every receiver ran on the test thread, where the bridge lives, and not on the monitor
        // thread.
        for (const Received& r : received)
            QCOMPARE(r.thread, QThread::currentThread());
    }

    void deliveryOnTheUiThreadIsQueuedToo()
    {
        HotplugBridge bridge;
        int seen = 0;
        connect(&bridge, &HotplugBridge::deviceChanged, this, [&] { ++seen; });
        bridge.Deliver(DeviceEvent::Arrival, "/dev/hidraw3", kVid, kPid);
        // Even from the bridge's own thread, Deliver does not call the receivers before the event
        // loop runs.
        QCOMPARE(seen, 0);
        QTRY_COMPARE_WITH_TIMEOUT(seen, 1, 5000);
    }

    void destroyingTheBridgeDropsEventsStillQueued()
    {
        int seen = 0;
        {
            HotplugBridge bridge;
            connect(&bridge, &HotplugBridge::deviceChanged, this, [&] { ++seen; });
            bridge.Deliver(DeviceEvent::Arrival, "/dev/hidraw3", kVid, kPid);
        }
        // Posted events are flushed after the bridge is gone; the queued arrival must not reach
        // the lambda.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(seen, 0);
    }

    void startAndStopWithOrWithoutUdev()
    {
        // Udev may or may not be reachable here: either way Stop() and destruction return.
        HotplugBridge bridge;
        // Start may fail when udev is unreachable, so IsRunning is only required to agree with its
        // result.
        const bool started = bridge.Start();
        QCOMPARE(bridge.IsRunning(), started);
        bridge.Stop();
        QVERIFY(!bridge.IsRunning());
        // Left running on purpose: the destructor must stop the monitor and return, or the test
        // hangs.
        HotplugBridge running;
        running.Start();
    }
};

QTEST_GUILESS_MAIN(TestHotplugBridge)
#include "test_hotplug_bridge.moc"
