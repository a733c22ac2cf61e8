// The main window end to end: tab strip and its settings, the connection buttons and indicators
// against the simulated box over USB (in-process backend) and over Wi-Fi (TCP and UDP on
// 127.0.0.1), the volume bar reaching the box, the version check, removal, the close path,
// language and skin.

#include "WindowRig.h"

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "app/HotplugBridge.h"
#include "app/ResumeWatcher.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/PageBindings.h"
#include "model/ParamCatalogue.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SEdit2.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <set>
#include <thread>
#include <vector>

using namespace windowrig;

// Drives the whole main window through a Rig from WindowRig.h, which starts the app on a settings
// folder with simulated boxes and then checks what a user would see and what the box received.
// Each test builds its own Rig, optionally with a config text, a folder, a box count or a Wi-Fi
// box. It calls Show, then acts through buttons, key and mouse events, commands or direct slot
// calls. Results that arrive through events or worker jobs are awaited with QTRY. Box contents are
// set with Edit before Show and read back from the simulator's State and request records, and
// ModalWatcher collects the message boxes, tips, loading window and help titles raised while it
// lives.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a settings text, the tab ids expected from left to right, and the page id
    // that must be shown.
    void tabStripFromSettings_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("page");
        QTest::newRow("no settings file") << QByteArray() << QList<int> {0, 1, 2, 3, 4, 5, 6} << 0;
        // Ids 0 and 1 both ask for position 1 and the expected order is {1, 0, ...}; with no
        // TabSel section the first position is selected, and it holds id 1, so page 1 is shown.
        QTest::newRow("two tabs share a position")
            << QByteArray("[TabOrder]\n0 = 1\n1 = 1\n") << QList<int> {1, 0, 2, 3, 4, 5, 6} << 1;
        // TabSel's index is a position, not an id: in the reversed order {6, 5, 4, ...} position 2
        // holds id 4, so page 4 is expected.
        QTest::newRow("reversed, third selected")
            << QByteArray("[TabSel]\nindex = 2\n[TabOrder]\n0=6\n1=5\n2=4\n3=3\n4=2\n5=1\n6=0\n")
            << QList<int> {6, 5, 4, 3, 2, 1, 0} << 4;
    }
    // Checks the tab order, that the controller, the tab strip and the page stack agree on the
    // page, and that names with no TabName section stay the defaults.
    void tabStripFromSettings()
    {
        QFETCH(QByteArray, config);
        QFETCH(QList<int>, order);
        QFETCH(int, page);
        Rig rig({.config = config.isEmpty() ? QByteArray() : config});
        QVERIFY(rig.started);
        QVERIFY(rig.Show());
        // TabIds lists page ids by strip position; it is copied into a QList to compare with the
        // data column.
        const std::vector<int> ids = rig.TabIds();
        QCOMPARE(QList<int>(ids.begin(), ids.end()), order);
        QCOMPARE(rig.Tabs().CurrentPage(), page);
        // The stack's index is the page id, so the stack must show the same page the controller
        // reports.
        QCOMPARE(rig.Window()->Pages()->currentIndex(), page);
        // TabName keeps the untranslated default, while the strip shows it translated, as the next
        // check shows.
        for (int id = 0; id < kPageCount; ++id)
            QCOMPARE(rig.Tabs().TabName(id), QString::fromUtf8(PageAt(id).defaultTabName));
        // Position 0 shows the translated default of whichever id sits first, for example id 6 in
        // the reversed row.
        QCOMPARE(rig.Tabs().Strip()->GetTab(0)->GetText(), Translated(PageAt(order[0]).defaultTabName));
        // Without a settings file the first strip position is the selected one.
        if (config.isEmpty())
            QCOMPARE(rig.Tabs().Strip()->GetCurSel(), 0);
    }

    // A TabName key with an empty value counts as no name, while a filled one replaces the
    // default.
    void emptiedTabNameFallsBackToTheDefault()
    {
        Rig rig({.config = "[TabName]\n0 =\n3 = Stage\n"});
        QVERIFY(rig.Show());
        // Id 0's stored name is empty, so its default comes back.
        QCOMPARE(rig.Tabs().TabName(0), QString("Music"));
        QCOMPARE(rig.Tabs().TabName(3), QString("Stage"));
        // A custom name is shown on the strip as stored, without translation.
        QCOMPARE(rig.Tabs().Strip()->GetTab(3)->GetText(), QString("Stage"));
    }

    // Renames through the double-click editor, leaves through the exit command, then starts a
    // second rig on the same folder to read the names back.
    void renamePersistsAndAnEmptiedNameReverts()
    {
        // The folder outlives the inner block, so the first rig is destroyed before the second one
        // reads its settings.
        QTemporaryDir folder;
        {
            Rig rig({.folder = folder.path()});
            QVERIFY(rig.Show());
            // The rename helper waits for the editor's focus, and focus needs an active window.
            QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
            SEdit2* edit = rig.Tabs().RenameEditor();
            // Each rename double-clicks the tab at a position, types into the one shared editor
            // and presses Return; the editor must be hidden again before the next rename starts.
            auto rename = [&](int position, const QString& text) {
                QTest::mouseDClick(rig.Tabs().Strip()->GetTab(position), Qt::LeftButton);
                QVERIFY(edit->isVisible());
                QTRY_VERIFY(edit->hasFocus());
                edit->setText(text);
                QTest::keyClick(edit, Qt::Key_Return); // commits by leaving the editor
                QTRY_VERIFY(!edit->isVisible());
            };
            rename(1, "Vocals");
            QCOMPARE(rig.Tabs().TabName(1), QString("Vocals"));
            QCOMPARE(rig.Tabs().Strip()->GetTab(1)->GetText(), QString("Vocals"));
            rename(2, "Temp");
            // An empty text puts position 2 back to its default "Effect" instead of keeping
            // "Temp".
            rename(2, "");
            QCOMPARE(rig.Tabs().TabName(2), QString("Effect"));
            // The exit command runs the close path, which writes the tab names into the folder's
            // settings.
            rig.Window()->Commands().Execute(vlxshell::CmdExit);
        }
        // A fresh run on the same folder: the rename is kept and the emptied name stays at the
        // default.
        Rig again({.folder = folder.path()});
        QVERIFY(again.Show());
        QCOMPARE(again.Tabs().TabName(1), QString("Vocals"));
        QCOMPARE(again.Tabs().TabName(2), QString("Effect"));
    }

    void connectOverUsbTurnsTheIndicatorsOn()
    {
        Rig rig;
        // Both the working and the sing block get 33, so slider 0 must show 33 whichever block the
        // window reads on connect.
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Musicvolume, 33, s.working);
            StoreParam(epi_Musicvolume, 33, s.sing);
        });
        QVERIFY(rig.Show());
        QVERIFY(!rig.Modes().UsbButton()->isChecked());
        QVERIFY(!rig.Modes().ConnectState()->isChecked());
        Press(rig.Modes().UsbButton());
        // The Wi-Fi button must stay off while USB is linked.
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        QVERIFY(!rig.Modes().WirelessButton()->isChecked());
        // Row 0 is the music row; the values read from the box on connect fill both the slider and
        // its value label.
        QCOMPARE(rig.Volumes().Slider(0)->GetValue(), 33);
        QCOMPARE(rig.Volumes().ValueText(0)->text(), QString("33"));

        // Pressing it again closes the link.
        Press(rig.Modes().UsbButton());
        // The second press closes the link, and the facade, the button and the indicator all turn
        // off.
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(!rig.Modes().UsbButton()->isChecked());
        QVERIFY(!rig.Modes().ConnectState()->isChecked());
    }

    void anotherVersionShowsOneMessageAndLeavesTheLinkClosed()
    {
        Rig rig;
        // The box reports a different protocol version, 14 here, which the window must refuse.
        rig.Box().Edit([](boxsim::SimBoxState& s) { s.protocolVersion = 14; });
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        QTest::mouseClick(rig.Modes().UsbButton(), Qt::LeftButton);
        // After the first message box arrives, two rounds of events give a queued second one the
        // chance to appear; the count must stay at one.
        QTRY_COMPARE(watcher.messages.size(), size_t(1));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(watcher.messages.size(), size_t(1));
        QCOMPARE(watcher.messages[0],
            Translated("Connect Fail,Device version does not match the current software version"));
        // A failed version check leaves the link closed and both indicators off.
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(!rig.Modes().UsbButton()->isChecked());
        QVERIFY(!rig.Modes().ConnectState()->isChecked());
    }

    void removingTheConnectedBoxDisconnects()
    {
        Rig rig;
        QVERIFY(rig.Show());
        Press(rig.Modes().UsbButton());
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        // Removes the linked box through the simulated backend, as unplugging would.
        QVERIFY(rig.backend->RemoveDevice(kBoxPath));
        // The removal is delivered through events, hence the QTRY wait.
        QTRY_VERIFY(!rig.Modes().UsbButton()->isChecked());
        QVERIFY(!rig.Modes().ConnectState()->isChecked());
        QVERIFY(!rig.Facade().IsLinkOpen());
        // Unlike the wake-up case below, the manager also lets go of the device itself.
        QVERIFY(!rig.Manager().IsUsbConnected());
    }

    void removingAnotherBoxKeepsTheLink()
    {
        Rig rig({.boxCount = 2});
        QVERIFY(rig.Show());
        Press(rig.Modes().UsbButton());
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        // The spy shows the removal reached the window; without waiting on it the checks below
        // could pass before the event was handled.
        QSignalSpy delivered(&rig.stack->Hotplug(), &HotplugBridge::deviceChanged);
        QVERIFY(rig.backend->RemoveDevice("sim://usb/box1"));
        QVERIFY(delivered.wait(5000));
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        // The manager still holds kBoxPath.
        QCOMPARE(rig.Manager().CurrentPath(), kBoxPath);
    }

    // Rows give the ids of a plugged device and whether the manager should open it; only one
    // vendor and product pair matches.
    void pluggingInOpensOnlyTheBox_data()
    {
        QTest::addColumn<int>("vendorId");
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("opened");
        QTest::newRow("the box") << 0x2B53 << 0x0016 << true;
        QTest::newRow("another product of the vendor") << 0x2B53 << 0x0017 << false;
        QTest::newRow("another vendor") << 0x046D << 0x0016 << false;
    }
    void pluggingInOpensOnlyTheBox()
    {
        QFETCH(int, vendorId);
        QFETCH(int, productId);
        QFETCH(bool, opened);
        // No box at start, so nothing is open until a device is added.
        Rig rig({.boxCount = 0});
        QVERIFY(rig.Show());
        QVERIFY(!rig.Manager().IsUsbConnected());
        boxsim::SimDeviceOptions device;
        device.vendorId = static_cast<uint16_t>(vendorId);
        device.productId = static_cast<uint16_t>(productId);
        // The options carry the row's ids; the SimBox behind them is otherwise default.
        rig.backend->AddDevice("sim://usb/plugged", std::make_shared<boxsim::SimBox>(), device);
        // A box plugged in after it is opened only when the first one was not.
        rig.backend->AddDevice("sim://usb/later", std::make_shared<boxsim::SimBox>());
        // Either way one path becomes current: the plugged device when its ids match, otherwise
        // the later box.
        const std::string expected = opened ? "sim://usb/plugged" : "sim://usb/later";
        QTRY_COMPARE_WITH_TIMEOUT(rig.Manager().CurrentPath(), expected, 5000);
        QVERIFY(rig.Manager().IsUsbConnected());
        // The plugged device holds one open handle when accepted and none when rejected.
        QCOMPARE(rig.backend->OpenHandles("sim://usb/plugged"), opened ? 1 : 0);
        // Opened, not linked: the user picks "USB".
        QVERIFY(!rig.Modes().UsbButton()->isChecked());
        // Pressing USB links to whichever box the manager opened.
        Press(rig.Modes().UsbButton());
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
    }

    void wakingUpOpensTheBoxAgain()
    {
        Rig rig;
        QVERIFY(rig.Show());
        Press(rig.Modes().UsbButton());
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        // Sleep notice (true): the link is still up afterwards.
        rig.stack->Resume().OnPrepareForSleep(true);
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        // Wake notice (false): the link drops, but the device is opened again.
        rig.stack->Resume().OnPrepareForSleep(false);
        QTRY_VERIFY(!rig.Modes().UsbButton()->isChecked());
        QVERIFY(!rig.Modes().ConnectState()->isChecked());
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(rig.Manager().IsUsbConnected());
        // One handle on kBoxPath: the device is open but not linked, so USB can be pressed again.
        QCOMPARE(rig.backend->OpenHandles(kBoxPath), 1);
        Press(rig.Modes().UsbButton());
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
    }

    void wirelessConnectsThroughTheAnnouncement()
    {
        Rig rig({.wireless = true});
        // Mic volume 21 on the Wi-Fi box must reach slider 1 once linked.
        rig.wifiBox->Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Micvolume, 21, s.working);
            StoreParam(epi_Micvolume, 21, s.sing);
        });
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.Modes().WirelessButton());
        // Pressing Wireless first shows the scanning text and starts its timer.
        QVERIFY(rig.Window()->ScanningText()->isVisible());
        QVERIFY(rig.Window()->IsTimerActive(TIMER_SCANNING));
        // Waits up to 15 seconds for exactly one success tip, since this connect goes over the
        // network on 127.0.0.1.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.tips.count(Translated("Connect Success")) == 1, 15000);
        // Only checked when a tip window exists at that moment.
        if (CTipWnd* tip = CTipWnd::Instance()) { // the bubble leaves the caption buttons free
            const QWidget& caption = rig.Window()->Caption();
            const QRect captionOnScreen(caption.mapToGlobal(QPoint(0, 0)), caption.size());
            QVERIFY(!tip->frameGeometry().intersects(captionOnScreen));
        }
        // The loading window was shown during the connect and is closed afterwards.
        QVERIFY(watcher.loadingSeen);
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QVERIFY(!rig.Window()->ScanningText()->isVisible());
        QVERIFY(Connected(rig, rig.Modes().WirelessButton()));
        QVERIFY(!rig.Modes().UsbButton()->isChecked());
        QCOMPARE(rig.Volumes().Slider(1)->GetValue(), 21);
        // The connect job has finished, so no job is left busy.
        QVERIFY(!rig.Window()->Services().jobs.IsBusy());
        // A successful connect raises no message box.
        QVERIFY(watcher.messages.empty());
    }

    void switchingBetweenWirelessAndUsb()
    {
        Rig rig({.wireless = true});
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.Modes().WirelessButton());
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, rig.Modes().WirelessButton()), 15000);

        // "USB" while connected over Wi-Fi: the wireless link is left first.
        Press(rig.Modes().UsbButton());
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        QVERIFY(!rig.Modes().WirelessButton()->isChecked());
        // The facade's session is now USB, and the USB box sees its link open.
        QVERIFY(rig.Facade().Session().Kind() == LinkKind::Usb);
        QVERIFY(rig.Box().State().linkOpen);
    }

    void wirelessWhileTheServerHoldsABoxConnectsAtOnce()
    {
        Rig rig({.wireless = true});
        QVERIFY(rig.Show());
        // A very long settle delay lets the server accept the box without the window starting a
        // connect.
        rig.Window()->Connection().SetAcceptSettleMs(600000); // the box arrives, nobody connects yet
        ModalWatcher watcher;
        Press(rig.Modes().WirelessButton());
        // The box reaches the server, scanning stops, and no loading window appears.
        QTRY_VERIFY_WITH_TIMEOUT(rig.Wireless().Server().IsDeviceConnected(), 15000);
        QTRY_VERIFY(!rig.Window()->ScanningText()->isVisible());
        QVERIFY(!watcher.loadingSeen);

        // A second press finds the server already holding the box and connects at once: no
        // scanning text or timer, only the loading window and one success tip.
        Press(rig.Modes().WirelessButton());
        QVERIFY(!rig.Window()->ScanningText()->isVisible());
        QVERIFY(!rig.Window()->IsTimerActive(TIMER_SCANNING));
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, rig.Modes().WirelessButton()), 15000);
        QVERIFY(watcher.loadingSeen);
        QVERIFY(watcher.tips.count(Translated("Connect Success")) == 1);
    }

    void aWirelessBoxBackWhileLinkedIsToldTheLinkIsOpen()
    {
        Rig rig({.wireless = true});
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.Modes().WirelessButton());
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, rig.Modes().WirelessButton()), 15000);
        // Counts CMD_LINK requests so far, to show exactly one more arrives.
        const int before = rig.wifiBox->CountRequests(CMD_LINK);
        // Reset, so a connect task started by the repeated accept would be noticed.
        watcher.loadingSeen = false;
        // Called directly on the test thread in place of the server's callback.
        rig.Facade().OnWirelessAccepted(); // as the server does when the box connects again
        QTRY_COMPARE_WITH_TIMEOUT(rig.wifiBox->CountRequests(CMD_LINK), before + 1, 5000);
        // Requests keeps each request's bytes; byte 4 of the latest CMD_LINK must equal LINK_OPEN.
        QCOMPARE(rig.wifiBox->Requests(CMD_LINK).back()[4], LINK_OPEN);
        // No new connect task: the link stays as it is.
        QVERIFY(!watcher.loadingSeen);
        QVERIFY(!rig.Window()->Services().jobs.IsBusy());
        QVERIFY(Connected(rig, rig.Modes().WirelessButton()));
    }

    // With a music limit of 40 and an effect limit of 25, positions 80 and 84 become 40 and 70
    // becomes 25, while 30 and the mic's 12 pass unchanged; the Wi-Fi rows run the same path over
    // the network.
    void volumeSliderReachesTheBoxClampedToTheLimit_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        QTest::newRow("usb music below the limit") << false << 0 << 30 << 30;
        QTest::newRow("usb music above the limit") << false << 0 << 80 << 40;
        QTest::newRow("usb effect above the limit") << false << 2 << 70 << 25;
        QTest::newRow("wireless music above the limit") << true << 0 << 84 << 40;
        QTest::newRow("wireless mic below the limit") << true << 1 << 12 << 12;
    }
    void volumeSliderReachesTheBoxClampedToTheLimit()
    {
        QFETCH(bool, wireless);
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(int, expected);
        Rig rig({.wireless = wireless});
        // The limits go into both blocks of both boxes; only the box of the row's mode is linked.
        auto limits = [](boxsim::SimBoxState& s) {
            for (ParamBlock* block : {&s.working, &s.sing}) {
                StoreParam(epi_SysMusicLimterVolume, 40, *block);
                StoreParam(epi_SysEffLimterVolume, 25, *block);
            }
        };
        rig.Box().Edit(limits);
        rig.wifiBox->Edit(limits);
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
        Press(button);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, button), 15000);
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();

        NySlider* slider = rig.Volumes().Slider(row);
        // UserSetValue acts like the user moving the slider, so the change handler clamps the
        // value and sends it.
        slider->UserSetValue(position);
        // Slider, label and model hold the clamped value right after the call; only the box side
        // needs waiting.
        QCOMPARE(slider->GetValue(), expected);
        QCOMPARE(rig.Volumes().ValueText(row)->text(), QString::number(expected));
        // The row's control gives the parameter id the slider writes, for example the music volume
        // for row 0.
        const int param = VolumeBarRows()[static_cast<size_t>(row)].control.first;
        QCOMPARE(int(rig.app->Model().GetParam(param)), expected);
        // The box's working block gets the clamped value once the write arrives.
        QTRY_COMPARE(int(GetParam(param, box.State().working)), expected);
    }

    void aRefreshNeverWritesToTheBox_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    // A value read from the box above its limit is only shown: slider 0 shows 60 despite the limit
    // of 40, and no CMD_SET_PARAMS request goes out.
    void aRefreshNeverWritesToTheBox()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        // A box whose music volume is above its limit: a refresh that reached the slider's change
        // handler would clamp it and write the limit back.
        auto aboveTheLimit = [](boxsim::SimBoxState& s) {
            for (ParamBlock* block : {&s.working, &s.sing}) {
                StoreParam(epi_Musicvolume, 60, *block);
                StoreParam(epi_SysMusicLimterVolume, 40, *block);
            }
        };
        rig.Box().Edit(aboveTheLimit);
        rig.wifiBox->Edit(aboveTheLimit);
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
        Press(button);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, button), 15000);
        // 60 is shown unclamped, so the refresh did not pass through the slider's change handler.
        QCOMPARE(rig.Volumes().Slider(0)->GetValue(), 60);
        QCOMPARE(rig.Volumes().ValueText(0)->text(), QString("60"));
        QCOMPARE(box.CountRequests(CMD_SET_PARAMS), 0);

        // The next user edit goes out alone: nothing else was waiting to be written.
        rig.Volumes().Slider(1)->UserSetValue(12);
        // After the mic edit there is exactly one set request, and music stays 60 on both box and
        // model, so the refresh queued nothing.
        QTRY_COMPARE(int(GetParam(epi_Micvolume, box.State().working)), 12);
        QCOMPARE(box.CountRequests(CMD_SET_PARAMS), 1);
        QCOMPARE(int(GetParam(epi_Musicvolume, box.State().working)), 60);
        QCOMPARE(int(rig.app->Model().GetParam(epi_Musicvolume)), 60);
    }

    void theVolumeBarFollowsTheModelFromAnyThread()
    {
        Rig rig;
        QVERIFY(rig.Show());
        // What a worker's import does: the model changes on another thread.
        ParamBlock sing = FactoryDefaultBlock();
        StoreParam(epi_Effectvolume, 17, sing);
        StoreParam(epi_Micvolume, 9, sing);
        // The import runs on its own thread and is joined; the bar catches up through events,
        // hence the QTRY on the next line.
        std::thread([&] { rig.app->Model().ImportScenes(sing, nullptr, true); }).join();
        QTRY_COMPARE(rig.Volumes().Slider(2)->GetValue(), 17);
        QCOMPARE(rig.Volumes().ValueText(2)->text(), QString("17"));
        QCOMPARE(rig.Volumes().Slider(1)->GetValue(), 9);
        // The model has no pending changes after the import.
        QCOMPARE(rig.app->Model().PendingCount(), size_t(0));
    }

    void theBoxsUnaskedNewsReachTheIndicators_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb: the box closed its USB link") << false;
        QTest::newRow("wifi: the box reports its link closed") << true;
    }
    void theBoxsUnaskedNewsReachTheIndicators()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
        Press(button);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, button), 15000);
        // Each mode's box sends its own unrequested notice; the row names say each value reports
        // the link closed.
        if (wireless)
            rig.wifiBox->SendLinkState(0);
        else
            rig.Box().SendUsbState(1);
        QTRY_VERIFY(!button->isChecked());
        QVERIFY(!rig.Modes().ConnectState()->isChecked());
        QVERIFY(!rig.Facade().IsLinkOpen());
        // Over USB the window also closes the box's side of the link.
        if (!wireless)
            QVERIFY(!rig.Box().State().linkOpen); // the PC closed its side too
    }

    void aWirelessBoxOfAnotherVersionFailsWithTheMessage()
    {
        Rig rig({.wireless = true});
        // The Wi-Fi box reports a different protocol version, 14 here.
        rig.wifiBox->Edit([](boxsim::SimBoxState& s) { s.protocolVersion = 14; });
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.Modes().WirelessButton());
        QTRY_VERIFY_WITH_TIMEOUT(watcher.tips.count(Translated("Connect Fail")) == 1, 15000);
        QTRY_COMPARE(watcher.messages.size(), size_t(1));
        QCOMPARE(watcher.messages[0],
            Translated("Connect Fail,Device version does not match the current software version"));
        // The loading window came up for the connect attempt and is gone afterwards.
        QVERIFY(watcher.loadingSeen);
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(!rig.Modes().WirelessButton()->isChecked());
        // No success tip appears next to the failure.
        QVERIFY(watcher.tips.count(Translated("Connect Success")) == 0);
    }

    void closingWhileAWirelessConnectWaitsAbandonsIt()
    {
        Rig rig({.wireless = true});
        // The box stops answering CMD_LINK, so the connect job keeps waiting on the worker.
        rig.wifiBox->AddFault({boxsim::FaultKind::StopAnswering, CMD_LINK}); // a box that keeps it waiting
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.Modes().WirelessButton());
        // Waits until the request reached the box, so the job really is blocked when exit runs.
        QTRY_VERIFY_WITH_TIMEOUT(rig.wifiBox->CountRequests(CMD_LINK) >= 1, 15000);
        QVERIFY(rig.Window()->Services().jobs.IsOnWorker());
        QVERIFY(CDlgLoadingWnd::Current() != nullptr);

        rig.Window()->Commands().Execute(vlxshell::CmdExit);
        // Exit returns only after the waiting job is no longer busy.
        QVERIFY(!rig.Window()->Services().jobs.IsBusy()); // cancelled and joined on the way out
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QVERIFY(!rig.Window()->isVisible());
        // Events pumped after exit must bring no late tip or message box from the abandoned job.
        QCoreApplication::processEvents();
        QVERIFY(watcher.tips.empty());
        QVERIFY(watcher.messages.empty());
        QVERIFY(!rig.Facade().IsLinkOpen());
    }

    void exitRunsTheCloseHandler()
    {
        Rig rig;
        QVERIFY(rig.Show());
        Press(rig.Modes().UsbButton());
        QVERIFY(rig.Facade().IsLinkOpen());
        QVERIFY(rig.Box().State().linkOpen);
        // Selects position 3 so the saved selection index can be checked as 3.
        rig.Tabs().Strip()->SetCurSel(3);
        QVERIFY(rig.Window()->Tray()->Action(vlxshell::CmdExit) != nullptr);
        // The tray's exit action runs the same close path as the exit command.
        rig.Window()->Tray()->Action(vlxshell::CmdExit)->trigger();
        QVERIFY(!rig.Window()->isVisible());
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(!rig.Box().State().linkOpen);
        // The window no longer holds its single-instance claim.
        QVERIFY(!rig.app->HoldsInstance());
        const QByteArray config = rig.Config();
        QVERIFY2(config.contains("[TabOrder]"), config.constData());
        QVERIFY(config.contains("[TabName]"));
        // Accepts either spacing around the equals sign.
        QVERIFY(config.contains("index = 3") || config.contains("index=3"));
    }

    void languageSwitchRetranslatesTheWindow()
    {
        // Lang 1 is English here, as the rows of the group-fit test below also use.
        Rig rig({.config = "[Config]\nLang = 1\n"});
        QVERIFY(rig.Show());
        QCOMPARE(rig.Modes().DeviceModeButton()->text(), QString("Device Mode"));
        QCOMPARE(rig.Tabs().Strip()->GetTab(0)->GetText(), QString("Music"));
        // The tray tip is expected to change with the language too.
        QCOMPARE(rig.Window()->Tray()->Icon().Tip(), QString("Velvox"));
        QCOMPARE(rig.Modes().UsbButton()->accessibleName(), QString("USB"));

        rig.Window()->Commands().Execute(vlxshell::CmdLanguageChinese);
        // Switching to Chinese sets language index 0.
        QCOMPARE(rig.app->LanguageIndex(), 0);
        QCOMPARE(rig.Modes().DeviceModeButton()->text(), Translated("Device Mode"));
        // Comparing with the English text shows the label really changed, and not just that
        // Translated returned its input.
        QVERIFY(rig.Modes().DeviceModeButton()->text() != QString("Device Mode"));
        QVERIFY(rig.Tabs().Strip()->GetTab(0)->GetText() != QString("Music"));
        QCOMPARE(rig.Window()->Tray()->Icon().Tip(), QString("Sonvela"));
        QCOMPARE(rig.Window()->Caption().Title()->text(), Translated("Audio processor"));
        QCOMPARE(rig.Modes().WirelessButton()->text(), Translated("Wireless"));
        QVERIFY(rig.Modes().WirelessButton()->text() != QString("Wireless"));

        rig.Window()->Commands().Execute(vlxshell::CmdLanguageEnglish);
        QCOMPARE(rig.Modes().DeviceModeButton()->text(), QString("Device Mode"));
        QCOMPARE(rig.Tabs().Strip()->GetTab(0)->GetText(), QString("Music"));
    }

    void storedSkin_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("skin");
        QTest::newRow("stored 3") << QByteArray("[Config]\ncolorIndex = 3\n") << 3;
        // A stored colour index of 7 is not used; the window falls back to skin 0.
        QTest::newRow("stored 7 → default") << QByteArray("[Config]\ncolorIndex = 7\n") << 0;
    }
    void storedSkin()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, skin);
        Rig rig({.config = config});
        QVERIFY(rig.Show());
        QCOMPARE(rig.Window()->SkinIndex(), skin);
    }

    // The window comes back where the last run closed it, when a screen still shows that place;
    // otherwise it is centred as on a first start.
    void theWindowComesBackWhereItWas_data()
    {
        QTest::addColumn<QByteArray>("config");
        // A null rect means the window must have the default size and be centred on its screen.
        QTest::addColumn<QRect>("expected"); // null: centred on its screen
        QTest::newRow("first start") << QByteArray() << QRect();
        QTest::newRow("stored") << QByteArray("[Window]\nX = 20\nY = 30\nWidth = 1300\nHeight = 700\n")
                                << QRect(20, 30, 1300, 700);
        // A size below the minimum is raised to 1024×630, and the stored position is kept.
        QTest::newRow("below the minimum")
            << QByteArray("[Window]\nX = 20\nY = 30\nWidth = 300\nHeight = 200\n")
            << QRect(20, 30, 1024, 630);
        // X 90000 lies on no screen, so the stored place is dropped and the window is centred.
        QTest::newRow("off every screen")
            << QByteArray("[Window]\nX = 90000\nY = 30\nWidth = 1300\nHeight = 700\n") << QRect();
        // An unreadable X and a negative width also give the centred default.
        QTest::newRow("nonsense") << QByteArray("[Window]\nX = a\nWidth = -4\nHeight = 700\n") << QRect();
    }
    void theWindowComesBackWhereItWas()
    {
        QFETCH(QByteArray, config);
        QFETCH(QRect, expected);
        Rig rig({.config = config});
        QVERIFY(rig.Show());
        QWidget* window = rig.Window();
        if (expected.isNull()) {
            QCOMPARE(window->size(), QSize(vlxshell::kMainWindowWidth, vlxshell::kMainWindowHeight));
            QCOMPARE(window->frameGeometry().center(), window->screen()->availableGeometry().center());
        } else {
            QCOMPARE(window->geometry(), expected);
        }
        // Closing keeps the place for the next run.
        window->setGeometry(40, 50, 1111, 666);
        rig.Window()->Tray()->Action(vlxshell::CmdExit)->trigger();
        // Reads the saved file directly; the -1 and true defaults make a missing key fail the
        // comparisons.
        SettingsStore stored(std::filesystem::path(rig.path.toStdString()) / "config.ini");
        stored.Load();
        QCOMPARE(stored.ReadInt("Window", "X", -1), 40L);
        QCOMPARE(stored.ReadInt("Window", "Y", -1), 50L);
        QCOMPARE(stored.ReadInt("Window", "Width", -1), 1111L);
        QCOMPARE(stored.ReadInt("Window", "Height", -1), 666L);
        // The window was not maximised, so Maximized is saved as false.
        QCOMPARE(stored.ReadBool("Window", "Maximized", true), false);
    }

    void deviceModeWithoutABoxSaysSo()
    {
        Rig rig({.boxCount = 0});
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        // Clicked from a single-shot timer, so the modal message box opens in the event loop QTRY
        // spins, and the test goes on to its checks.
        QTimer::singleShot(0, rig.Modes().DeviceModeButton(), &QPushButton::click);
        QTRY_COMPARE(watcher.messages.size(), size_t(1));
        QCOMPARE(watcher.messages[0], Translated("Device not connected"));
        // Without a box "USB" stays off.
        QTest::mouseClick(rig.Modes().UsbButton(), Qt::LeftButton);
        // With no box, a click on USB leaves the button unchecked.
        QVERIFY(!rig.Modes().UsbButton()->isChecked());
    }

    void volumeBarFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("x");
        // Narrow rows use percentages of the width, so 1050 gives 21, 241 and 462; wide rows use
        // fixed places 50, 280 and 510.
        QTest::newRow("narrow: percentages")
            << 1050 << QList<int> {1050 * 2 / 100, 1050 * 23 / 100, 1050 * 44 / 100};
        QTest::newRow("wide: fixed places") << 1300 << QList<int> {50, 280, 510};
    }
    void volumeBarFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, x);
        Rig rig;
        QVERIFY(rig.Show());
        rig.Window()->resize(width, vlxshell::kMainWindowHeight);
        // Waits until the resize reaches the bar before reading places.
        QTRY_COMPARE((&rig.Volumes())->width(), width);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.Volumes().Group(i)->x(), x[i]);
        const QWidget* mode = rig.Volumes().Group(3);
        // Group 3 sits to the right of group 2's right edge.
        QVERIFY(mode->x() > rig.Volumes().Group(2)->geometry().right());
    }

    void theVolumeBarsGroupsFitAtEveryWidth_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("width");
        const QByteArray english("[Config]\nLang = 1\n");
        const QByteArray chinese("[Config]\nLang = 0\n");
        // Both languages, at the minimum width and at widths just below and above 1100 and 1200.
        for (int width : {vlxshell::kMainWindowMinimumWidth, 1099, 1100, 1150, 1200, 1201}) {
            QTest::addRow("English %d", width) << english << width;
            QTest::addRow("Chinese %d", width) << chinese << width;
        }
    }
    void theVolumeBarsGroupsFitAtEveryWidth()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, width);
        Rig rig({.config = config});
        QVERIFY(rig.Show());
        rig.Window()->resize(width, vlxshell::kMainWindowHeight);
        VolumeBar& bar = rig.Volumes();
        QTRY_COMPARE(bar.width(), width);
        // What a group shows ends before the next group starts, and the last one inside the bar.
        for (int i = 0; i < VolumeBar::kGroupCount; ++i) {
            const QWidget* group = bar.Group(i);
            // childrenRect covers only what the group's children draw, which can be narrower than
            // the group widget.
            const int shownRight = group->x() + group->childrenRect().right();
            // The last group is bounded by the bar's own width instead of a next group.
            const int limit = i + 1 < VolumeBar::kGroupCount ? bar.Group(i + 1)->x() : bar.width();
            QVERIFY2(group->x() >= 0 && shownRight < limit,
                qPrintable(QStringLiteral("%1 shows up to %2, the room ends at %3")
                               .arg(group->objectName())
                               .arg(shownRight)
                               .arg(limit)));
        }
    }

    void helpLinkOpensTheWirelessExplanation()
    {
        Rig rig;
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        // Clicked from a timer, as the help window is counted by the watcher while QTRY spins
        // events.
        QTimer::singleShot(0, rig.Modes().HelpLink(), &QPushButton::click);
        QTRY_COMPARE(watcher.helpTitles.size(), size_t(1));
    }

    // Every visible button, slider, tab, tab strip and line edit must have a non-blank accessible
    // name; misses are listed as objectName/className.
    void everyControlHasAnAccessibleName()
    {
        Rig rig;
        QVERIFY(rig.Show());
        QStringList unnamed;
        const auto widgets = rig.Window()->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr
                || qobject_cast<NySlider*>(widget) != nullptr || qobject_cast<SChromeTab*>(widget) != nullptr
                || qobject_cast<SChromeTabCtrl*>(widget) != nullptr
                || qobject_cast<QLineEdit*>(widget) != nullptr;
            // isVisibleTo skips controls hidden within the window, whatever the window's own
            // state.
            if (!control || !widget->isVisibleTo(rig.Window()))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            if (accessible == nullptr || accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << widget->objectName() + "/" + widget->metaObject()->className();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        // The ones assistive technology and UI tests look for.
        QCOMPARE(QAccessible::queryAccessibleInterface(rig.Modes().UsbButton())->text(QAccessible::Name),
            Translated("USB"));
        QCOMPARE(QAccessible::queryAccessibleInterface(rig.Modes().WirelessButton())->text(QAccessible::Name),
            Translated("Wireless"));
        QVERIFY(!QAccessible::queryAccessibleInterface(rig.Volumes().Slider(0))
                     ->text(QAccessible::Name)
                     .isEmpty());
    }

    void keyboardMovesFocusAndPages()
    {
        Rig rig;
        QVERIFY(rig.Show());
        QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
        NySlider* music = rig.Volumes().Slider(0);
        music->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(music->hasFocus());
        QTest::keyClick(music, Qt::Key_Right);
        QVERIFY(!music->hasFocus());
        QCOMPARE(music->GetValue(), 30); // the arrow moved the focus, not the slider
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(music->hasFocus());

        // Ctrl+Tab selects the next strip position, 1, which in the default order shows page 1.
        QTest::keyClick(music, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(rig.Tabs().Strip()->GetCurSel(), 1);
        QCOMPARE(rig.Tabs().CurrentPage(), 1);
        // The page switch starts the focus band timer, which stops again by itself.
        QVERIFY(rig.Window()->IsTimerActive(TIMER_FOCUS_BAND));
        QTRY_VERIFY(!rig.Window()->IsTimerActive(TIMER_FOCUS_BAND));
    }

    void aTextEditKeepsTheArrowsAndEnterCommitsIt()
    {
        Rig rig;
        QVERIFY(rig.Show());
        QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
        // The rename editor: the arrows move its cursor.
        QTest::mouseDClick(rig.Tabs().Strip()->GetTab(0), Qt::LeftButton);
        SEdit2* editor = rig.Tabs().RenameEditor();
        QTRY_VERIFY(editor->hasFocus());
        editor->setText("abc");
        // With "abc" and the cursor at 1, Right gives 2 and two Lefts give 0, so the editor keeps
        // the arrows.
        editor->setCursorPosition(1);
        QTest::keyClick(editor, Qt::Key_Right);
        QCOMPARE(editor->cursorPosition(), 2);
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Left);
        QCOMPARE(editor->cursorPosition(), 0);
        QVERIFY(editor->hasFocus());

        // An edit on a page: Enter takes the focus away to "USB" and gives it back.
        auto* edit = new QLineEdit(rig.Window()->Pages()->currentWidget());
        edit->show();
        edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QSignalSpy focus(qApp, &QApplication::focusChanged);
        QTest::keyClick(edit, Qt::Key_Return);
        // focusChanged's second argument is the widget that gains focus, so the spy records the
        // USB button first and then the edit.
        QCOMPARE(focus.count(), 2);
        QCOMPARE(focus[0][1].value<QWidget*>(), static_cast<QWidget*>(rig.Modes().UsbButton()));
        QCOMPARE(focus[1][1].value<QWidget*>(), static_cast<QWidget*>(edit));
        QVERIFY(edit->hasFocus());
    }

    void theCaptionMaximisesAndRestoresOnDoubleClick()
    {
        Rig rig;
        QVERIFY(rig.Show());
        MainCaptionBar& caption = rig.Window()->Caption();
        QVERIFY(caption.MaximiseButton()->isVisible());
        QVERIFY(!caption.RestoreButton()->isVisible());
        QTest::mouseDClick(caption.Title(), Qt::LeftButton);
        QTRY_VERIFY(rig.Window()->isMaximized());
        QVERIFY(caption.RestoreButton()->isVisible());
        QVERIFY(!caption.MaximiseButton()->isVisible());
        // A double-click on the caption bar itself near its top edge, away from the title, also
        // restores.
        QTest::mouseDClick(&caption, Qt::LeftButton, {}, QPoint(caption.width() / 2, 4));
        QTRY_VERIFY(!rig.Window()->isMaximized());
        QVERIFY(caption.MaximiseButton()->isVisible());
        // The buttons do the same.
        caption.MaximiseButton()->click();
        QTRY_VERIFY(rig.Window()->isMaximized());
        caption.RestoreButton()->click();
        QTRY_VERIFY(!rig.Window()->isMaximized());
    }

    void scanningTextAnimatesItsDots()
    {
        Rig rig;
        QVERIFY(rig.Show());
        ConnectionController& connection = rig.Window()->Connection();
        const QString base = Translated("Scanning Device");
        QStringList seen;
        for (int step = 0; step < 5; ++step) {
            // Five direct timer calls: the dots grow from none to three and then wrap back to
            // none, a cycle of four.
            connection.OnScanningTimer();
            seen << rig.Window()->ScanningText()->text();
        }
        QCOMPARE(seen, (QStringList {base, base + ".", base + "..", base + "...", base}));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
