#pragma once
// The program's device objects, built in their order and torn down in reverse: the hidapi backend,
// the device manager with its receive thread, the link facade over the one parameter model, and the
// wireless link on the PC's address (config.ini [Network] Address, or found automatically); device
// arrival and removal from udev and the wake-up after sleep from logind reach the device manager on
// the UI thread.

#include "app/AppContext.h"
#include "ui/main/MainDlg.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class CDeviceManager;
class CHidHotplugMonitor;
class CLinkFacade;
class CWirelessLink;
class IHidBackend;
class ILocalAddressProvider;
class ParamModel;

// logind's PrepareForSleep(false) on the system bus: the machine woke up.
class CResumeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit CResumeWatcher(std::function<void()> onResume, QObject* parent = nullptr);
    // False when there is no system bus or no logind.
    bool Connect();

private Q_SLOTS:
    void PrepareForSleep(bool sleeping);

private:
    std::function<void()> m_onResume;
};

class CDeviceStack
{
public:
    // `configuredAddress`: empty = the host name's first IPv4 address.
    CDeviceStack(ParamModel& model, std::string configuredAddress);
    ~CDeviceStack();
    CDeviceStack(const CDeviceStack&) = delete;
    CDeviceStack& operator=(const CDeviceStack&) = delete;

    // Creates the objects and starts the receive thread.
    bool Start();
    // Finds the first box and opens its device (no command is sent).
    void ConnectFirst();
    void CloseLink();
    void StopServer();
    // Frees everything; the main window must be gone.
    void Shutdown();

    MainDlgDevices Devices() const;
    AppContext::DeviceHooks Hooks();

private:
    ParamModel& m_model;
    std::string m_configuredAddress;
    std::unique_ptr<IHidBackend> m_backend;
    std::unique_ptr<CDeviceManager> m_manager;
    std::unique_ptr<CLinkFacade> m_facade;
    std::unique_ptr<ILocalAddressProvider> m_addresses;
    std::unique_ptr<CWirelessLink> m_wireless;
    std::unique_ptr<QObject> m_uiContext; // queued device events die with it
    std::unique_ptr<CHidHotplugMonitor> m_hotplug;
    std::unique_ptr<CResumeWatcher> m_resume;
};
