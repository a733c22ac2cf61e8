// The main window end to end: tab strip and its settings, the connection buttons and indicators
// against the simulated box over USB (in-process backend) and over Wi-Fi (TCP and UDP on
// 127.0.0.1), the volume bar reaching the box, the version check, removal, the close path,
// language and skin.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "boxsim/SimBox.h"
#include "boxsim/SimHidBackend.h"
#include "boxsim/SimWifiModule.h"

#include "app/AppContext.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/UsbLinkTransport.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/ParamCatalogue.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/main/MainDlg.h"
#include "ui/main/UIEventHandler.h"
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
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>
#include <vector>

namespace {

const std::string kBoxPath = "sim://usb/box0";

QString Translated(const char* source)
{
    return vlxui::Tr("mainWindow", source);
}

// Watches the top-level windows from inside any nested loop (message boxes and the loading window
// run modally): records what it saw and closes message boxes, so a test never blocks on them.
class ModalWatcher : public QObject
{
public:
    ModalWatcher()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
        qApp->installEventFilter(this);
    }
    ~ModalWatcher() override { qApp->removeEventFilter(this); }
    // Windows shown only for a moment are caught as they are shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (qobject_cast<CDlgLoadingWnd*>(watched) != nullptr)
                loadingSeen = true;
            if (auto* tip = qobject_cast<CTipWnd*>(watched))
                tips.insert(tip->Text());
            if (auto* help = qobject_cast<DlgWirelessConnect*>(watched)) {
                helpTitles.push_back(help->windowTitle());
                QTimer::singleShot(0, help, &QDialog::reject);
            }
        }
        return false;
    }
    void Poll()
    {
        if (CDlgLoadingWnd::Current() != nullptr)
            loadingSeen = true;
        if (CTipWnd* tip = CTipWnd::Instance())
            tips.insert(tip->Text());
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible() || m_closed.count(box) != 0)
                continue;
            m_closed.insert(box);
            messages.push_back(box->text());
            box->done(QMessageBox::Ok);
        }
    }

    bool loadingSeen = false;
    std::set<QString> tips;
    std::vector<QString> helpTitles;
    std::vector<QString> messages;

private:
    QTimer m_timer;
    std::set<QMessageBox*> m_closed;
};

// The shell with the main window over simulated boxes, in a private data folder.
struct Rig
{
    explicit Rig(const QByteArray& config = {}, const QString& folder = {}, int boxCount = 1)
    {
        if (!folder.isEmpty())
            path = folder;
        if (!config.isNull()) {
            QFile file(path + "/config.ini");
            file.open(QIODevice::WriteOnly);
            file.write(config);
        }
        app = std::make_unique<AppContext>(path.toStdString());
        for (int i = 0; i < boxCount; ++i) {
            auto box = std::make_shared<boxsim::SimBox>();
            backend.AddDevice("sim://usb/box" + std::to_string(i), box);
            boxes.push_back(box);
        }
        manager = std::make_unique<CDeviceManager>(&backend);
        manager->SetRemovalSettleMs(0);
        usb = std::make_unique<UsbLinkTransport>(*manager);
        facade = std::make_unique<LinkFacade>(app->Model());
        facade->SetTransport(LinkKind::Usb, usb.get());
        facade->SetLinkSettleMs(0);
        app->SetMainWindowFactory([this](AppContext& context) {
            return CreateMainDlg(
                context, MainDlgDevices {&context.Model(), manager.get(), facade.get(), wireless.get()});
        });
        AppContext::DeviceHooks hooks;
        hooks.start = [this] { return manager->StartReceiveThread(); };
        hooks.connectFirst = [this] {
            if (manager->Enumerate() > 0)
                manager->ConnectDevice(0);
        };
        app->SetDeviceHooks(hooks);
        backend.SetHotplugListener([this](bool arrived, const HidDeviceInfo& device) {
            if (CMainDlg* w = Window())
                w->PostDeviceChange(arrived, device.path, device.vendorId, device.productId);
        });
        int argc = 1;
        static char name[] = "velvox";
        static char* argv[] = {name, nullptr};
        started = app->Startup(argc, argv);
    }

