#include "ui/main/DeviceStack.h"

#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/HidBackend.h"
#include "common/HidDevice/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"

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
    if (!m_manager->StartReceiveThread()) {
        VLX_LOG(vlxlog::Error, "the HID receive thread did not start");
        return false;
    }
    return true;
}

void CDeviceStack::ConnectFirst()
{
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
    if (m_wireless) {
        m_wireless->StopAnnouncer();
        m_wireless->Server().StopServer();
    }
}

void CDeviceStack::Shutdown()
{
    m_wireless.reset();
    m_facade.reset();
    m_manager.reset();
    m_addresses.reset();
    m_backend.reset();
}

MainDlgDevices CDeviceStack::Devices() const
{
    return MainDlgDevices {&m_model, m_manager.get(), m_facade.get(), m_wireless.get()};
}

AppContext::DeviceHooks CDeviceStack::Hooks()
{
    AppContext::DeviceHooks hooks;
    hooks.start = [this] { return Start(); };
    hooks.connectFirst = [this] { ConnectFirst(); };
    hooks.closeLink = [this] { CloseLink(); };
    hooks.stopServer = [this] { StopServer(); };
    hooks.shutdown = [this] { Shutdown(); };
    return hooks;
}
