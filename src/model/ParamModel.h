#pragma once
// The one parameter model of the process: the block the window shows and edits, the two scene
// images, the changes waiting to be written to the box, and the link state the device link keeps.

#include "model/ParamBlock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

// What the model needs of the device link. The link facade implements it; the model never
// builds frames itself.
class IParamLink
{
public:
    virtual ~IParamLink() = default;
    // True when the transport of the current link type is up and the box accepted the link.
    virtual bool IsLinkOpen() const = 0;
    // A change is pending: let the parameter sender's 50 ms throttle pick it up.
    virtual void WakeThrottle() = 0;
    // Eight or more changes are pending: write them now.
    virtual void FlushPending() = 0;
    // Ask the box to restore its factory EQ bands of a group (0 … 6) and side (0, 1, 2 = both).
    virtual void SendEqReset(int group, int side) = 0;
};

enum class LinkKind : uint8_t { Usb = 0, Wireless = 1 };

inline constexpr int kDeviceModeSlots = 16;
inline constexpr int kDeviceModeNameBytes = 32; // 20 bytes of name, the rest padding
inline constexpr int kDeviceModeNameChars = 20;
using DeviceModeName = std::array<char, kDeviceModeNameBytes>;

// Changes waiting for the parameter sender: catalogue index → value, in ascending index order.
using PendingChangeMap = std::map<int, uint16_t>;

// From this many pending changes on, a change asks for an immediate flush.
inline constexpr size_t kFlushThreshold = 8;

class ParamModel
{
public:
    ParamModel();

    // The link is owned by whoever owns the model and must outlive its use here; null = no link.
    void SetLink(IParamLink* link) { m_link = link; }
    IParamLink* Link() const { return m_link; }
    bool IsLinkOpen() const { return m_link != nullptr && m_link->IsLinkOpen(); }

    ParamBlock& Current() { return m_current; }
    const ParamBlock& Current() const { return m_current; }
    ParamBlock& SingImage() { return m_sing; }
    ParamBlock& DiscoImage() { return m_disco; }
    const ParamBlock& SingImage() const { return m_sing; }
    const ParamBlock& DiscoImage() const { return m_disco; }

    uint16_t GetParam(int index) const { return ::GetParam(index, m_current); }

    // Writes one parameter of the current block and hands the change to the parameter sender.
    // Without `force`, writing the value a parameter already holds does nothing at all.
    void SetParam(int index, uint16_t value, bool force = false);
    // The same without waking the sender: for all rows but the last of a multi-row gesture.
    void SetParamDeferred(int index, uint16_t value);

    // Exchanges the output section between the current block and the scene images.
    void SwitchScene(bool toDisco);
    // Restores the factory bands of an EQ group and, with the link open, asks the box to do the same.
    // Returns false for a group or side outside the table. The caller recomputes the curves.
    bool ResetEqGroup(int group, int side);

    // Pending changes, always under the model's lock.
    PendingChangeMap TakePendingChanges();
    size_t PendingCount() const;
    void ClearPendingChanges();

    // Device-mode names as the box reported them, and the box's current mode.
    std::array<DeviceModeName, kDeviceModeSlots>& DeviceModeNames() { return m_modeNames; }
    const std::array<DeviceModeName, kDeviceModeSlots>& DeviceModeNames() const { return m_modeNames; }
    uint8_t CurrentDeviceMode() const { return m_currentMode; }
    void SetCurrentDeviceMode(uint8_t mode) { m_currentMode = mode; }

    // Link state kept by the device link (flags set and cleared there).
    std::atomic<bool> linkOpenFlag {false};
    std::atomic<bool> passwordsLoaded {false};
    std::atomic<bool> adminLoggedIn {false};
    std::atomic<bool> modeNamesLoaded {false};
    std::atomic<LinkKind> linkKind {LinkKind::Usb};
    void ClearLinkFlags();

    // Writes every row of the current block to the debug trace.
    void DumpBlock() const;

private:
    bool StoreChange(int index, uint16_t value, bool force);
    size_t RecordPending(int index, uint16_t value);

    ParamBlock m_current;
    ParamBlock m_sing;
    ParamBlock m_disco;
    mutable std::mutex m_pendingMutex;
    PendingChangeMap m_pending;
    std::array<DeviceModeName, kDeviceModeSlots> m_modeNames {};
    uint8_t m_currentMode = 0;
    IParamLink* m_link = nullptr;
};

// The EQ groups that EQ Reset restores, and their band runs.
struct EqResetGroup
{
    int firstBand0; // catalogue index of band 0 of the first (L / A) run
    int secondBand0; // band 0 of the second (R / B) run, or -1 where the group has one run
    int bands; // bands restored per side
};
inline constexpr int kEqResetGroupCount = 7;
const EqResetGroup& EqResetGroupAt(int group);
