#pragma once
// The main window's test rig: the program's own shell and device stack (AppContext, DeviceStack,
// the main window) over simulated boxes, USB through the in-process HID backend and Wi-Fi over TCP
// and UDP on 127.0.0.1; a watcher of the modal windows that closes message boxes and can act on a
// dialog from inside its modal loop; the press of a button as assistive technology does it.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "app/HotplugBridge.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/SChromeTabCtrl.h"

#include "AnsweredBox.h"
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QFile>

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mainwindowtest {

inline const std::string kBoxPath = "sim://usb/box0";

inline QString Translated(const char* source)
{
    return vlxui::Tr("mainWindow", source);
}

// Watches the top-level windows from inside any nested loop (message boxes and the loading window
// run modally): records what it saw and closes message boxes, so a test never blocks on them.
// A dialog given a script (OnShown) gets it run from inside its modal loop each time it shows.
class ModalWatcher : public QObject
{
public:
    using Script = std::function<void(QDialog*)>;
    ModalWatcher()
    {
        CTipWnd::HideTip(); // an earlier test's tip is not news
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
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog != nullptr && dialog->objectName() == QLatin1String("XML_WIRELESSCONNECT")) {
                helpTitles.push_back(dialog->windowTitle());
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
            if (dialog != nullptr && dialog->isWindow()) {
                auto script = m_scripts.find(dialog->objectName());
                if (script != m_scripts.end()) {
                    ++shown[dialog->objectName()];
                    QTimer::singleShot(0, dialog, [act = script->second, dialog] { act(dialog); });
                }
            }
        }
        return false;
    }
    // What to do with the dialog of this object name when it shows (the script ends it).
    void OnShown(const QString& objectName, Script script) { m_scripts[objectName] = std::move(script); }
    void Poll()
    {
        if (CDlgLoadingWnd::Current() != nullptr)
            loadingSeen = true;
        if (CTipWnd* tip = CTipWnd::Instance())
            tips.insert(tip->Text());
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!testwait::TakeUnansweredBox(box))
                continue;
            messages.push_back(box->text());
            box->done(QMessageBox::Ok);
        }
    }

    bool loadingSeen = false;
    std::set<QString> tips;
    std::vector<QString> helpTitles;
    std::vector<QString> messages;
    std::map<QString, int> shown; // dialogs with a script, by object name: how often they showed

private:
    std::map<QString, Script> m_scripts;
    QTimer m_timer;
};

// What a rig starts with.
struct RigOptions
{
    QByteArray config = QByteArray(); // config.ini (none for a null array)
    QString folder = QString(); // the data folder; empty: a fresh one
    int boxCount = 1; // boxes on the simulated USB
    bool wireless = false; // a simulated box waiting for the PC's announcement on 127.0.0.1
};

// The program's own shell and device stack (AppContext, DeviceStack, the main window) over
// simulated boxes, in a private data folder: USB through the in-process HID backend, whose
// hot-plug events enter through the stack's hot-plug bridge as udev's do; Wi-Fi over TCP and UDP
// on 127.0.0.1 with free ports.
struct Rig
{
    explicit Rig(RigOptions options = {})
    {
        if (!options.folder.isEmpty())
            path = options.folder;
        if (!options.config.isNull()) {
            QFile file(path + "/config.ini");
            file.open(QIODevice::WriteOnly);
            file.write(options.config);
        }
        app = std::make_unique<AppContext>(path.toStdString());
        auto sim = std::make_unique<boxsim::SimHidBackend>();
        backend = sim.get();
        for (int i = 0; i < options.boxCount; ++i) {
            auto box = std::make_shared<boxsim::SimBox>();
            backend->AddDevice("sim://usb/box" + std::to_string(i), box);
            boxes.push_back(box);
        }
        DeviceStack::Options stackOptions;
        stackOptions.watchUdev = false; // the simulated backend reports hot-plug below
        stackOptions.wireless.tcpPort = 0;
        stackOptions.wireless.announcePort = 0;
        if (options.wireless) {
            boxsim::SimWifiModule::Options moduleOptions;
            moduleOptions.discover = true;
            moduleOptions.udpPort = 0;
            moduleOptions.retryDelayMs = 20;
            module = std::make_unique<boxsim::SimWifiModule>(wifiBox, moduleOptions);
            QVERIFY(module->Start());
            stackOptions.wireless.announcePort = module->UdpPort();
            stackOptions.wireless.announcePeriodMs = 50;
            stackOptions.wireless.restartPauseMs = 10;
        }
        stack = std::make_unique<DeviceStack>(app->Model(), std::move(sim),
            std::make_unique<FixedLocalAddressProvider>(LocalAddress {"127.0.0.1", "127.255.255.255"}),
            stackOptions);
        app->SetDeviceHooks(stack->Hooks());
        app->SetMainWindowFactory(
            [this](AppContext& context) { return CreateMainDlg(context, stack->Devices()); });
        backend->SetHotplugListener([this](bool arrived, const HidDeviceInfo& device) {
            if (HotplugBridge* bridge = stack->Hotplug()) {
                bridge->Deliver(arrived ? DeviceEvent::Arrival : DeviceEvent::RemoveComplete, device.path,
                    device.vendorId, device.productId);
            }
        });
        int argc = 1;
        static char name[] = "velvox";
        static char* argv[] = {name, nullptr};
        started = app->Startup(argc, argv);
        if (started) {
            Manager()->SetRemovalSettleMs(0);
            Facade()->SetLinkSettleMs(0);
        }
    }

    bool Show()
    {
        if (!app->CreateMainWindow(false))
            return false;
        Window()->Connection().SetAcceptSettleMs(20);
        return true;
    }

    ~Rig()
    {
        app->DestroyMainWindow();
        backend->SetHotplugListener({});
        app->Shutdown();
        if (module)
            module->Stop();
        stack.reset();
    }

    CMainDlg* Window() const { return dynamic_cast<CMainDlg*>(app->MainWindow()); }
    ModeGroup& Modes() const { return Window()->Modes(); }
    VolumeBar& Volumes() const { return Window()->Volumes(); }
    TabStripController& Tabs() const { return Window()->Tabs(); }
    CDeviceManager* Manager() const { return stack->Manager(); }
    LinkFacade* Facade() const { return stack->Facade(); }
    WirelessLink* Wireless() const { return stack->Wireless(); }
    boxsim::SimBox& Box(int i = 0) { return *boxes[static_cast<size_t>(i)]; }

    std::vector<int> TabIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < Tabs().Strip()->GetTabCount(); ++i)
            ids.push_back(Tabs().TabIdAt(i));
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
    boxsim::SimHidBackend* backend = nullptr; // the stack's
    std::vector<std::shared_ptr<boxsim::SimBox>> boxes;
    std::shared_ptr<boxsim::SimBox> wifiBox = std::make_shared<boxsim::SimBox>();
    std::unique_ptr<boxsim::SimWifiModule> module;
    std::unique_ptr<DeviceStack> stack;
    bool started = false;
};

// What assistive technology does to a button: its accessible "Press" action.
inline void Press(QWidget* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

inline bool Connected(const Rig& rig, NyCheckButton* button)
{
    return rig.Facade()->IsLinkOpen() && button->isChecked() && rig.Modes().ConnectState()->isChecked();
}

} // namespace mainwindowtest
