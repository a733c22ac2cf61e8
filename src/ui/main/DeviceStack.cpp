/*
 * Builds and tears down the program's device objects. Start creates each object from the ones made
 * before it and starts the manager's receive thread. It then wires udev hotplug and logind resume
 * so that both reach the device manager on the UI thread. Shutdown resets the objects in reverse
 * order, and the destructor calls it. Hooks hands these operations to the application as callbacks
 * bound to this stack.
 */
#include "ui/main/DeviceStack.h"

#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/HidBackend.h"
#include "common/HidDevice/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"
#include "ui/main/HidHotplugMonitor.h"

#include <QDBusConnection>

CResumeWatcher::CResumeWatcher(std::function<void()> onResume, QObject* parent)
    : QObject(parent)
    , m_onResume(std::move(onResume))
{ }

bool CResumeWatcher::Connect()
{
    // False when the system bus is unreachable or the subscription to logind's PrepareForSleep
    // signal fails; the slot is named by its SLOT signature.
    QDBusConnection bus = QDBusConnection::systemBus();
    return bus.isConnected()
        && bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
            SLOT(PrepareForSleep(bool)));
}

void CResumeWatcher::PrepareForSleep(bool sleeping)
{
    // logind sends true before sleeping and false after waking; only the wake-up runs the
    // callback.
    if (!sleeping && m_onResume)
        m_onResume();
}

CDeviceStack::CDeviceStack(ParamModel& model, std::string configuredAddress)
    : m_model(model)
    , m_configuredAddress(std::move(configuredAddress))
{ }

CDeviceStack::~CDeviceStack()
{
    Shutdown();
}

bool CDeviceStack::Start()
{
    m_backend = std::make_unique<CHidApiBackend>();
    m_manager = std::make_unique<CDeviceManager>(m_backend.get());
    m_facade = std::make_unique<CLinkFacade>(m_model, m_manager.get());
    m_addresses = std::make_unique<SystemLocalAddressProvider>(m_configuredAddress);
    m_wireless = std::make_unique<CWirelessLink>(*m_facade, *m_addresses);
    if (!m_configuredAddress.empty())
        VLX_LOG(vlxlog::Info, "wireless link on the configured address %s", m_configuredAddress.c_str());
    // When the receive thread fails, the objects built so far stay until Shutdown, and no hotplug
    // monitor or resume watcher is made.
    if (!m_manager->StartReceiveThread()) {
        VLX_LOG(vlxlog::Error, "the HID receive thread did not start");
        return false;
    }
    // Device events arrive on the monitor's thread; the device manager takes them on the UI thread.
    m_uiContext = std::make_unique<QObject>();
    // The path and ids are copied into the queued call, so they stay valid after the monitor's
    // callback returns.
    QObject* context = m_uiContext.get();
    m_hotplug = std::make_unique<CHidHotplugMonitor>([this, context](bool arrived, const std::string& path,
                                                         uint16_t vendorId, uint16_t productId) {
        QMetaObject::invokeMethod(
            context,
            [this, arrived, path, vendorId, productId] {
                // m_manager is checked when the call runs on the UI thread, not when it was
                // queued.
                if (m_manager) {
                    m_manager->OnDeviceChange(arrived ? DeviceEvent::Arrival : DeviceEvent::RemoveComplete,
                        path, vendorId, productId);
                }
            },
            Qt::QueuedConnection);
    });
    m_hotplug->Start();
    // A wake-up lets the manager reopen USB; without logind this is only logged, and Start still
    // succeeds.
    m_resume = std::make_unique<CResumeWatcher>([this] {
        VLX_LOG(vlxlog::Info, "resumed from sleep");
        if (m_manager)
            m_manager->OnResume();
    });
    if (!m_resume->Connect())
        VLX_LOG(vlxlog::Info, "no logind on the system bus: USB is not reopened after sleep");
    return true;
}

void CDeviceStack::ConnectFirst()
{
    // Nothing is opened when none is found; with several boxes, index 0 is taken.
    if (m_manager && m_manager->Enumerate() > 0)
        m_manager->ConnectDevice(0);
}

void CDeviceStack::CloseLink()
{
    if (m_facade)
        m_facade->CloseLink();
}

void CDeviceStack::StopServer()
{
    // Does nothing before Start and after Shutdown, since m_wireless is null then.
    if (m_wireless) {
        m_wireless->StopAnnouncer();
        m_wireless->Server().StopServer();
    }
}

void CDeviceStack::Shutdown()
{
    // The event sources go first, so no hotplug or resume event reaches a manager being destroyed,
    // and the context goes before the objects that queued calls use. The wireless link goes before
    // the facade it was built on, and the backend goes last, after the manager that used it.
    m_resume.reset();
    if (m_hotplug)
        m_hotplug->Stop();
    m_hotplug.reset();
    m_uiContext.reset();
    m_wireless.reset();
    m_facade.reset();
    m_manager.reset();
    m_addresses.reset();
    m_backend.reset();
}

MainDlgDevices CDeviceStack::Devices() const
{
    // Raw pointers that are null before Start and after Shutdown.
    return MainDlgDevices {&m_model, m_manager.get(), m_facade.get(), m_wireless.get()};
}

AppContext::DeviceHooks CDeviceStack::Hooks()
{
    AppContext::DeviceHooks hooks;
    // Each hook captures this, so the stack must outlive every call to them.
    hooks.start = [this] { return Start(); };
    hooks.connectFirst = [this] { ConnectFirst(); };
    hooks.closeLink = [this] { CloseLink(); };
    hooks.stopServer = [this] { StopServer(); };
    hooks.shutdown = [this] { Shutdown(); };
    return hooks;
}
