#pragma once
// Tells the box where to connect: while the wireless link is being set up, a 54-byte datagram
// every 2000 ms to the network's broadcast address carries the PC's address and the TCP port of
// the server. A box in search mode connects there. The announcer also listens on its socket (a
// sender becomes the new destination; a datagram with byte 14 = 1 stops it) and watches the
// PC's address: when it changes, the whole wireless link is restarted.

#include "common/Link/ThreadObject.h"
#include "common/NetWork/LocalAddress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

inline constexpr uint16_t kWirelessPort = 8086;
inline constexpr size_t kAnnouncementSize = 54;
inline constexpr uint8_t kAnnouncementCommand = 0x90;
inline constexpr int kAnnouncementPeriodMs = 2000;

using Announcement = std::array<uint8_t, kAnnouncementSize>;

// The datagram for a local address and TCP port; the check byte covers the Wi-Fi module's
// "\r\n+IPD,54:" prefix and bytes 0 … 52, as the module hands the frame on.
Announcement BuildAnnouncement(const std::string& localAddress, uint16_t tcpPort);
// True when the check byte of a received announcement is right.
bool AnnouncementCheckIsValid(const Announcement& datagram);
// The address and port text an announcement carries; false when they are not well formed.
bool ParseAnnouncement(const Announcement& datagram, std::string& address, uint16_t& tcpPort);

class CUdpBroadCastManager
{
public:
    struct Options
    {
        uint16_t destinationPort = kWirelessPort; // where the box listens
        uint16_t tcpPort = kWirelessPort; // the server port the datagram names
        int periodMs = kAnnouncementPeriodMs;
    };

    // `onAddressChanged` runs on the announcing thread when the PC's address has changed (the
    // device manager's RestartWireless); it may call Start and Stop of this announcer.
    CUdpBroadCastManager(
        const ILocalAddressProvider& addresses, Options options, std::function<void()> onAddressChanged);
    ~CUdpBroadCastManager();
    CUdpBroadCastManager(const CUdpBroadCastManager&) = delete;
    CUdpBroadCastManager& operator=(const CUdpBroadCastManager&) = delete;

    // The server port the announcements name (the one the server really listens on).
    void SetTcpPort(uint16_t port);
    // Starts announcing (stopping an earlier announcement first). False, with nothing started,
    // when the PC has no address or the socket cannot be made.
    bool Start();
    // Closes the socket and ends both threads; nothing is sent after it returns. Callable from
    // any thread, including the announcer's own.
    void Stop();
    // Ends the announcement at once without waiting for its threads (they are joined by the next
    // Start or Stop): for callers that the announcing thread itself may be waiting for.
    void StopWithoutWaiting();
    bool IsRunning() const;

    // The address being announced, and the local port the announcer's socket got.
    std::string LocalAddressText() const;
    uint16_t SocketPort() const;

private:
    struct Run;
    // Ends the current run (only when it is `onlyIfCurrent`, if given) and, with `join`, joins
    // the threads of every ended run except the calling one.
    void Shutdown(const Run* onlyIfCurrent, bool join);
    static void AnnounceThread(CUdpBroadCastManager* self, Run& run, FunctionThread& thread);
    static void ListenThread(CUdpBroadCastManager* self, Run& run, FunctionThread& thread);

    const ILocalAddressProvider& m_addresses;
    Options m_options;
    std::function<void()> m_onAddressChanged;

    mutable std::mutex m_mutex; // guards m_current and m_retired
    std::shared_ptr<Run> m_current;
    std::vector<std::shared_ptr<Run>> m_retired; // stopped runs whose threads are not joined yet
};
