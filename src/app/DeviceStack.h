#pragma once
// The program's device objects, built in their order and torn down in reverse: the hidapi backend,
// the device manager with its receive thread and the USB transport over it, the link facade over the
// one parameter model with the USB transport plugged in, and the wireless link on the PC's address
// (config.ini [Network] Address, or found automatically), which plugs itself in; device
// arrival and removal from udev and the wake-up after sleep from logind reach the device manager on
// the UI thread.

#include "app/AppContext.h"
#include "ui/main/MainDlg.h"

#include <functional>
#include <memory>
#include <string>

class CDeviceManager;
class UsbLinkTransport;
class HotplugBridge;
class ResumeWatcher;
class LinkFacade;
class WirelessLink;
class IHidBackend;
class ILocalAddressProvider;
class ParamModel;

class DeviceStack
{
public:
    // `configuredAddress`: empty = the host name's first IPv4 address.
    DeviceStack(ParamModel& model, std::string configuredAddress);
    ~DeviceStack();
    DeviceStack(const DeviceStack&) = delete;
    DeviceStack& operator=(const DeviceStack&) = delete;

    // Creates the objects and starts the receive thread.
    bool Start();
    // Finds the first box and opens its device (no command is sent).
    void ConnectFirst();
    // A box is there but this user may not open it: says once how to install the udev rule.
    void HintUdevRuleIfNeeded();
    // Frees everything; the main window must be gone.
    void Shutdown();

    MainDlgDevices Devices() const;
    AppContext::DeviceHooks Hooks();

private:
    ParamModel& m_model;
    std::string m_configuredAddress;
    std::unique_ptr<IHidBackend> m_backend;
    std::unique_ptr<CDeviceManager> m_manager;
    std::unique_ptr<UsbLinkTransport> m_usb;
    std::unique_ptr<LinkFacade> m_facade;
    std::unique_ptr<ILocalAddressProvider> m_addresses;
    std::unique_ptr<WirelessLink> m_wireless;
    std::unique_ptr<HotplugBridge> m_hotplug; // udev's hidraw events, delivered on the UI thread
    std::unique_ptr<ResumeWatcher> m_resume; // logind's wake-up
    bool m_udevHintShown = false;
};
