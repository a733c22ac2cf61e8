#pragma once
// The box's Wi-Fi module as the network dialog drives it: its state, the networks it can see, the
// network it uses, and new settings. Names are the module's raw bytes.

#include "common/Link/ServiceContext.h"

#include <array>
#include <mutex>
#include <string>

inline constexpr int kWifiScanEntries = 20;
// One name per entry, zero-terminated after its 20 bytes.
using WifiScanTable = std::array<std::array<char, kWifiNameBytes + 1>, kWifiScanEntries>;

// The payload of CMD_WIFI_SET is WifiRequest (Frame.h).
class WifiModuleService
{
public:
    explicit WifiModuleService(const ServiceContext& context);

    // The module's state; 0 also when the link is closed or the exchange failed.
    uint8_t ReadWifiState();
    // Up to 20 entries, until the box's end marker; any failure leaves the list empty.
    LinkResult ReadWifiScanList();
    // The raw bytes of the network's name without trailing zeros; empty when none or on failure.
    std::string ReadWifiCurrent();
    // The module's result code, or −1 when the link is closed or the exchange failed.
    int WriteWifiSettings(const WifiRequest& request);
    // The list the last ReadWifiScanList left, as a copy (another thread may be reading a new one).
    WifiScanTable WifiScanList() const;

private:
    void ClearScanList();

    ServiceContext m_context;
    mutable std::mutex m_scanMutex;
    WifiScanTable m_scan {};
};
