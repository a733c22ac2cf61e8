/*
 * Keeps only the udev monitor's events that concern the box and reposts them to the bridge's own
 * thread as deviceChanged.
 */
#include "app/HotplugBridge.h"

#include <QMetaObject>

HotplugBridge::HotplugBridge(QObject* parent)
    : QObject(parent)
{ }

HotplugBridge::~HotplugBridge()
{
    m_monitor.Stop();
}

bool HotplugBridge::Start()
{
    return m_monitor.Start([this](DeviceEvent event, std::string path, uint16_t vid, uint16_t pid) {
        Deliver(event, path, vid, pid);
    });
}

void HotplugBridge::Stop()
{
    m_monitor.Stop();
}

bool HotplugBridge::IsWanted(DeviceEvent event, uint16_t vendorId, uint16_t productId)
{
    const bool box = vendorId == CDeviceManager::kVendorId && productId == CDeviceManager::kProductId;
    // A removal with both ids 0 (ids unknown) passes; an arrival with 0, 0 is dropped, as is every
    // event with another device's ids.
    if (event == DeviceEvent::RemoveComplete)
        return box || (vendorId == 0 && productId == 0);
    return box;
}

void HotplugBridge::Deliver(DeviceEvent event, const std::string& path, uint16_t vendorId, uint16_t productId)
{
    if (!IsWanted(event, vendorId, productId))
        return;
    // Converted before queuing: the lambda captures its own copy, so the caller's string may go
    // away.
    const QString node = QString::fromStdString(path);
    // Queued even on the bridge's own thread: the handler never runs inside the caller.
    QMetaObject::invokeMethod(
        this,
        [this, event, node, vendorId, productId] {
            emit deviceChanged(static_cast<int>(event), node, quint16 {vendorId}, quint16 {productId});
        },
        Qt::QueuedConnection);
}
