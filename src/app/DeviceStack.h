#pragma once
// The program's device objects, built in their order by the constructor and torn down in reverse by
// the destructor: the device manager with its receive thread over the HID backend and the USB
// transport over it, the link facade over the one parameter model with the USB transport plugged
// in, and the wireless link on the address the provider gives, which plugs itself in; device
// arrival and removal (udev, through the hot-plug bridge) and the wake-up after sleep (logind)
// reach the device manager on the UI thread. Every part exists for the stack's whole life: "no box
// attached" is a state of the link, never a missing part.
//
// Built once the Qt application exists (the bridges are Qt objects). The program builds it over
// hidapi and the PC's address; tests build the same stack over the simulated box and 127.0.0.1
// with free ports, and hand hot-plug events to Hotplug() the way the udev monitor does.

#include "common/NetWork/WirelessLink.h"

#include <QString>

#include <functional>
#include <memory>

class CDeviceManager;
class HotplugBridge;
class IHidBackend;
class ILocalAddressProvider;
class LinkFacade;
class ParamModel;
class ResumeWatcher;
class UsbLinkTransport;

class DeviceStack
{
public:
    struct Options
    {
        WirelessLink::Options wireless; // the server's and the announcement's ports, the period
        // Watch udev for boxes plugged in later and say when the udev rule is missing. Off in tests,
        // which deliver hot-plug events to Hotplug() themselves.
        bool watchUdev = true;
        // Whether udev has the box's rule; empty: look in udev's rule folders.
        std::function<bool()> udevRuleInstalled;
        // Shows the text of a box that cannot be opened; empty: a message box over the window.
        std::function<void(const QString&)> showOpenProblem;
    };

    // The whole stack with its receive thread running, or null when that thread did not start (the
    // program cannot talk to a box then and ends). The backend and the address provider live as
    // long as the stack.
    static std::unique_ptr<DeviceStack> Create(ParamModel& model, std::unique_ptr<IHidBackend> backend,
        std::unique_ptr<ILocalAddressProvider> addresses, Options options);
    ~DeviceStack();
    DeviceStack(const DeviceStack&) = delete;
    DeviceStack& operator=(const DeviceStack&) = delete;

    // Finds the first box and opens its device (no command is sent).
    void ConnectFirst();
    // A box is there but cannot be opened: logs the node and the error, and says once why and what
    // fixes it (install the udev rule, or be the user at the seat).
    void HintUdevRuleIfNeeded();

    CDeviceManager& Manager() const { return *m_manager; }
    LinkFacade& Facade() const { return *m_facade; }
    WirelessLink& Wireless() const { return *m_wireless; }
    // Where udev's events enter (any thread), and logind's wake-up.
    HotplugBridge& Hotplug() const { return *m_hotplug; }
    ResumeWatcher& Resume() const { return *m_resume; }

private:
    DeviceStack(ParamModel& model, std::unique_ptr<IHidBackend> backend,
        std::unique_ptr<ILocalAddressProvider> addresses, Options options);
    void WatchDevices();

    // Declared in the order of building; destroyed in reverse.
    std::unique_ptr<IHidBackend> m_backend;
    std::unique_ptr<ILocalAddressProvider> m_addresses;
    Options m_options;
    std::unique_ptr<CDeviceManager> m_manager;
    std::unique_ptr<UsbLinkTransport> m_usb;
    std::unique_ptr<LinkFacade> m_facade; // unplugs the USB transport as it goes
    std::unique_ptr<WirelessLink> m_wireless; // unplugs itself from the facade as it goes
    std::unique_ptr<HotplugBridge> m_hotplug; // udev's hidraw events, delivered on the UI thread
    std::unique_ptr<ResumeWatcher> m_resume; // logind's wake-up
    bool m_udevHintShown = false;
};
