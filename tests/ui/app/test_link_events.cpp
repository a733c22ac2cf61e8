// The link's messages as typed signals: each message number comes out as its signal, on the UI
// thread, whichever thread posted or sent it; a send returns after the receivers ran; a closed
// LinkEvents says nothing more. And the link facade's own messages reach the signals, the
// disconnect notification's UPDATE_ALL before the notification returns.
#include "common/Link/LinkFacade.h"
#include "model/ParamModel.h"
#include "ui/shell/LinkEvents.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

// Every signal of LinkEvents as one line: its name and its argument.
class Recorder : public QObject
{
public:
    explicit Recorder(LinkEvents& events)
    {
        auto note = [this](const QString& what) {
            heard << what;
            onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        };
        connect(&events, &LinkEvents::linkStateChanged, this,
            [note](bool open) { note(QStringLiteral("linkStateChanged(%1)").arg(open)); });
        connect(&events, &LinkEvents::usbStateClosed, this, [note] { note("usbStateClosed"); });
        connect(&events, &LinkEvents::versionMismatch, this, [note] { note("versionMismatch"); });
        connect(&events, &LinkEvents::wirelessAccepted, this, [note] { note("wirelessAccepted"); });
        connect(&events, &LinkEvents::eqDisplayChanged, this, [note] { note("eqDisplayChanged"); });
        connect(&events, &LinkEvents::blockChanged, this, [note](LinkEvents::BlockUpdate what) {
            note(QStringLiteral("blockChanged(%1)").arg(static_cast<int>(what)));
        });
    }
    QStringList heard;
    bool onUiThread = true;
};

} // namespace

class TestLinkEvents : public QObject
{
    Q_OBJECT
private slots:
    void eachMessageBecomesItsSignal_data()
    {
        QTest::addColumn<uint>("msg");
        QTest::addColumn<qulonglong>("wParam");
        QTest::addColumn<qlonglong>("lParam");
        QTest::addColumn<QString>("signal"); // empty: none
        QTest::newRow("link state open") << uint(UM_LINK_STATE) << 0ull << 1ll << "linkStateChanged(1)";
        QTest::newRow("link state closed") << uint(UM_LINK_STATE) << 0ull << 0ll << "linkStateChanged(0)";
        QTest::newRow("link state other") << uint(UM_LINK_STATE) << 0ull << 2ll << "linkStateChanged(0)";
        QTest::newRow("usb state") << uint(UM_USB_STATE) << 0ull << 0ll << "usbStateClosed";
        QTest::newRow("version") << uint(UM_VERSION_MISMATCH) << 0ull << 0ll << "versionMismatch";
        QTest::newRow("accepted") << uint(UM_WIRELESS_ACCEPTED) << 0ull << 0ll << "wirelessAccepted";
        QTest::newRow("update all") << uint(UM_UI_UPDATE) << qulonglong(UPDATE_ALL) << 2ll
                                    << "blockChanged(0)";
        QTest::newRow("update eq curve")
            << uint(UM_UI_UPDATE) << qulonglong(UPDATE_EQ_CURVE) << 0ll << "blockChanged(1)";
        QTest::newRow("update spdif")
            << uint(UM_UI_UPDATE) << qulonglong(UPDATE_SPDIF) << 0ll << "blockChanged(2)";
        QTest::newRow("update, unknown part") << uint(UM_UI_UPDATE) << 1ull << 0ll << "";
        QTest::newRow("eq display") << uint(UM_EQ_DISPLAY) << 0ull << 0ll << "eqDisplayChanged";
        QTest::newRow("reserved") << uint(UM_RESERVED) << 0ull << 0ll << "";
        QTest::newRow("a worker's result") << uint(UM_WIRELESS_RESULT) << 1ull << 0ll << "";
    }
    void eachMessageBecomesItsSignal()
    {
        QFETCH(uint, msg);
        QFETCH(qulonglong, wParam);
        QFETCH(qlonglong, lParam);
        QFETCH(QString, signal);
        const QStringList expected = signal.isEmpty() ? QStringList() : QStringList {signal};
        LinkEvents events;
        Recorder recorder(events);

        // Posted from another thread: heard on the UI thread once the loop turns.
        std::thread([&] { events.Post(msg, wParam, lParam); }).join();
        QVERIFY(recorder.heard.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(recorder.heard, expected);

        // Sent on the UI thread: heard before Send returns.
        recorder.heard.clear();
        QCOMPARE(events.Send(msg, wParam, lParam), intptr_t(0));
        QCOMPARE(recorder.heard, expected);
        QVERIFY(recorder.onUiThread);
    }

    void aSendFromAnotherThreadReturnsAfterTheReceiversRan()
    {
        LinkEvents events;
        Recorder recorder(events);
        std::atomic<bool> returned = false;
        std::atomic<int> heardWhenReturned = -1;
        std::thread sender([&] {
            events.Send(UM_UI_UPDATE, UPDATE_ALL, 2);
            heardWhenReturned = static_cast<int>(recorder.heard.size());
            returned = true;
        });
        QTRY_VERIFY(returned.load());
        sender.join();
        QCOMPARE(heardWhenReturned.load(), 1);
        QCOMPARE(recorder.heard, QStringList {"blockChanged(0)"});
        QVERIFY(recorder.onUiThread);
    }

    void afterCloseNothingIsHeardAndNobodyWaits()
    {
        LinkEvents events;
        Recorder recorder(events);
        events.Post(UM_LINK_STATE, 0, 1); // queued, not yet delivered
        events.Close();
        // A sender on another thread does not wait for a closed window.
        std::thread([&] { QCOMPARE(events.Send(UM_USB_STATE, 0, 0), intptr_t(0)); }).join();
        events.Post(UM_VERSION_MISMATCH, 0, 0);
        QCOMPARE(events.Send(UM_WIRELESS_ACCEPTED, 0, 0), intptr_t(0));
        QCoreApplication::processEvents();
        QVERIFY(recorder.heard.isEmpty());
    }

    void theFacadesMessagesArriveAsSignals()
    {
        ParamModel model;
        LinkFacade facade(model);
        LinkEvents events;
        facade.SetWindowSink(&events);
        Recorder recorder(events);

        // The disconnect notification runs on the UI thread and sends: the window has refreshed
        // before it returns.
        facade.OnUsbDeviceGone();
        QCOMPARE(recorder.heard, QStringList {"blockChanged(0)"});

        // The io thread's news arrive on the UI thread, in order.
        recorder.heard.clear();
        std::thread io([&] {
            facade.OnWirelessAccepted();
            facade.OnWirelessClosedByBox();
        });
        io.join();
        QTRY_COMPARE(recorder.heard, (QStringList {"wirelessAccepted", "linkStateChanged(0)"}));
        QVERIFY(recorder.onUiThread);
        facade.SetWindowSink(nullptr);
    }
};

QTEST_MAIN(TestLinkEvents)
#include "test_link_events.moc"
