/*
 * Builds and wires the device stack. Create runs the private constructor, which makes each part in
 * member order and plugs the USB transport into the facade; it then starts the manager's receive
 * thread and hooks up the hot-plug and resume signals. ConnectFirst enumerates the boxes and opens
 * the first one. HintUdevRuleIfNeeded looks for an attached box that cannot be opened and reports
 * it once, through the test hook or a message box. Both start-up and each hot-plug arrival end in
 * that hint.
 */
#include "app/DeviceStack.h"

#include "app/AppContext.h"
#include "app/HotplugBridge.h"
#include "app/OpenProblemText.h"
#include "app/ResumeWatcher.h"
#include "common/BuildInfo.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/HidBackend.h"
#include "common/HidDevice/OpenProblem.h"
#include "common/HidDevice/UsbLinkTransport.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "model/Log.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstring>

std::unique_ptr<DeviceStack> DeviceStack::Create(ParamModel& model, std::unique_ptr<IHidBackend> backend,
    std::unique_ptr<ILocalAddressProvider> addresses, Options options)
{
    // Built with new because the constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<DeviceStack> stack(
        new DeviceStack(model, std::move(backend), std::move(addresses), options));
    // On failure the returned null destroys the stack just built; WatchDevices has not run yet, so
    // no signal is connected.
    if (!stack->m_manager->StartReceiveThread()) {
        VLX_LOG(vlxlog::Error, "the HID receive thread did not start");
        return nullptr;
    }
    stack->WatchDevices();
    return stack;
}

DeviceStack::DeviceStack(ParamModel& model, std::unique_ptr<IHidBackend> backend,
    std::unique_ptr<ILocalAddressProvider> addresses, Options options)
    : m_backend(std::move(backend))
    , m_addresses(std::move(addresses))
    , m_options(options)
    , m_manager(std::make_unique<CDeviceManager>(m_backend.get()))
    , m_usb(std::make_unique<UsbLinkTransport>(*m_manager))
    , m_facade(std::make_unique<LinkFacade>(model))
    , m_wireless(std::make_unique<WirelessLink>(*m_facade, *m_addresses, m_options.wireless))
    , m_hotplug(std::make_unique<HotplugBridge>())
    , m_resume(std::make_unique<ResumeWatcher>())
{
    // Only USB is plugged in here; the wireless link, built in the list above, plugs itself in.
    m_facade->SetTransport(LinkKind::Usb, m_usb.get());
}

// Members go in reverse order of their declaration: the bridges (the monitor thread stops, queued
// events die with them), the wireless link, the facade, the USB transport, the manager.
DeviceStack::~DeviceStack() = default;

void DeviceStack::WatchDevices()
{
    // The monitor starts before the first enumeration, so a box arriving in between is not missed;
    // its events reach the device manager on the UI thread.
    QObject::connect(m_hotplug.get(), &HotplugBridge::deviceChanged, m_hotplug.get(),
        [this](int event, const QString& path, quint16 vendorId, quint16 productId) {
            // The int from the signal is cast back to DeviceEvent, and the QString node goes back
            // to std::string for the manager.
            m_manager->OnDeviceChange(
                static_cast<DeviceEvent>(event), path.toStdString(), vendorId, productId);
            // Only an arrival can bring a box that fails to open, so removals never trigger the
            // hint.
            if (static_cast<DeviceEvent>(event) == DeviceEvent::Arrival)
                HintUdevRuleIfNeeded();
        });
    // With watchUdev off the monitor never starts, but the connection above still carries events
    // that tests hand to Hotplug().
    if (m_options.watchUdev && !m_hotplug->Start())
        VLX_LOG(vlxlog::Info, "no udev monitor: boxes plugged in later are not noticed");
    // The watcher is the connection's context object, so the connection ends when the watcher is
    // destroyed.
    QObject::connect(m_resume.get(), &ResumeWatcher::resumed, m_resume.get(), [this] {
        VLX_LOG(vlxlog::Info, "resumed from sleep");
        m_manager->OnResume();
    });
}

void DeviceStack::ConnectFirst()
{
    // Enumerate returns the number found; index 0 is opened only when that is at least one,
    // otherwise the link stays in its no-box state.
    if (m_manager->Enumerate() > 0)
        m_manager->ConnectDevice(0);
    // Start-up runs before the window exists: the hint waits for the event loop.
    QTimer::singleShot(0, m_hotplug.get(), [this] { HintUdevRuleIfNeeded(); });
}

void DeviceStack::HintUdevRuleIfNeeded()
{
    // A connected USB box means nothing failed to open; once the hint has been shown, every later
    // call stops here.
    if (m_udevHintShown || m_manager->IsUsbConnected())
        return;
    // An injected check wins, so tests need not read the system's rule folders.
    const bool ruleInstalled = m_options.udevRuleInstalled
        ? m_options.udevRuleInstalled()
        : UdevRuleInstalled(UdevRuleFolders(), vlxbuild::kUdevRuleName);
    // Empty means no attached box with these ids failed to open; the flag then stays unset, so a
    // later arrival checks again.
    const std::optional<OpenProblem> problem
        = FindOpenProblem(*m_backend, CDeviceManager::kVendorId, CDeviceManager::kProductId, ruleInstalled);
    if (!problem)
        return;
    // Marked before reporting, so any later call returns at the first check.
    m_udevHintShown = true;
    // The log names the cause in fixed English; the user sees the translated text built below.
    VLX_LOG(vlxlog::Warn, "a box is attached at %s but cannot be opened: %s (%s)", problem->path.c_str(),
        std::strerror(problem->error),
        problem->cause == OpenProblemCause::NoRule ? "the udev rule is not installed"
            : problem->cause == OpenProblemCause::NotAtSeat
            ? "the rule is installed; this user is not at the seat"
            : "not a permission problem");
    const QString text = OpenProblemText(*problem);
    if (m_options.showOpenProblem) {
        m_options.showOpenProblem(text);
        return;
    }
    // Either pointer may be null; the message box then opens without a parent.
    AppContext* app = AppContext::Instance();
    IMainWindow* window = app != nullptr ? app->MainWindow() : nullptr;
    vlxui::ShowMessageBox(window != nullptr ? window->Window() : nullptr, text, vlxui::MsgCaption::Prompt);
}
