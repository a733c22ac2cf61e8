#pragma once
// `velvox --simulated-box [STATE-FILE]` (and velvoxctl's): the program's USB path talks to the
// simulated box of velvox-boxsim instead of hidapi. The box sits behind the same HID seam a real
// one does (an in-process SimHidBackend under the device manager), so "USB" connects to it as to a
// real box; its state is loaded from the state file when one is named and saved back to it while
// the program runs and when it ends. Without the option the program never attaches it.

#include <memory>
#include <string>

class IHidBackend;

namespace boxsim {
class SimBox;
}

struct SimulatedBoxOption
{
    bool enabled = false;
    std::string stateFile; // empty: the box starts from the factory state and is not saved
};

// Finds "--simulated-box" and the state file that may follow it (the next argument, unless it
// starts with '-').
SimulatedBoxOption ParseSimulatedBoxOption(int argc, const char* const* argv);

class SimulatedBox
{
public:
    static constexpr const char* kDevicePath = "sim://usb/box0";

    // Loads the state file when it is named and readable; a missing or unreadable one leaves the
    // factory state (and is written on the first save), whose Wi-Fi module sees a few networks.
    explicit SimulatedBox(std::string stateFile);
    ~SimulatedBox();
    SimulatedBox(const SimulatedBox&) = delete;
    SimulatedBox& operator=(const SimulatedBox&) = delete;

    // The HID backend that presents the box as the one USB device (the device stack owns it).
    std::unique_ptr<IHidBackend> MakeBackend() const;
    // Says in the log that the box is attached and where its state lives (once the log is open).
    void LogAttached() const;
    // Writes the state file; true when there is none to write.
    bool Save() const;
    bool LoadedFromFile() const { return m_loaded; }
    const std::string& StateFile() const { return m_stateFile; }
    boxsim::SimBox& Box() const { return *m_box; }

private:
    std::shared_ptr<boxsim::SimBox> m_box;
    std::string m_stateFile;
    bool m_loaded = false;
};
