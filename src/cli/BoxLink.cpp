/*
 * Opens velvoxctl's link to one box over USB, Wi-Fi or a venue session, then reads every
 * parameter. The standalone constructor builds the backend, the device manager, the USB transport
 * and the facade in that order; Open picks the transport from LinkChoice, waits on one deadline
 * and then calls OpenSession. A venue link builds none of these and borrows a session from the
 * venue's server; Facade and Model switch to that session once it exists. MessageWaiter collects
 * the facade's window messages, so OpenWifi can block until the box is accepted.
 */
#include "cli/BoxLink.h"

#include "cli/VenueLink.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/UdevMonitor.h"
#include "common/HidDevice/UsbLinkTransport.h"
#include "common/Link/WindowMessages.h"
#include "sim/SimulatedBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace vlxcli {

namespace {

using Clock = std::chrono::steady_clock;

// How often an absent USB box is looked for again while the time-out runs.
constexpr auto kUsbPollPeriod = std::chrono::milliseconds(100);

Clock::time_point DeadlineAfter(double seconds)
{
    // The time is clamped to 0 through 86400 s, and NaN or infinity count as 0: 2.5 gives 2500 ms,
    // and -3 gives a deadline of now.
    const double ms = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) * 1000.0 : 0.0;
    return Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(ms));
}

} // namespace

// --- MessageWaiter -------------------------------------------------------------------------------

void MessageWaiter::Post(uint32_t msg, uintptr_t, intptr_t)
{
    {
        std::lock_guard lock(m_mutex);
        // Messages are never removed, so one that arrived before WaitFor began is still found.
        m_messages.push_back(msg);
    }
    // The notification comes after the lock is released, so a woken waiter can take the mutex at
    // once.
    m_arrived.notify_all();
}

intptr_t MessageWaiter::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // A Send is recorded like a Post and always answers 0.
    Post(msg, wParam, lParam);
    return 0;
}

bool MessageWaiter::WaitFor(uint32_t msg, Clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked before any wait, so an earlier arrival returns true at once; the
    // result is false only when the deadline passes without the message.
    return m_arrived.wait_until(lock, deadline,
        [&] { return std::find(m_messages.begin(), m_messages.end(), msg) != m_messages.end(); });
}

// --- BoxLink -------------------------------------------------------------------------------------

BoxLink::BoxLink(LinkOptions options, LinkSeams seams)
    : m_options(std::move(options))
    , m_seams(std::move(seams))
{
    if (m_options.choice == LinkChoice::Simulated)
        m_simulated = std::make_unique<SimulatedBox>(m_options.stateFile);
    // Backend order: the simulated box first, then the seam's factory, else hidapi.
    if (m_simulated)
        m_backend = m_simulated->MakeBackend();
    else if (m_seams.usbBackend)
        m_backend = m_seams.usbBackend();
    else
        m_backend = std::make_unique<HidApiBackend>();
    m_manager = std::make_unique<CDeviceManager>(m_backend.get());
    m_manager->SetRemovalSettleMs(0);
    m_usb = std::make_unique<UsbLinkTransport>(*m_manager);
    m_facade = std::make_unique<LinkFacade>(m_model);
    m_facade->SetTransport(LinkKind::Usb, m_usb.get());
    m_facade->SetWindowSink(&m_messages);
    // -1 keeps the facade's own settle pause; 0 or more replaces it.
    if (m_seams.linkSettleMs >= 0)
        m_facade->SetLinkSettleMs(m_seams.linkSettleMs);
    // Only a positive cap is applied; 0 leaves the facade's own reply waits.
    if (m_seams.replyWaitCapMs > 0)
        m_facade->SetReplyWaitCapMs(m_seams.replyWaitCapMs);
}

// m_facade stays null here; Facade and Model reach the box only through m_session, which
// OpenVenueBox sets.
BoxLink::BoxLink(VenueLink* venue, std::string address)
    : m_inVenue(true)
    , m_venue(venue)
    , m_venueAddress(std::move(address))
{ }

LinkFacade& BoxLink::Facade()
{
    // Once a venue session exists, its facade is used instead of the local one.
    return m_session ? m_session->Facade() : *m_facade;
}

ParamModel& BoxLink::Model()
{
    return m_session ? m_session->Model() : m_model;
}

