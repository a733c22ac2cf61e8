#pragma once
// velvoxctl's link to one box, built like the program's device stack but without a window: the
// device manager with its receive thread over a HID backend (hidapi, or the simulated box of a
// state file), the USB transport, the link facade over a parameter model of its own, and on Wi-Fi
// the wireless link (TCP server on port 8086 and the announcement). Open() waits for the box up to
// the time-out, opens the link and reads every parameter, as the program does when it connects.
// Members are built in declaration order and torn down in reverse.

#include "cli/ExitCode.h"
#include "common/HidDevice/HidBackend.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/WirelessLink.h"
#include "model/ParamModel.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

class CDeviceManager;
class SimulatedBox;
class UsbLinkTransport;
class VenueSession;

namespace vlxcli {

enum class LinkChoice { Usb, Wifi, Simulated };

struct LinkOptions
{
    LinkChoice choice = LinkChoice::Usb;
    std::string address; // --address: the address announced on Wi-Fi; empty: as velvox finds it
    std::string stateFile; // --simulated-box STATE
    double timeoutSeconds = 10.0;
};

// What tests and benchmarks change; the program keeps the defaults.
struct LinkSeams
{
    // The USB backend (tests: a SimHidBackend with their own box); null: hidapi.
    std::function<std::unique_ptr<IHidBackend>()> usbBackend;
    // The server's port and where the announcement goes: 8086 in use; tests pick free ports (the
    // server 0 for any, the announcement the simulated module's port).
    uint16_t tcpPort = kWirelessPort;
    uint16_t announcePort = kWirelessPort;
    int announcePeriodMs = kAnnouncementPeriodMs;
    // The pause after the box accepts the link (the program's 200 ms); -1 keeps the link's default.
    int linkSettleMs = -1;
    // Caps each reply wait (tests with a silent box); 0 = the link's own waits.
    int replyWaitCapMs = 0;
    // velvox's config.ini [Network] Address: the address announced when --address is not given
    // (empty: the PC's own, found as the program finds it).
    std::string configuredAddress;
    // Where velvox keeps the box snapshots of each connect ($XDG_DATA_HOME/NYVelvox/snapshots);
    // empty: no snapshots are known.
    std::filesystem::path snapshotFolder;
    // The hidraw nodes of boxes this user may not open; null: ask udev.
    std::function<std::vector<std::string>()> permissionProblem;
    // velvox's config.ini [Rooms]: the room name of each box's address (--room, --all, rooms).
    std::map<std::string, std::string> roomNames;
};

class VenueLink;

// The address the tool announces on Wi-Fi: --address, else velvox's configured one, else the PC's
// own. Null with the reason on `err` and `code` set when there is none or --address is malformed.
std::unique_ptr<ILocalAddressProvider> AnnouncedAddress(
    const LinkOptions& options, const LinkSeams& seams, std::ostream& err, ExitCode& code);

// Collects the link's window messages (only "the box connected over Wi-Fi" is awaited).
class MessageWaiter : public IWindowSink
{
public:
    void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
    intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
    // True when `msg` arrived before the deadline.
    bool WaitFor(uint32_t msg, std::chrono::steady_clock::time_point deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<uint32_t> m_messages;
};

class BoxLink
{
public:
    BoxLink(LinkOptions options, LinkSeams seams);
    // One box of a venue (--room, --all): `venue` serves it, `address` names it. A null venue makes
    // a link that never opens (Open says NoBox and writes nothing): --all checks a command's input
    // with it before it waits for the boxes.
    BoxLink(VenueLink* venue, std::string address);
    ~BoxLink();
    BoxLink(const BoxLink&) = delete;
    BoxLink& operator=(const BoxLink&) = delete;

    // Waits for the box, opens the link and reads everything. Ok, or NoBox with the reason on `err`
    // (no box within the time-out, the udev rule missing, port 8086 taken, the link refused).
    ExitCode Open(std::ostream& err);
    // Reads every parameter again (after writes, to check what the box holds).
    LinkResult ReadAll() { return Facade().ReadAll(); }
    // Closes the link politely; the box stays as it is.
    void Close();

    bool OnWifi() const { return m_inVenue || m_options.choice == LinkChoice::Wifi; }
    LinkFacade& Facade();
    ParamModel& Model();

private:
    ExitCode OpenUsb(std::ostream& err, std::chrono::steady_clock::time_point deadline);
    ExitCode OpenWifi(std::ostream& err, std::chrono::steady_clock::time_point deadline);
    ExitCode OpenSession(std::ostream& err);
    ExitCode OpenVenueBox(std::ostream& err);

    LinkOptions m_options;
    LinkSeams m_seams;
    std::unique_ptr<SimulatedBox> m_simulated; // saved back to its state file as it goes
    ParamModel m_model;
    MessageWaiter m_messages;
    std::unique_ptr<IHidBackend> m_backend;
    std::unique_ptr<CDeviceManager> m_manager;
    std::unique_ptr<UsbLinkTransport> m_usb;
    std::unique_ptr<LinkFacade> m_facade;
    std::unique_ptr<ILocalAddressProvider> m_addresses;
    std::unique_ptr<WirelessLink> m_wireless;
    // In a venue: the venue, the box's address and, once open, its session (owned by the venue).
    bool m_inVenue = false;
    VenueLink* m_venue = nullptr;
    std::string m_venueAddress;
    std::shared_ptr<VenueSession> m_session;
};

// The text of a link result for a message ("timeout", "refused", …).
std::string Describe(LinkResult result);
// The exit code of a failed device operation: 4 when the box refused, else 3.
ExitCode ExitCodeOf(LinkResult result);

} // namespace vlxcli
