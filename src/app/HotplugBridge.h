#pragma once
// Hands the udev monitor's hot-plug events to the UI thread. The monitor thread decodes udev
// events; the bridge keeps those of the box and emits deviceChanged() on the thread the bridge
// lives on (the UI thread), where the main window passes them to CDeviceManager::OnDeviceChange.

#include "common/HidDevice/UdevMonitor.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

class HotplugBridge : public QObject
{
    Q_OBJECT
public:
    explicit HotplugBridge(QObject* parent = nullptr);
    // Stops the monitor thread first, so no event arrives for a bridge being destroyed.
    ~HotplugBridge() override;

    // Starts the monitor. Call it before the device manager's first enumeration, so a box that
    // arrives in between is not missed. False without udev: then there are no hot-plug events.
    bool Start();
    void Stop();
    bool IsRunning() const { return m_monitor.IsRunning(); }

    // Whether an event concerns the box: an arrival with its ids, or a removal with its ids or
    // with ids unknown (the device manager compares a removed path with the connected one anyway).
    static bool IsWanted(DeviceEvent event, uint16_t vendorId, uint16_t productId);

    // The monitor's callback; callable from any thread. Tests use it to stand in for udev.
    void Deliver(DeviceEvent event, const std::string& path, uint16_t vendorId, uint16_t productId);

signals:
    // event: the DeviceEvent value; path: the hidraw node ("/dev/hidraw3").
    void deviceChanged(int event, QString path, quint16 vid, quint16 pid);

private:
    UdevMonitor m_monitor;
};
