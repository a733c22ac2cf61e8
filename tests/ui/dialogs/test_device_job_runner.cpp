// The device job runner against the simulated box, over USB (in-process HID backend) and over Wi-Fi
// (TCP on 127.0.0.1): where a job runs, where and when its result arrives, the loading window, one
// job at a time, and what happens when the owner of a job — or the runner — goes while the job
// waits for a box that does not answer.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

#include "app/DeviceStack.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/WirelessLink.h"
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgLoadingWnd.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The program's device stack over one simulated box on USB and one on Wi-Fi, and a runner whose
// loading window sits over `window`.
struct Rig
{
    explicit Rig(bool wireless)
    {
        auto sim = std::make_unique<boxsim::SimHidBackend>();
        sim->AddDevice("sim://usb/box0", usbBox);
        DeviceStack::Options options;
        options.watchUdev = false;
        options.wireless.tcpPort = 0;
        options.wireless.announcePort = 0;
        stack = DeviceStack::Create(model, std::move(sim),
            std::make_unique<FixedLocalAddressProvider>(LocalAddress {"127.0.0.1", "127.255.255.255"}),
            options);
        started = stack != nullptr;
        if (!started)
            return;
        stack->Facade().SetLinkSettleMs(0);
        runner = new DeviceJobRunner(stack->Facade(), &window);
        runner->SetLoadingOwner(&window);
        if (wireless)
            started = ConnectWifiBox();
    }

    // The Wi-Fi box connects to the PC's server; every exchange goes over Wi-Fi from then on.
    bool ConnectWifiBox()
    {
        CTCPServerManager& server = stack->Wireless().Server();
        if (!server.StartServer())
            return false;
        boxsim::SimWifiModule::Options options;
        options.discover = false;
        options.host = "127.0.0.1";
        options.port = server.Port();
        options.retryDelayMs = 20;
        module = std::make_unique<boxsim::SimWifiModule>(wifiBox, options);
        if (!module->Start())
            return false;
        QDeadlineTimer deadline(10000);
        while (!server.IsDeviceConnected() && !deadline.hasExpired())
            QTest::qWait(5);
        stack->Facade().SetLinkKind(LinkKind::Wireless);
        return server.IsDeviceConnected();
    }

    LinkFacade& Facade() const { return stack->Facade(); }
    boxsim::SimBox& Box(bool wireless) { return wireless ? *wifiBox : *usbBox; }

    ParamModel model;
    std::shared_ptr<boxsim::SimBox> usbBox = std::make_shared<boxsim::SimBox>();
    std::shared_ptr<boxsim::SimBox> wifiBox = std::make_shared<boxsim::SimBox>();
    std::unique_ptr<DeviceStack> stack;
    QWidget window; // goes before the stack, and the runner with it
    DeviceJobRunner* runner = nullptr;
    std::unique_ptr<boxsim::SimWifiModule> module;
    bool started = false;
};

// The connect job of the main window: open the link, then read what the box holds.
LinkResult Connect(LinkFacade& link)
{
    LinkResult result = link.OpenLink();
    if (result)
        result = link.ReadAll();
    return result;
}

void AddLinkRows()
{
    QTest::addColumn<bool>("wireless");
    QTest::newRow("usb") << false;
    QTest::newRow("wifi") << true;
}

} // namespace

