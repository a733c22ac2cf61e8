/*
 * Runs each Wi-Fi exchange with the box as one request and reply through the service context,
 * checking the link first and turning any failure into a neutral value. Only the scan list is
 * stored, under a mutex, so WifiScanList can copy it from another thread while ReadWifiScanList
 * fills it.
 */
#include "common/Link/WifiModuleService.h"

#include <algorithm>

WifiModuleService::WifiModuleService(const ServiceContext& context)
    : m_context(context)
{ }

uint8_t WifiModuleService::ReadWifiState()
{
    if (!m_context.link.IsLinkOpen())
        return 0;
    Frame reply {};
    if (!m_context.Request(MakeWifiStateRequest(), reply))
        return 0;
    return ParseWifiStateReply(reply).value_or(0);
}

void WifiModuleService::ClearScanList()
{
    std::lock_guard lock(m_scanMutex);
    for (auto& entry : m_scan)
        entry.fill(0);
}

LinkResult WifiModuleService::ReadWifiScanList()
{
    // The list is cleared before the first request, so a closed link leaves an empty list rather
    // than the previous scan.
    ClearScanList();
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    for (int i = 0; i < kWifiScanEntries; ++i) {
        Frame reply {};
        const LinkResult result = m_context.Request(MakeWifiScanRequest(static_cast<uint8_t>(i)), reply);
        // A failed exchange and an unparsed reply both leave entry empty. The mark then decides
        // whether to fill slot i, stop at the end marker, or fail.
        const std::optional<WifiScanReply> entry = result ? ParseWifiScanReply(reply) : std::nullopt;
        if (entry && entry->mark == WifiScanMark::Entry) {
            std::lock_guard lock(m_scanMutex);
            std::copy(entry->name.begin(), entry->name.end(), m_scan[static_cast<size_t>(i)].begin());
            continue;
        }
        if (entry && entry->mark == WifiScanMark::End)
            return LinkStatus::Ok;
        ClearScanList();
        // A successful exchange whose reply is neither an entry nor an end marker reports
        // BadReply. A failed exchange passes on its own result.
        return result ? LinkResult(LinkStatus::BadReply) : result;
    }
    return LinkStatus::Ok;
}

std::string WifiModuleService::ReadWifiCurrent()
{
    if (!m_context.link.IsLinkOpen())
        return {};
    Frame reply {};
    if (!m_context.Request(MakeWifiCurrentRequest(), reply))
        return {};
    return ParseWifiCurrentReply(reply).value_or(std::string());
}

int WifiModuleService::WriteWifiSettings(const WifiRequest& request)
{
    if (!m_context.link.IsLinkOpen())
        return -1;
    Frame reply {};
    if (!m_context.Request(MakeWifiSetRequest(request), reply))
        return -1;
    const std::optional<uint8_t> result = ParseWifiSetReply(reply);
    return result ? *result : -1;
}

WifiScanTable WifiModuleService::WifiScanList() const
{
    std::lock_guard lock(m_scanMutex);
    return m_scan;
}
