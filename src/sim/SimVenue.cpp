#include "sim/SimVenue.h"

namespace boxsim {

std::optional<std::string> VenueBoxAddress(int index)
{
    if (index < 0 || index >= kMaxVenueBoxes)
        return std::nullopt;
    return "127.0.0." + std::to_string(index + 2);
}

std::string VenueStateFile(const std::string& base, int index)
{
    if (base.empty())
        return {};
    return base + "." + std::to_string(index + 1);
}

SimVenue::SimVenue(int count, const SimWifiModule::Options& options)
    : m_options(options)
{
    if (count < 1 || count > kMaxVenueBoxes)
        return;
    for (int i = 0; i < count; ++i) {
        m_boxes.push_back(std::make_shared<SimBox>());
        m_addresses.push_back(*VenueBoxAddress(i));
    }
}

SimVenue::~SimVenue()
{
    Stop();
}

bool SimVenue::Start()
{
    if (m_boxes.empty() || !m_modules.empty())
        return false;
    uint16_t udpPort = m_options.udpPort;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        SimWifiModule::Options options = m_options;
        options.sourceAddress = m_addresses[i];
        options.udpPort = udpPort;
        if (m_options.note) {
            options.note = [note = m_options.note, address = m_addresses[i]](
                               const std::string& line) { note(address + ": " + line); };
        }
        auto module = std::make_unique<SimWifiModule>(m_boxes[i], options);
        if (!module->Start()) {
            Stop();
            return false;
        }
        udpPort = module->UdpPort();
        m_modules.push_back(std::move(module));
    }
    return true;
}

void SimVenue::Stop()
{
    for (auto& module : m_modules)
        module->Stop();
    m_modules.clear();
}

uint16_t SimVenue::UdpPort() const
{
    return m_modules.empty() ? 0 : m_modules.front()->UdpPort();
}

int SimVenue::ConnectedCount() const
{
    int connected = 0;
    for (const auto& module : m_modules)
        connected += module->IsConnected() ? 1 : 0;
    return connected;
}

std::vector<size_t> SimVenue::LoadStates(const std::string& base)
{
    std::vector<size_t> missing;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (!m_boxes[i]->LoadState(VenueStateFile(base, static_cast<int>(i))))
            missing.push_back(i);
    }
    return missing;
}

bool SimVenue::SaveStates(const std::string& base) const
{
    bool saved = true;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        saved = m_boxes[i]->SaveState(VenueStateFile(base, static_cast<int>(i))) && saved;
    return saved;
}

} // namespace boxsim
