#pragma once
// A venue of simulated boxes: N boxes, each with its own state (and state file) and its own Wi-Fi
// module, each connecting from its own loopback address (127.0.0.2, 127.0.0.3, ...), as the boxes
// of a venue's rooms each have their own address on the venue's network. Linux delivers every
// address of 127.0.0.0/8 on the loopback interface, so no set-up is needed. In discover mode the
// venue listens on the announcement port itself and hands every datagram to each box's module, as
// the air hands one broadcast to every box: an announcement sent to any address of the port (a
// directed broadcast that loopback delivers as a plain datagram, say) reaches every box.

#include "common/Link/ThreadObject.h"
#include "sim/SimBox.h"
#include "sim/SimWifiModule.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boxsim {

// 127.0.0.2 ... 127.0.0.254: the loopback addresses a venue's boxes connect from.
inline constexpr int kMaxVenueBoxes = 253;

// The address box `index` (from 0) connects from; nullopt when the index is outside the venue.
std::optional<std::string> VenueBoxAddress(int index);
// The state file of box `index` (from 0) for a venue whose state files are named `base`: "base.1",
// "base.2", ...; empty when `base` is.
std::string VenueStateFile(const std::string& base, int index);

class SimVenue
{
public:
    // `count` boxes (1 ... kMaxVenueBoxes; anything else makes an empty venue that does not
    // start). Every module gets `options` with its own source address; `note` lines are prefixed
    // with the box's address.
    SimVenue(int count, const SimWifiModule::Options& options);
    ~SimVenue();
    SimVenue(const SimVenue&) = delete;
    SimVenue& operator=(const SimVenue&) = delete;

    // Starts every module, and in discover mode the venue's own announcement listener (on the
    // options' UDP port; 0 picks a free one). False, with nothing left running, when one cannot.
    bool Start();
    void Stop();

    size_t Size() const { return m_boxes.size(); }
    const std::shared_ptr<SimBox>& Box(size_t index) const { return m_boxes.at(index); }
    SimWifiModule& Module(size_t index) const { return *m_modules.at(index); }
    const std::string& Address(size_t index) const { return m_addresses.at(index); }
    // The announcement port the venue listens on (discover mode, after Start).
    uint16_t UdpPort() const { return m_udpPort; }
    // How many boxes are connected now.
    int ConnectedCount() const;

    // Loads box i's state from VenueStateFile(base, i); returns the indexes that had none readable
    // (they keep the factory state).
    std::vector<size_t> LoadStates(const std::string& base);
    // Saves every box's state; false when one could not be written.
    bool SaveStates(const std::string& base) const;

private:
    bool StartRelay();
    void Relay(FunctionThread& self);
    void WakeRelay();

    SimWifiModule::Options m_options;
    int m_udp = -1; // the venue's announcement socket
    int m_wake[2] = {-1, -1};
    uint16_t m_udpPort = 0;
    std::vector<std::shared_ptr<SimBox>> m_boxes;
    std::vector<std::string> m_addresses;
    std::vector<std::unique_ptr<SimWifiModule>> m_modules;
    FunctionThread m_relay {[this] { WakeRelay(); }}; // last: stopped before the members above go
};

} // namespace boxsim
