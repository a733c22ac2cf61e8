#pragma once
// What the venue tests share: the options of a simulated box that finds the program on loopback
// quickly and of the server they find, and a preset to load into many rooms with the check that a box holds
// it byte for byte.

#include "common/NetWork/VenueServer.h"
#include "presets/ModeFile.h"
#include "sim/SimBox.h"
#include "sim/SimWifiModule.h"

#include <algorithm>

namespace venuefixtures {

// Listens for the announcement on a free port and retries a lost connection after 20 ms.
inline boxsim::SimWifiModule::Options LoopbackBoxOptions()
{
    boxsim::SimWifiModule::Options options;
    options.discover = true;
    options.udpPort = 0;
    options.retryDelayMs = 20;
    return options;
}

// A venue's server for the simulated boxes: any free port, announcing every 50 ms to their
// announcement port, no pause after a link opens.
inline VenueServer::Options LoopbackServerOptions(uint16_t announcePort)
{
    VenueServer::Options options;
    options.tcpPort = 0;
    options.announcePort = announcePort;
    options.announcePeriodMs = 50;
    options.linkSettleMs = 0;
    return options;
}

// A preset that differs from the factory settings away from the master volumes (a load keeps the
// box's own master volumes).
inline PcModeData Preset()
{
    ParamBlock sing = FactoryDefaultBlock();
    StoreParam(epi_MicA_Vol, 17, sing);
    StoreParam(epi_MainL_HPF_FREQ, 40, sing);
    ParamBlock disco = DiscoDefaultBlock();
    StoreParam(epi_MicA_Vol, 23, disco);
    PcModeData data;
    std::copy_n(sing.bytes.begin(), kEffectBytes, data.sing.begin());
    std::copy_n(disco.bytes.begin(), kEffectBytes, data.disco.begin());
    return data;
}

// Both scene images of the box are the preset's, byte for byte.
inline bool Holds(const boxsim::SimBoxState& state, const PcModeData& data)
{
    return std::equal(data.sing.begin(), data.sing.end(), state.sing.bytes.begin())
        && std::equal(data.disco.begin(), data.disco.end(), state.disco.bytes.begin());
}

} // namespace venuefixtures
