#pragma once
// The window test rig, for every test that runs the program's own main window: the program's shell,
// device stack, window services and main window (AppContext, DeviceStack, WindowServices,
// CMainDlg), wired as the program's main wires them, over simulated boxes — USB through the
// in-process HID backend and Wi-Fi over TCP and UDP on 127.0.0.1; a watcher of the modal windows
// that closes message boxes and can act on a dialog from inside its modal loop; the press of a
// button as assistive technology does it.
//
//   windowrig::Rig rig;                       // one box on the simulated USB, window not yet made
//   QVERIFY(rig.started && rig.Show());
//   QVERIFY(rig.Connect());                   // "USB" pressed; linked, read, no job running

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

#include "VenueFixtures.h"

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "app/HotplugBridge.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/Link/Frame.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/ParamCatalogue.h"
#include "presets/PcModeFolder.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/WindowServices.h"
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

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace windowrig {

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
    bool show = false; // make and show the main window at once
    // Venue mode's announcement port (a simulated venue's); the venue listens on a free port.
    uint16_t venueAnnouncePort = 0;
};

// The program's own shell, device stack, window services and main window over simulated boxes, in
// a private data folder: USB through the in-process HID backend, whose hot-plug events enter
// through the stack's hot-plug bridge as udev's do; Wi-Fi over TCP and UDP on 127.0.0.1 with free
// ports. `started` says whether all of it came up (and the window, with `show`).
struct Rig
{
    static constexpr int kLinkTimeoutMs = 15000;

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
            if (!module->Start())
                return;
            stackOptions.wireless.announcePort = module->UdpPort();
            stackOptions.wireless.announcePeriodMs = 50;
            stackOptions.wireless.restartPauseMs = 10;
        }
        int argc = 1;
        static char name[] = "velvox";
        static char* argv[] = {name, nullptr};
        if (!app->Startup(argc, argv))
            return;
        // The composition root, as the program's main builds it.
        stack = DeviceStack::Create(app->Model(), std::move(sim),
            std::make_unique<FixedLocalAddressProvider>(LocalAddress {"127.0.0.1", "127.255.255.255"}),
            stackOptions);
        if (!stack)
            return;
        backend->SetHotplugListener([this](bool arrived, const HidDeviceInfo& device) {
            stack->Hotplug().Deliver(arrived ? DeviceEvent::Arrival : DeviceEvent::RemoveComplete,
                device.path, device.vendorId, device.productId);
        });
        stack->ConnectFirst();
        services = std::make_unique<WindowServices>(app->Model(), stack->Facade(), stack->Wireless(),
            app->Settings(), PcModeFolderIn(app->AppDataFolder()));
        services->venue.SetOptions(venuefixtures::LoopbackServerOptions(options.venueAnnouncePort));
        app->SetMainWindowFactory([this](AppContext& context) { return CreateMainDlg(context, *services); });
        Manager().SetRemovalSettleMs(0);
        Facade().SetLinkSettleMs(0);
        started = !options.show || Show();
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
        app->SetMainWindowFactory({});
        if (backend != nullptr)
            backend->SetHotplugListener({});
        services.reset();
        stack.reset();
        app->Shutdown();
        if (module)
            module->Stop();
    }

    // Presses "USB" or "Wireless" as assistive technology does and waits until the box is linked,
    // read, and no job runs any more.
    bool Connect(bool wireless = false)
    {
        NyCheckButton* button = wireless ? Modes().WirelessButton() : Modes().UsbButton();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        if (accessible == nullptr || accessible->actionInterface() == nullptr)
            return false;
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return QTest::qWaitFor(
            [&] { return Facade().IsLinkOpen() && button->isChecked() && !Services().jobs.IsBusy(); },
            kLinkTimeoutMs);
    }

    CMainDlg* Window() const { return dynamic_cast<CMainDlg*>(app->MainWindow()); }
    ModeGroup& Modes() const { return Window()->Modes(); }
    VolumeBar& Volumes() const { return Window()->Volumes(); }
    TabStripController& Tabs() const { return Window()->Tabs(); }
    WindowServices& Services() const { return *services; }
    ParamModel& Model() const { return app->Model(); }
    CDeviceManager& Manager() const { return stack->Manager(); }
    LinkFacade& Facade() const { return stack->Facade(); }
    WirelessLink& Wireless() const { return stack->Wireless(); }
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
    std::unique_ptr<WindowServices> services;
    bool started = false;
};

// What assistive technology does to a button: its accessible "Press" action.
// The config.ini of a window in venue mode, in English, with `more` after it (a [Rooms] section).
inline QByteArray VenueConfig(const QByteArray& more = {})
{
    return "[Config]\nLang=1\nVenueMode=1\n" + more;
}

inline void Press(QWidget* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

inline bool Connected(const Rig& rig, NyCheckButton* button)
{
    return rig.Facade().IsLinkOpen() && button->isChecked() && rig.Modes().ConnectState()->isChecked();
}

// The catalogue rows of every CMD_SET_PARAMS frame the box received over USB since its log was
// cleared: one list per frame, in the order they arrived.
inline std::vector<std::vector<int>> ParamFramesReceived(const boxsim::SimBox& box)
{
    std::vector<std::vector<int>> frames;
    const ScrambleKey key = box.State().key;
    for (Frame frame : box.Requests(CMD_SET_PARAMS)) {
        ScramblePayload(key, frame); // the USB payload arrives scrambled
        std::vector<int> rows;
        for (int i = 0; i < frame[4]; ++i) {
            const size_t at = 5 + 5 * static_cast<size_t>(i);
            const int offset = frame[at] | (frame[at + 1] << 8);
            for (const ParamDesc& desc : g_ParamDesc) {
                if (desc.offset == offset)
                    rows.push_back(desc.index);
            }
        }
        frames.push_back(std::move(rows));
    }
    return frames;
}

// The frame (0-based, in arrival order) that carried `row` first; -1 when none did.
inline int FirstFrameWith(const std::vector<std::vector<int>>& frames, int row)
{
    for (size_t f = 0; f < frames.size(); ++f) {
        if (std::find(frames[f].begin(), frames[f].end(), row) != frames[f].end())
            return static_cast<int>(f);
    }
    return -1;
}

} // namespace windowrig
