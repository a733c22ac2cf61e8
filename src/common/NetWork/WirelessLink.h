#pragma once
// Everything the wireless link needs, owned together for the life of the program: the TCP server
// the box connects to, the announcer that tells the box where, and the parameter sender's thread.
// It plugs itself into the link (ILinkPort: the link facade) as its wireless transport, so every
// device operation can run over Wi-Fi, and unplugs itself when it goes.

#include "common/Link/LinkPort.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/TcpServerManager.h"
#include "common/NetWork/UdpBroadCastManager.h"
#include "common/NetWork/WirelessSender.h"
#include "common/NetWork/WirelessWorkThread.h"

#include <memory>

class WirelessLink
{
public:
    struct Options
    {
        uint16_t tcpPort = kWirelessPort; // 0 = any free port (tests)
        uint16_t announcePort = kWirelessPort; // where the box listens for announcements
        int announcePeriodMs = kAnnouncementPeriodMs;
        int restartPauseMs = 200;
    };

    // `link` and `addresses` must outlive this object.
    WirelessLink(ILinkPort& link, const ILocalAddressProvider& addresses, Options options);
    WirelessLink(ILinkPort& link, const ILocalAddressProvider& addresses);
    ~WirelessLink();
    WirelessLink(const WirelessLink&) = delete;
    WirelessLink& operator=(const WirelessLink&) = delete;

    // The user chose "Wireless": listen for the box and announce where.
    void StartWireless();
    // The PC's address changed (called on the announcer's thread): start over on the new one.
    void RestartWireless();
    // The user chose "USB": announce no more.
    void StopAnnouncer();

    // A worker for one wireless device task, able to interrupt a request when it is stopped.
    std::unique_ptr<CWirelessWorkThread> MakeWorker();

    CTCPServerManager& Server() { return m_server; }
    // Where the PC's own address comes from (the network dialog shows it as a default).
    const ILocalAddressProvider& Addresses() const { return m_addresses; }
    CUdpBroadCastManager& Announcer() { return m_announcer; }
    WirelessSender& Sender() { return m_sender; }

private:
    ILinkPort& m_link;
    const ILocalAddressProvider& m_addresses;
    Options m_options;
    CTCPServerManager m_server;
    CUdpBroadCastManager m_announcer;
    WirelessSender m_sender;
};