    // The simulated box's Wi-Fi module and the PC's wireless link, both on 127.0.0.1.
    void AddWireless()
    {
        boxsim::SimWifiModule::Options options;
        options.discover = true;
        options.udpPort = 0;
        options.retryDelayMs = 20;
        module = std::make_unique<boxsim::SimWifiModule>(wifiBox, options);
        QVERIFY(module->Start());
        WirelessLink::Options link;
        link.tcpPort = 0;
        link.announcePort = module->UdpPort();
        link.announcePeriodMs = 50;
        link.restartPauseMs = 10;
        wireless = std::make_unique<WirelessLink>(*facade, addresses, link);
    }

    bool Show()
    {
        if (!app->CreateMainWindow(false))
            return false;
        Window()->Handler().SetAcceptSettleMs(20);
        return true;
    }

    ~Rig()
    {
        app->DestroyMainWindow();
        backend.SetHotplugListener({});
        wireless.reset();
        if (module)
            module->Stop();
        facade.reset();
        usb.reset();
        manager.reset();
        app->Shutdown();
    }

    CMainDlg* Window() const { return dynamic_cast<CMainDlg*>(app->MainWindow()); }
    const MainWidgets& W() const { return Window()->Widgets(); }
    boxsim::SimBox& Box(int i = 0) { return *boxes[static_cast<size_t>(i)]; }