class TestDeviceJobRunner : public QObject
{
    Q_OBJECT
private slots:
    void theResultArrivesOnTheUiThread_data() { AddLinkRows(); }
    void theResultArrivesOnTheUiThread()
    {
        QFETCH(bool, wireless);
        Rig rig(wireless);
        QVERIFY(rig.started);
        rig.Box(wireless).Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Musicvolume, 33, s.working);
            StoreParam(epi_Musicvolume, 33, s.sing);
        });
        QWidget context;
        std::thread::id jobThread;
        std::optional<LinkResult> delivered;
        std::thread::id deliveryThread;
        bool loadingAtDelivery = true;
        QSignalSpy ended(rig.runner, &DeviceJobRunner::jobEnded);
        DeviceJobOptions options;
        options.loadingText = QStringLiteral("Loading,Please wait");

        const bool started = rig.runner->Run(
            &context,
            [&](LinkFacade& link) {
                jobThread = std::this_thread::get_id();
                return Connect(link);
            },
            [&](LinkResult result) {
                delivered = result;
                deliveryThread = std::this_thread::get_id();
                loadingAtDelivery = CDlgLoadingWnd::Current() != nullptr;
            },
            options);
        QVERIFY(started);
        if (wireless) {
            // On the worker, behind the loading window; Run has returned already.
            QVERIFY(rig.runner->IsOnWorker());
            QVERIFY(CDlgLoadingWnd::Current() != nullptr);
            QCOMPARE(CDlgLoadingWnd::Current()->Text(), options.loadingText);
            QVERIFY(CDlgLoadingWnd::Current()->isModal());
            QTRY_VERIFY_WITH_TIMEOUT(delivered.has_value(), 15000);
            QVERIFY(jobThread != std::this_thread::get_id());
        } else {
            // On the UI thread, done when Run returns, and nothing to wait behind.
            QVERIFY(delivered.has_value());
            QCOMPARE(jobThread, std::this_thread::get_id());
            QVERIFY(!rig.runner->IsOnWorker());
        }
        QCOMPARE(delivered->Status(), LinkStatus::Ok);
        QCOMPARE(deliveryThread, std::this_thread::get_id());
        QVERIFY(!loadingAtDelivery);
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QVERIFY(!rig.runner->IsBusy());
        QCOMPARE(ended.count(), 1);
        QVERIFY(rig.Facade().IsLinkOpen());
        QCOMPARE(int(rig.model.GetParam(epi_Musicvolume)), 33);
    }

    void aSecondJobIsRefusedWhileOneRuns_data() { AddLinkRows(); }
    void aSecondJobIsRefusedWhileOneRuns()
    {
        QFETCH(bool, wireless);
        Rig rig(wireless);
        QVERIFY(rig.started);
        boxsim::SimBox& box = rig.Box(wireless);
        box.AddFault({boxsim::FaultKind::StopAnswering, CMD_LINK});
        int secondRan = 0;
        auto second = [&] {
            return rig.runner->Run(
                nullptr,
                [&](LinkFacade&) {
                    ++secondRan;
                    return 0;
                },
                [&](int) { ++secondRan; });
        };
        std::optional<bool> refusedInside;
        int firstDelivered = 0;
        QVERIFY(rig.runner->Run(
            nullptr,
            [&](LinkFacade& link) {
                if (!wireless)
                    refusedInside = !second(); // USB: asked from inside the running job
                return link.OpenLink();
            },
            [&](LinkResult) { ++firstDelivered; }));
        if (wireless) {
            QTRY_VERIFY(box.CountRequests(CMD_LINK) >= 1); // the first job waits for the box
            QVERIFY(rig.runner->IsBusy());
            QVERIFY(!second());
            rig.runner->Cancel();
            QCOMPARE(firstDelivered, 0); // cancelled: nothing delivered
        } else {
            QVERIFY(refusedInside.value_or(false));
            QCOMPARE(firstDelivered, 1);
        }
        QCOMPARE(secondRan, 0);
        QVERIFY(!rig.runner->IsBusy());
        // Free again: the next job runs.
        box.ClearFaults();
        box.ResumeAnswering();
        std::optional<LinkResult> next;
        QVERIFY(rig.runner->Run(nullptr, Connect, [&](LinkResult result) { next = result; }));
        QTRY_VERIFY_WITH_TIMEOUT(next.has_value(), 15000);
        QCOMPARE(next->Status(), LinkStatus::Ok);
    }

    void theOwnerGoneWhileTheJobRunsGetsNothing_data() { AddLinkRows(); }
    void theOwnerGoneWhileTheJobRunsGetsNothing()
    {
        QFETCH(bool, wireless);
        Rig rig(wireless);
        QVERIFY(rig.started);
        boxsim::SimBox& box = rig.Box(wireless);
        auto* owner = new QWidget;
        QPointer<QWidget> ownerAlive(owner);
        auto jobStatus = std::make_shared<std::atomic<int>>(-1);
        int delivered = 0;
        if (wireless)
            box.AddFault({boxsim::FaultKind::StopAnswering, CMD_LINK}); // a box that keeps the job waiting
        QVERIFY(rig.runner->Run(
            owner,
            [jobStatus, wireless, owner](LinkFacade& link) {
                if (!wireless)
                    delete owner; // on the UI thread only the job itself can take the owner away
                const LinkResult result = link.OpenLink();
                jobStatus->store(static_cast<int>(result.Status()));
                return result;
            },
            [&](LinkResult) { ++delivered; }));
        if (wireless) {
            QTRY_VERIFY(box.CountRequests(CMD_LINK) >= 1);
            QVERIFY(CDlgLoadingWnd::Current() != nullptr);
            delete owner; // the dialog is closed while the box keeps it waiting
            // The request was cancelled and the worker joined before the delete returned.
            QCOMPARE(jobStatus->load(), static_cast<int>(LinkStatus::Cancelled));
            QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        }
        QVERIFY(ownerAlive.isNull());
        QVERIFY(!rig.runner->IsBusy());
        QVERIFY(!rig.runner->IsOnWorker());

        // A later job's result comes after anything the first one could still have queued.
        box.ClearFaults();
        box.ResumeAnswering();
        QWidget next;
        std::optional<LinkResult> nextResult;
        QVERIFY(rig.runner->Run(&next, Connect, [&](LinkResult result) { nextResult = result; }));
        QTRY_VERIFY_WITH_TIMEOUT(nextResult.has_value(), 15000);
        QCOMPARE(nextResult->Status(), LinkStatus::Ok);
        QCOMPARE(delivered, 0);
    }

    void theRunnerGoneWhileAWirelessJobRunsCancelsIt()
    {
        Rig rig(true);
        QVERIFY(rig.started);
        rig.wifiBox->AddFault({boxsim::FaultKind::StopAnswering, CMD_LINK});
        QObject owner;
        auto jobStatus = std::make_shared<std::atomic<int>>(-1);
        bool delivered = false;
        QVERIFY(rig.runner->Run(
            &owner,
            [jobStatus](LinkFacade& link) {
                const LinkResult result = link.OpenLink();
                jobStatus->store(static_cast<int>(result.Status()));
                return result;
            },
            [&](LinkResult) { delivered = true; }));
        QTRY_VERIFY(rig.wifiBox->CountRequests(CMD_LINK) >= 1);
        // The loading window sits over the runner's window when the owner is no widget.
        QVERIFY(CDlgLoadingWnd::Current() != nullptr);
        QCOMPARE(CDlgLoadingWnd::Current()->parentWidget(), &rig.window);
        delete rig.runner;
        rig.runner = nullptr;
        QCOMPARE(jobStatus->load(), static_cast<int>(LinkStatus::Cancelled));
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }

    // A window that loads behind its own panel runs its USB job on a worker: Run returns at once,
    // the UI thread stays free, the result comes back on it.
    void aBackgroundJobOnUsbRunsOffTheUiThread()
    {
        Rig rig(false);
        QVERIFY(rig.started);
        rig.usbBox->AddFault({boxsim::FaultKind::DelayReply, CMD_LINK, 1, 1, 200});
        QWidget context;
        DeviceJobOptions options;
        options.showLoading = false;
        options.backgroundOnUsb = true;
        std::atomic<bool> jobThreadIsUi {true};
        std::optional<LinkResult> delivered;
        std::thread::id deliveryThread;
        QVERIFY(rig.runner->Run(
            &context,
            [&](LinkFacade& link) {
                jobThreadIsUi = QThread::currentThread() == qApp->thread();
                return Connect(link);
            },
            [&](LinkResult result) {
                delivered = result;
                deliveryThread = std::this_thread::get_id();
            },
            options));
        QVERIFY(!delivered.has_value()); // Run returned before the box answered
        QVERIFY(rig.runner->IsBusy());
        QVERIFY(rig.runner->IsOnWorker());
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.has_value(), 15000);
        QCOMPARE(delivered->Status(), LinkStatus::Ok);
        QVERIFY(!jobThreadIsUi.load());
        QCOMPARE(deliveryThread, std::this_thread::get_id());
        QVERIFY(!rig.runner->IsBusy());
        QCOMPARE(int(rig.model.GetParam(epi_Musicvolume)),
            int(GetParam(epi_Musicvolume, rig.usbBox->State().working)));
    }

    // The owner goes while its USB job waits for a slow box: the job's exchange is cancelled at once
    // (not the 5 x 10 s the box could take), nothing is delivered, and the parameter sender's next
    // write goes through on the same link.
    void aBackgroundUsbJobWhoseOwnerGoesIsCancelled()
    {
        Rig rig(false);
        QVERIFY(rig.started);
        QVERIFY(rig.Facade().OpenLink());
        rig.usbBox->AddFault({boxsim::FaultKind::DelayReply, CMD_WIFI_SCAN, 1, boxsim::kAlways, 20000});
        auto* owner = new QWidget;
        auto jobStatus = std::make_shared<std::atomic<int>>(-1);
        int delivered = 0;
        DeviceJobOptions options;
        options.showLoading = false;
        options.backgroundOnUsb = true;
        QVERIFY(rig.runner->Run(
            owner,
            [jobStatus](LinkFacade& link) {
                const LinkResult result = link.ReadWifiScanList();
                jobStatus->store(static_cast<int>(result.Status()));
                return result;
            },
            [&](LinkResult) { ++delivered; }, options));
        QTRY_VERIFY(rig.usbBox->CountRequests(CMD_WIFI_SCAN) == 1);
        delete owner; // the dialog is closed while the box keeps its scan waiting
        QCOMPARE(jobStatus->load(), static_cast<int>(LinkStatus::Cancelled));
        QVERIFY(!rig.runner->IsBusy());
        QVERIFY(!rig.runner->IsOnWorker());
        rig.model.SetParamDeferred(epi_Musicvolume, 21);
        QVERIFY(rig.Facade().Sender().FlushPending());
        QCOMPARE(int(GetParam(epi_Musicvolume, rig.usbBox->State().working)), 21);
        QCoreApplication::processEvents();
        QCOMPARE(delivered, 0);
        QCOMPARE(rig.usbBox->CountRequests(CMD_WIFI_SCAN), 1);
    }

    void aWindowWithItsOwnLoadingPanelGetsNoLoadingWindow()
    {
        Rig rig(true);
        QVERIFY(rig.started);
        DeviceJobOptions options;
        options.showLoading = false;
        std::optional<LinkResult> delivered;
        QVERIFY(rig.runner->Run(
            nullptr, Connect, [&](LinkResult result) { delivered = result; }, options));
        QVERIFY(rig.runner->IsOnWorker());
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(delivered.has_value(), 15000);
        QCOMPARE(delivered->Status(), LinkStatus::Ok);
    }
};

QTEST_MAIN(TestDeviceJobRunner)
#include "test_device_job_runner.moc"
