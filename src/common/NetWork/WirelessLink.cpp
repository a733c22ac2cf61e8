/*
 * Builds the wireless transport and plugs it into the link. The constructor gives the server its
 * announcer and registers the server and the parameter sender's thread with the link; the
 * destructor unregisters them before stopping anything. StartWireless restarts the TCP server and
 * announces only once it listens, naming the port it actually got. The announcer's address-change
 * callback calls RestartWireless, which closes the server, pauses, and starts again. Workers from
 * MakeWorker cancel the server's pending request when stopped.
 */
#include "common/NetWork/WirelessLink.h"

#include "common/Link/DeviceOperations.h"
#include "common/Link/ParamSender.h"

#include <chrono>
#include <thread>

WirelessLink::WirelessLink(ILinkPort& link, const ILocalAddressProvider& addresses, Options options)
    : m_link(link)
    , m_addresses(addresses)
    , m_options(options)
    , m_server(addresses, options.tcpPort)
    , m_announcer(addresses,
          CUdpBroadCastManager::Options {options.announcePort, options.tcpPort, options.announcePeriodMs},
          [this] { RestartWireless(); })
    , m_sender(link.Sender())
{
    m_server.SetAnnouncer(&m_announcer);
    m_link.SetTransport(LinkKind::Wireless, &m_server);
    m_link.Sender().SetWirelessSender(&m_sender);
}

WirelessLink::WirelessLink(ILinkPort& link, const ILocalAddressProvider& addresses)
    : WirelessLink(link, addresses, Options {})
{ }

WirelessLink::~WirelessLink()
{
    // Unregistered before the members stop, so the link no longer hands work to a sender or server
    // that is shutting down.
    m_link.Sender().SetWirelessSender(nullptr);
    m_link.SetTransport(LinkKind::Wireless, nullptr);
    m_sender.Stop();
    m_announcer.Stop();
    m_server.StopServer();
}

void WirelessLink::StartWireless()
{
    // The server listens before the first announcement goes out, and the announcement names the
    // port it really got.
    m_server.StopServer();
    m_server.StartServer();
    // When listening failed, an announcer left running from an earlier start is stopped, so the
    // box is not sent to a port nobody listens on.
    if (!m_server.IsServerStarted()) {
        m_announcer.Stop();
        return;
    }
    m_announcer.SetTcpPort(m_server.Port());
    m_announcer.Start();
}

void WirelessLink::RestartWireless()
{
    m_server.StopServer();
    // restartPauseMs defaults to 200 ms.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(m_options.restartPauseMs)); // let the box see the close
    StartWireless();
}

void WirelessLink::StopAnnouncer()
{
    m_announcer.Stop();
}

std::unique_ptr<CWirelessWorkThread> WirelessLink::MakeWorker()
{
    // The cancel hook captures this, so the worker must not outlive this WirelessLink.
    return std::make_unique<CWirelessWorkThread>(
        m_link.Operations(), [this] { m_server.CancelPendingRequest(); });
}