    std::vector<int> TabIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < W().tabs->GetTabCount(); ++i)
            ids.push_back(W().tabs->GetTab(i)->property("tabId").toInt());
        return ids;
    }

    QByteArray Config() const
    {
        QFile file(path + "/config.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir data;
    QString path = data.path();
    std::unique_ptr<AppContext> app;
    boxsim::SimHidBackend backend;
    std::vector<std::shared_ptr<boxsim::SimBox>> boxes;
    std::shared_ptr<boxsim::SimBox> wifiBox = std::make_shared<boxsim::SimBox>();
    std::unique_ptr<CDeviceManager> manager;
    std::unique_ptr<UsbLinkTransport> usb;
    std::unique_ptr<LinkFacade> facade;
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    std::unique_ptr<boxsim::SimWifiModule> module;
    std::unique_ptr<WirelessLink> wireless;
    bool started = false;
};

// What assistive technology does to a button: its accessible "Press" action.
void Press(QWidget* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

bool Connected(const Rig& rig, NyCheckButton* button)
{
    return rig.facade->IsLinkOpen() && button->isChecked() && rig.W().connectState->isChecked();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void tabStripFromSettings_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("page");
        QTest::newRow("no settings file") << QByteArray() << QList<int> {0, 1, 2, 3, 4, 5, 6} << 0;
        QTest::newRow("two tabs share a position")
            << QByteArray("[TabOrder]\n0 = 1\n1 = 1\n") << QList<int> {1, 0, 2, 3, 4, 5, 6} << 1;
        QTest::newRow("reversed, third selected")
            << QByteArray("[TabSel]\nindex = 2\n[TabOrder]\n0=6\n1=5\n2=4\n3=3\n4=2\n5=1\n6=0\n")
            << QList<int> {6, 5, 4, 3, 2, 1, 0} << 4;
    }
    void tabStripFromSettings()
    {
        QFETCH(QByteArray, config);
        QFETCH(QList<int>, order);
        QFETCH(int, page);
        Rig rig(config.isEmpty() ? QByteArray() : config);
        QVERIFY(rig.started);
        QVERIFY(rig.Show());
        const std::vector<int> ids = rig.TabIds();
        QCOMPARE(QList<int>(ids.begin(), ids.end()), order);
        QCOMPARE(rig.Window()->Handler().CurrentPage(), page);
        QCOMPARE(rig.W().pages->currentIndex(), page);
        for (int id = 0; id < kPageCount; ++id)
            QCOMPARE(rig.Window()->Handler().TabName(id), QString::fromUtf8(PageRows()[id].defaultTabName));
        QCOMPARE(rig.W().tabs->GetTab(0)->GetText(), Translated(PageRows()[order[0]].defaultTabName));
        if (config.isEmpty())
            QCOMPARE(rig.W().tabs->GetCurSel(), 0);
    }

    void emptiedTabNameFallsBackToTheDefault()
    {
        Rig rig("[TabName]\n0 =\n3 = Stage\n");
        QVERIFY(rig.Show());
        QCOMPARE(rig.Window()->Handler().TabName(0), QString("Music"));
        QCOMPARE(rig.Window()->Handler().TabName(3), QString("Stage"));
        QCOMPARE(rig.W().tabs->GetTab(3)->GetText(), QString("Stage"));
    }

    void renamePersistsAndAnEmptiedNameReverts()
    {
        QTemporaryDir folder;
        {
            Rig rig({}, folder.path());
            QVERIFY(rig.Show());
            QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
            SEdit2* edit = rig.W().renameEdit;
            auto rename = [&](int position, const QString& text) {
                QTest::mouseDClick(rig.W().tabs->GetTab(position), Qt::LeftButton);
                QVERIFY(edit->isVisible());
                QTRY_VERIFY(edit->hasFocus());
                edit->setText(text);
                QTest::keyClick(edit, Qt::Key_Return); // commits by leaving the editor
                QTRY_VERIFY(!edit->isVisible());
            };
            rename(1, "Vocals");
            QCOMPARE(rig.Window()->Handler().TabName(1), QString("Vocals"));
            QCOMPARE(rig.W().tabs->GetTab(1)->GetText(), QString("Vocals"));
            rename(2, "Temp");
            rename(2, "");
            QCOMPARE(rig.Window()->Handler().TabName(2), QString("Effect"));
            rig.Window()->Commands().Execute(vlxshell::CmdExit);
        }
        Rig again({}, folder.path());
        QVERIFY(again.Show());
        QCOMPARE(again.Window()->Handler().TabName(1), QString("Vocals"));
        QCOMPARE(again.Window()->Handler().TabName(2), QString("Effect"));
    }

    void connectOverUsbTurnsTheIndicatorsOn()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Musicvolume, 33, s.working);
            StoreParam(epi_Musicvolume, 33, s.sing);
        });
        QVERIFY(rig.Show());
        QVERIFY(!rig.W().usb->isChecked());
        QVERIFY(!rig.W().connectState->isChecked());
        Press(rig.W().usb);
        QVERIFY(Connected(rig, rig.W().usb));
        QVERIFY(!rig.W().wireless->isChecked());
        QCOMPARE(rig.W().volumeSliders[0]->GetValue(), 33);
        QCOMPARE(rig.W().volumeTexts[0]->text(), QString("33"));

        // Pressing it again closes the link.
        Press(rig.W().usb);
        QVERIFY(!rig.facade->IsLinkOpen());
        QVERIFY(!rig.W().usb->isChecked());
        QVERIFY(!rig.W().connectState->isChecked());
    }

    void anotherVersionShowsOneMessageAndLeavesTheLinkClosed()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) { s.protocolVersion = 14; });
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        QTest::mouseClick(rig.W().usb, Qt::LeftButton);
        QTRY_COMPARE(watcher.messages.size(), size_t(1));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(watcher.messages.size(), size_t(1));
        QCOMPARE(watcher.messages[0],
            Translated("Connect Fail,Device version does not match the current software version"));
        QVERIFY(!rig.facade->IsLinkOpen());
        QVERIFY(!rig.W().usb->isChecked());
        QVERIFY(!rig.W().connectState->isChecked());
    }

    void removingTheConnectedBoxDisconnects()
    {
        Rig rig;
        QVERIFY(rig.Show());
        Press(rig.W().usb);
        QVERIFY(Connected(rig, rig.W().usb));
        QVERIFY(rig.backend.RemoveDevice(kBoxPath));
        QTRY_VERIFY(!rig.W().usb->isChecked());
        QVERIFY(!rig.W().connectState->isChecked());
        QVERIFY(!rig.facade->IsLinkOpen());
        QVERIFY(!rig.manager->IsUsbConnected());
    }

    void wirelessConnectsThroughTheAnnouncement()
    {
        Rig rig;
        rig.AddWireless();
        rig.wifiBox->Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Micvolume, 21, s.working);
            StoreParam(epi_Micvolume, 21, s.sing);
        });
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.W().wireless);
        QVERIFY(rig.W().scanning->isVisible());
        QVERIFY(rig.Window()->IsTimerActive(TIMER_SCANNING));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.tips.count(Translated("Connect Success")) == 1, 15000);
        QVERIFY(watcher.loadingSeen);
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QVERIFY(!rig.W().scanning->isVisible());
        QVERIFY(Connected(rig, rig.W().wireless));
        QVERIFY(!rig.W().usb->isChecked());
        QCOMPARE(rig.W().volumeSliders[1]->GetValue(), 21);
        QVERIFY(rig.Window()->Handler().Worker() == nullptr);
        QVERIFY(watcher.messages.empty());
    }

    void switchingBetweenWirelessAndUsb()
    {
        Rig rig;
        rig.AddWireless();
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        Press(rig.W().wireless);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, rig.W().wireless), 15000);

        // "USB" while connected over Wi-Fi: the wireless link is left first.
        Press(rig.W().usb);
        QVERIFY(Connected(rig, rig.W().usb));
        QVERIFY(!rig.W().wireless->isChecked());
        QVERIFY(rig.facade->Session().Kind() == LinkKind::Usb);
        QVERIFY(rig.Box().State().linkOpen);
    }

    void wirelessWhileTheServerHoldsABoxConnectsAtOnce()
    {
        Rig rig;
        rig.AddWireless();
        QVERIFY(rig.Show());
        rig.Window()->Handler().SetAcceptSettleMs(600000); // the box arrives, nobody connects yet
        ModalWatcher watcher;
        Press(rig.W().wireless);
        QTRY_VERIFY_WITH_TIMEOUT(rig.wireless->Server().IsDeviceConnected(), 15000);
        QTRY_VERIFY(!rig.W().scanning->isVisible());
        QVERIFY(!watcher.loadingSeen);

        Press(rig.W().wireless);
        QVERIFY(!rig.W().scanning->isVisible());
        QVERIFY(!rig.Window()->IsTimerActive(TIMER_SCANNING));
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, rig.W().wireless), 15000);
        QVERIFY(watcher.loadingSeen);
        QVERIFY(watcher.tips.count(Translated("Connect Success")) == 1);
    }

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
        Rig rig;
        auto limits = [](boxsim::SimBoxState& s) {
            for (ParamBlock* block : {&s.working, &s.sing}) {
                StoreParam(epi_SysMusicLimterVolume, 40, *block);
                StoreParam(epi_SysEffLimterVolume, 25, *block);
            }
        };
        rig.Box().Edit(limits);
        rig.wifiBox->Edit(limits);
        if (wireless)
            rig.AddWireless();
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        NyCheckButton* button = wireless ? rig.W().wireless : rig.W().usb;
        Press(button);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, button), 15000);
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();

        NySlider* slider = rig.W().volumeSliders[static_cast<size_t>(row)];
        slider->UserSetValue(position);
        QCOMPARE(slider->GetValue(), expected);
        QCOMPARE(rig.W().volumeTexts[static_cast<size_t>(row)]->text(), QString::number(expected));
        const int param = VolumeBarRows()[static_cast<size_t>(row)].param;
        QCOMPARE(int(rig.app->Model().GetParam(param)), expected);
        QTRY_COMPARE(int(GetParam(param, box.State().working)), expected);
    }

    void exitRunsTheCloseHandler()
    {
        Rig rig;
        QVERIFY(rig.Show());
        Press(rig.W().usb);
        QVERIFY(rig.facade->IsLinkOpen());
        QVERIFY(rig.Box().State().linkOpen);
        rig.W().tabs->SetCurSel(3);
        QVERIFY(rig.Window()->Tray()->Action(vlxshell::CmdExit) != nullptr);
        rig.Window()->Tray()->Action(vlxshell::CmdExit)->trigger();
        QVERIFY(!rig.Window()->isVisible());
        QVERIFY(!rig.facade->IsLinkOpen());
        QVERIFY(!rig.Box().State().linkOpen);
        QVERIFY(!rig.app->HoldsInstance());
        const QByteArray config = rig.Config();
        QVERIFY2(config.contains("[TabOrder]"), config.constData());
        QVERIFY(config.contains("[TabName]"));
        QVERIFY(config.contains("index = 3") || config.contains("index=3"));
    }

    void languageSwitchRetranslatesTheWindow()
    {
        Rig rig("[Config]\nLang = 1\n");
        QVERIFY(rig.Show());
        QCOMPARE(rig.W().deviceMode->text(), QString("Device Mode"));
        QCOMPARE(rig.W().tabs->GetTab(0)->GetText(), QString("Music"));
        QCOMPARE(rig.Window()->Tray()->Icon().Tip(), QString("Velvox"));
        QCOMPARE(rig.W().usb->accessibleName(), QString("USB"));

        rig.Window()->Commands().Execute(vlxshell::CmdLanguageChinese);
        QCOMPARE(rig.app->LanguageIndex(), 0);
        QCOMPARE(rig.W().deviceMode->text(), Translated("Device Mode"));
        QVERIFY(rig.W().deviceMode->text() != QString("Device Mode"));
        QVERIFY(rig.W().tabs->GetTab(0)->GetText() != QString("Music"));
        QCOMPARE(rig.Window()->Tray()->Icon().Tip(), QString("Sonvela"));
        QCOMPARE(rig.W().captionTitle->text(), Translated("Audio processor"));
        QCOMPARE(rig.W().wireless->text(), Translated("Wireless"));
        QVERIFY(rig.W().wireless->text() != QString("Wireless"));

        rig.Window()->Commands().Execute(vlxshell::CmdLanguageEnglish);
        QCOMPARE(rig.W().deviceMode->text(), QString("Device Mode"));
        QCOMPARE(rig.W().tabs->GetTab(0)->GetText(), QString("Music"));
    }

    void storedSkin_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("skin");
        QTest::newRow("stored 3") << QByteArray("[Config]\ncolorIndex = 3\n") << 3;
        QTest::newRow("stored 7 → default") << QByteArray("[Config]\ncolorIndex = 7\n") << 0;
    }
    void storedSkin()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, skin);
        Rig rig(config);
        QVERIFY(rig.Show());
        QCOMPARE(rig.Window()->SkinIndex(), skin);
    }

    void deviceModeWithoutABoxSaysSo()
    {
        Rig rig({}, {}, 0);
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        QTimer::singleShot(0, rig.W().deviceMode, &QPushButton::click);
        QTRY_COMPARE(watcher.messages.size(), size_t(1));
        QCOMPARE(watcher.messages[0], Translated("Device not connected"));
        // Without a box "USB" stays off.
        QTest::mouseClick(rig.W().usb, Qt::LeftButton);
        QVERIFY(!rig.W().usb->isChecked());
    }

    void volumeBarFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("x");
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
        rig.Window()->resize(width, CMainDlg::kDefaultHeight);
        QTRY_COMPARE(rig.W().volumeBar->width(), width);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.W().volumeGroups[static_cast<size_t>(i)]->x(), x[i]);
        const QWidget* mode = rig.W().volumeGroups[3];
        QVERIFY(mode->x() > rig.W().volumeGroups[2]->geometry().right());
    }

    void helpLinkOpensTheWirelessExplanation()
    {
        Rig rig;
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        QTimer::singleShot(0, rig.W().help, &QPushButton::click);
        QTRY_COMPARE(watcher.helpTitles.size(), size_t(1));
    }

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
            if (!control || !widget->isVisibleTo(rig.Window()))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            if (accessible == nullptr || accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << widget->objectName() + "/" + widget->metaObject()->className();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        // The ones assistive technology and UI tests look for.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(rig.W().usb)->text(QAccessible::Name), Translated("USB"));
        QCOMPARE(QAccessible::queryAccessibleInterface(rig.W().wireless)->text(QAccessible::Name),
            Translated("Wireless"));
        QVERIFY(!QAccessible::queryAccessibleInterface(rig.W().volumeSliders[0])
                     ->text(QAccessible::Name)
                     .isEmpty());
    }

    void keyboardMovesFocusAndPages()
    {
        Rig rig;
        QVERIFY(rig.Show());
        QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
        NySlider* music = rig.W().volumeSliders[0];
        music->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(music->hasFocus());
        QTest::keyClick(music, Qt::Key_Right);
        QVERIFY(!music->hasFocus());
        QCOMPARE(music->GetValue(), 30); // the arrow moved the focus, not the slider
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QVERIFY(music->hasFocus());

        QTest::keyClick(music, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(rig.W().tabs->GetCurSel(), 1);
        QCOMPARE(rig.Window()->Handler().CurrentPage(), 1);
        QVERIFY(rig.Window()->IsTimerActive(TIMER_FOCUS_BAND));
        QTRY_VERIFY(!rig.Window()->IsTimerActive(TIMER_FOCUS_BAND));
    }

    void scanningTextAnimatesItsDots()
    {
        Rig rig;
        QVERIFY(rig.Show());
        CUIEventHandler& handler = rig.Window()->Handler();
        const QString base = Translated("Scanning Device");
        QStringList seen;
        for (int step = 0; step < 5; ++step) {
            handler.OnTimer(TIMER_SCANNING);
            seen << rig.W().scanning->text();
        }
        QCOMPARE(seen, (QStringList {base, base + ".", base + "..", base + "...", base}));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