BoxLink::~BoxLink()
{
    // The wireless link unplugs itself from the facade; the facade unplugs the USB transport; the
    // manager stops its receive thread; the simulated box saves its state last.
    m_wireless.reset();
    m_facade.reset();
    m_usb.reset();
    m_manager.reset();
    m_backend.reset();
}

ExitCode BoxLink::Open(std::ostream& err)
{
    if (m_inVenue)
        return OpenVenueBox(err);
    // One deadline bounds only the wait for a transport; the link's opening and reading in
    // OpenSession are not bound by it.
    const Clock::time_point deadline = DeadlineAfter(m_options.timeoutSeconds);
    const ExitCode transport
        = m_options.choice == LinkChoice::Wifi ? OpenWifi(err, deadline) : OpenUsb(err, deadline);
    if (transport != ExitCode::Ok)
        return transport;
    return OpenSession(err);
}

ExitCode BoxLink::OpenUsb(std::ostream& err, Clock::time_point deadline)
{
    if (!m_manager->StartReceiveThread()) {
        err << "velvoxctl: the USB receive thread did not start\n";
        return ExitCode::NoBox;
    }
    m_facade->SetLinkKind(LinkKind::Usb);
    // A box plugged in while the time-out runs is found too; one that is there but cannot be opened
    // is a permission problem, said at once.
    const auto lockedNodes = [this] {
        // The seam comes first, so tests can report locked nodes without udev.
        return m_seams.permissionProblem ? m_seams.permissionProblem()
                                         : UdevMonitor::HidrawPermissionProblem();
    };
    std::vector<std::string> locked;
    while (true) {
        // When a box is enumerated but cannot be connected, a locked hidraw node ends the wait at
        // once; without one, polling goes on until the deadline.
        if (m_manager->Enumerate() > 0) {
            if (m_manager->ConnectDevice(0))
                return ExitCode::Ok;
            if (locked = lockedNodes(); !locked.empty())
                break;
        }
        if (Clock::now() >= deadline)
            break;
        // Sleeps the shorter of 100 ms and the time left, so the last poll falls close to the
        // deadline.
        std::this_thread::sleep_for(std::min<Clock::duration>(kUsbPollPeriod, deadline - Clock::now()));
    }
    // Asked again after the time-out, so a box that never enumerated but has a locked node still
    // gets the permission message instead of "no box".
    if (locked.empty())
        locked = lockedNodes();
    if (!locked.empty()) {
        err << "velvoxctl: a box is attached at " << locked.front()
            << " but this user may not open it: install the velvox package (it brings the udev rule "
               "70-velvox.rules), or run `velvox --print-udev-rules | sudo tee "
               "/etc/udev/rules.d/70-velvox.rules`, then plug the box in again; the rule gives the box to "
               "the user at the seat only, not to a login over SSH\n";
        return ExitCode::NoBox;
    }
    err << "velvoxctl: no box on USB within " << m_options.timeoutSeconds << " s\n";
    return ExitCode::NoBox;
}

std::unique_ptr<ILocalAddressProvider> AnnouncedAddress(
    const LinkOptions& options, const LinkSeams& seams, std::ostream& err, ExitCode& code)
{
    std::unique_ptr<ILocalAddressProvider> addresses;
    // The order is --address, then the configured address handed to the system provider, then the
    // PC's own.
    if (options.address.empty()) {
        addresses = std::make_unique<SystemLocalAddressProvider>(seams.configuredAddress);
    } else {
        // A malformed --address is a usage error, reported before any socket is opened.
        if (!IsIpv4Text(options.address)) {
            err << "velvoxctl: --address wants an IPv4 address such as 192.168.1.23\n";
            code = ExitCode::Usage;
            return nullptr;
        }
        // The broadcast address is derived from the given address by SlashTwentyFourBroadcast.
        addresses = std::make_unique<FixedLocalAddressProvider>(
            LocalAddress {options.address, SlashTwentyFourBroadcast(options.address)});
    }
    // Checked once here, so a PC without an address fails before the server starts.
    if (!addresses->GetLocalAddress()) {
        err << "velvoxctl: this PC has no network address to announce (give one with --address)\n";
        code = ExitCode::NoBox;
        return nullptr;
    }
    code = ExitCode::Ok;
    return addresses;
}

