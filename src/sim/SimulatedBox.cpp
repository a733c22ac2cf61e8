/*
 * Sets up a simulated USB box when the program is started with "--simulated-box", with an optional
 * state file named after it. The constructor loads that file when it is named; when there is none,
 * or it cannot be read, it seeds a few demo Wi-Fi networks instead. MakeBackend hands the same box
 * to an in-process HID backend under kDevicePath. Save writes the state back, and the destructor
 * always calls it.
 */
#include "sim/SimulatedBox.h"

#include "model/Log.h"
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"

#include <string_view>

namespace {

// A fresh box's Wi-Fi module sees a few networks, so the station view has something to show and
// to join; one name is in the box's Chinese code page ("前台-5G" in GB18030). It is on none of them.
void SeedDemoNetworks(boxsim::SimBox& box)
{
    // Wi-Fi state 0 and an empty current network: the box sees the scan list but is joined to none
    // of it.
    box.Edit([](boxsim::SimBoxState& state) {
        state.wifiState = 0;
        state.scanList = {"KTV-Lobby", "KTV-Room-8", "\xC7\xB0\xCC\xA8-5G", "Staff"};
        state.currentNetwork.clear();
    });
}

} // namespace

SimulatedBoxOption ParseSimulatedBoxOption(int argc, const char* const* argv)
{
    SimulatedBoxOption option;
    for (int i = 1; i < argc; ++i) {
        // Null entries and other options are skipped; argv[0] is never looked at.
        if (argv[i] == nullptr || std::string_view(argv[i]) != "--simulated-box")
            continue;
        option.enabled = true;
        // "--simulated-box box.state" gives the file "box.state"; "--simulated-box --verbose" or a
        // trailing "--simulated-box" only enables the box with no file.
        if (i + 1 < argc && argv[i + 1] != nullptr && argv[i + 1][0] != '-' && argv[i + 1][0] != '\0')
            option.stateFile = argv[i + 1];
        // Only the first "--simulated-box" counts.
        break;
    }
    return option;
}

SimulatedBox::SimulatedBox(std::string stateFile)
    : m_box(std::make_shared<boxsim::SimBox>())
    , m_stateFile(std::move(stateFile))
{
    if (!m_stateFile.empty())
        m_loaded = m_box->LoadState(m_stateFile);
    // Runs both when no file is named and when LoadState fails, so a fresh or unreadable file
    // starts from the demo networks.
    if (!m_loaded)
        SeedDemoNetworks(*m_box);
}

void SimulatedBox::LogAttached() const
{
    if (m_stateFile.empty())
        VLX_LOG(vlxlog::Info, "a simulated box is attached on USB (factory state, not saved)");
    else
        VLX_LOG(vlxlog::Info, "a simulated box is attached on USB (state file %s%s)", m_stateFile.c_str(),
            m_loaded ? "" : ", not readable yet: factory state");
}

SimulatedBox::~SimulatedBox()
{
    Save();
}

std::unique_ptr<IHidBackend> SimulatedBox::MakeBackend() const
{
    auto backend = std::make_unique<boxsim::SimHidBackend>();
    // The backend shares m_box, so the box lives as long as either of them holds it.
    backend->AddDevice(kDevicePath, m_box);
    return backend;
}

bool SimulatedBox::Save() const
{
    // No file named: there is nothing to write, and that counts as success.
    if (m_stateFile.empty())
        return true;
    if (m_box->SaveState(m_stateFile))
        return true;
    VLX_LOG(vlxlog::Warn, "the simulated box's state file %s cannot be written", m_stateFile.c_str());
    return false;
}
