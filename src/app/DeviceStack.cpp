#include "app/DeviceStack.h"

#include "app/AppContext.h"
#include "app/HotplugBridge.h"
#include "app/ResumeWatcher.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/HidBackend.h"
#include "common/HidDevice/UdevMonitor.h"
#include "common/HidDevice/UsbLinkTransport.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "model/Log.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

#include <QCoreApplication>
#include <QTimer>

DeviceStack::DeviceStack(ParamModel& model, std::unique_ptr<IHidBackend> backend,
    std::unique_ptr<ILocalAddressProvider> addresses, Options options)
    : m_model(model)
    , m_backend(std::move(backend))
    , m_addresses(std::move(addresses))
    , m_options(options)
{ }

DeviceStack::DeviceStack(
    ParamModel& model, std::unique_ptr<IHidBackend> backend, std::unique_ptr<ILocalAddressProvider> addresses)
    : DeviceStack(model, std::move(backend), std::move(addresses), Options {})
{ }

DeviceStack::~DeviceStack()
{
    Shutdown();
}

bool DeviceStack::Start()
{
    m_manager = std::make_unique<CDeviceManager>(m_backend.get());
    m_usb = std::make_unique<UsbLinkTransport>(*m_manager);
    m_facade = std::make_unique<LinkFacade>(m_model);
    m_facade->SetTransport(LinkKind::Usb, m_usb.get());
    m_wireless = std::make_unique<WirelessLink>(*m_facade, *m_addresses, m_options.wireless);
    if (!m_manager->StartReceiveThread()) {
        VLX_LOG(vlxlog::Error, "the HID receive thread did not start");
        return false;
    }
    // The monitor starts before the first enumeration, so a box arriving in between is not missed;
    // its events reach the device manager on the UI thread.
    m_hotplug = std::make_unique<HotplugBridge>();
    QObject::connect(m_hotplug.get(), &HotplugBridge::deviceChanged, m_hotplug.get(),
        [this](int event, const QString& path, quint16 vendorId, quint16 productId) {
            if (!m_manager)
                return;
            m_manager->OnDeviceChange(
                static_cast<DeviceEvent>(event), path.toStdString(), vendorId, productId);
            if (static_cast<DeviceEvent>(event) == DeviceEvent::Arrival)
                HintUdevRuleIfNeeded();
        });
    if (m_options.watchUdev && !m_hotplug->Start())
        VLX_LOG(vlxlog::Info, "no udev monitor: boxes plugged in later are not noticed");
    m_resume = std::make_unique<ResumeWatcher>();
    QObject::connect(m_resume.get(), &ResumeWatcher::resumed, m_resume.get(), [this] {
        VLX_LOG(vlxlog::Info, "resumed from sleep");
        if (m_manager)
            m_manager->OnResume();
    });
    return true;
}

void DeviceStack::ConnectFirst()
{
    if (m_manager && m_manager->Enumerate() > 0)
        m_manager->ConnectDevice(0);
    // Start-up runs before the window exists: the hint waits for the event loop.
    QTimer::singleShot(0, m_hotplug.get(), [this] { HintUdevRuleIfNeeded(); });
}

void DeviceStack::HintUdevRuleIfNeeded()
{
    if (!m_options.watchUdev || m_udevHintShown || !m_manager || m_manager->IsUsbConnected())
        return;
    const std::vector<std::string> locked = UdevMonitor::HidrawPermissionProblem();
    if (locked.empty())
        return;
    m_udevHintShown = true;
    VLX_LOG(vlxlog::Warn, "a box is attached at %s but this user may not open it: the udev rule is missing",
        locked.front().c_str());
    AppContext* app = AppContext::Instance();
    IMainWindow* window = app != nullptr ? app->MainWindow() : nullptr;
    vlxui::ShowMessageBoxTr(window != nullptr ? window->Window() : nullptr,
        QT_TRANSLATE_NOOP("",
            "A box is connected by USB, but this user may not open it. Install the udev rule "
            "70-velvox.rules (cmake --install puts it in place; as root: udevadm control "
            "--reload, then udevadm trigger), then plug the box in again."),
        vlxui::MsgCaption::Prompt);
}

void DeviceStack::Shutdown()
{
    m_resume.reset();
    m_hotplug.reset(); // stops the monitor thread; queued events die with the bridge
    m_wireless.reset(); // unplugs itself from the facade
    m_facade.reset(); // unplugs the USB transport
    m_usb.reset();
    m_manager.reset();
}

MainDlgDevices DeviceStack::Devices() const
{
    return MainDlgDevices {&m_model, m_facade.get(), m_wireless.get()};
}

AppContext::DeviceHooks DeviceStack::Hooks()
{
    AppContext::DeviceHooks hooks;
    hooks.start = [this] { return Start(); };
    hooks.connectFirst = [this] { ConnectFirst(); };
    hooks.shutdown = [this] { Shutdown(); };
    return hooks;
}