ExitCode BoxLink::OpenWifi(std::ostream& err, Clock::time_point deadline)
{
    ExitCode code = ExitCode::Ok;
    m_addresses = AnnouncedAddress(m_options, m_seams, err, code);
    if (!m_addresses)
        return code;
    WirelessLink::Options options;
    options.tcpPort = m_seams.tcpPort;
    options.announcePort = m_seams.announcePort;
    options.announcePeriodMs = m_seams.announcePeriodMs;
    m_wireless = std::make_unique<WirelessLink>(*m_facade, *m_addresses, options);
    m_facade->SetLinkKind(LinkKind::Wireless);
    m_wireless->StartWireless();
    // Any failure to start the server is reported as the port being in use.
    if (!m_wireless->Server().IsServerStarted()) {
        err << "velvoxctl: port " << m_seams.tcpPort << " is in use \xE2\x80\x94 is velvox running?\n";
        return ExitCode::NoBox;
    }
    // Blocks until the facade posts UM_WIRELESS_ACCEPTED or the shared deadline passes.
    if (!m_messages.WaitFor(UM_WIRELESS_ACCEPTED, deadline)) {
        err << "velvoxctl: no box connected over Wi-Fi within " << m_options.timeoutSeconds << " s\n";
        return ExitCode::NoBox;
    }
    // The announcement stops once one box is accepted; Close stops it again without harm.
    m_wireless->StopAnnouncer();
    return ExitCode::Ok;
}

ExitCode BoxLink::OpenVenueBox(std::ostream& err)
{
    if (m_venue == nullptr)
        return ExitCode::NoBox;
    // A venue that fails to start returns its own exit code unchanged.
    if (const ExitCode started = m_venue->Start(err); started != ExitCode::Ok)
        return started;
    // Waits on the venue's shared deadline, not on this link's own time-out.
    m_session = m_venue->Server().WaitForBox(m_venueAddress, m_venue->Deadline());
    if (!m_session) {
        err << "velvoxctl: no box at " << m_venue->Shown(m_venueAddress) << " within "
            << m_venue->TimeoutSeconds() << " s\n";
        return ExitCode::NoBox;
    }
    return OpenSession(err);
}

ExitCode BoxLink::OpenSession(std::ostream& err)
{
    // A version mismatch gets its own sentence; other failures use Describe, and ExitCodeOf
    // chooses the exit code.
    if (const LinkResult opened = Facade().OpenLink(); !opened) {
        if (opened == LinkStatus::VersionMismatch)
            err << "velvoxctl: the box speaks another protocol version\n";
        else
            err << "velvoxctl: the box did not open the link: " << Describe(opened) << "\n";
        return ExitCodeOf(opened);
    }
    // A link that opened but could not be read counts as a failure.
    if (const LinkResult read = Facade().ReadAll(); !read) {
        err << "velvoxctl: reading the box's settings failed: " << Describe(read) << "\n";
        return ExitCodeOf(read);
    }
    return ExitCode::Ok;
}

void BoxLink::Close()
{
    // A venue link without a session has no facade at all, so the check keeps Facade from being
    // reached in that case.
    if ((m_session || m_facade) && Facade().IsLinkOpen())
        Facade().CloseLink();
    if (m_wireless)
        m_wireless->StopAnnouncer();
}

std::string Describe(LinkResult result)
{
    // Each known status has a sentence; any status outside the switch falls back to its Name.
    switch (result.Status()) {
    case LinkStatus::Ok:
        return "done";
    case LinkStatus::LinkClosed:
        return "the link is closed";
    case LinkStatus::Timeout:
        return "the box did not answer";
    case LinkStatus::Refused:
        return "the box refused";
    case LinkStatus::BadReply:
        return "the box's reply made no sense";
    case LinkStatus::VersionMismatch:
        return "the box speaks another protocol version";
    case LinkStatus::Cancelled:
        return "cancelled";
    case LinkStatus::BadArgument:
        return "bad argument";
    }
    return result.Name();
}

ExitCode ExitCodeOf(LinkResult result)
{
    if (result)
        return ExitCode::Ok;
    // Every failure other than a refusal, a timeout included, counts as no box.
    return result == LinkStatus::Refused ? ExitCode::Refused : ExitCode::NoBox;
}

} // namespace vlxcli
