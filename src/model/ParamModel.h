#pragma once
// The one parameter model of the process: the block the window shows and edits, the two scene
// images, the device-mode names the box reported and the changes waiting to be written to the box.
// It holds the box's data only; the state of the link to the box lives in the link (LinkSession).
//
// One write path. The blocks are const to everyone outside the model; they change only through
// the writers below, each named for what it does. Only SetParam and SetParamDeferred record
// pending changes for the parameter sender; the imports of data that came from the box or from a
// file never reach the sender.
//
// Threads. The UI thread writes and reads the blocks. The wireless worker's device jobs (read-all,
// recall, block writes) import into them while the UI thread waits behind the modal loading window
// and reads nothing. The parameter sender's thread never reads a block: it takes the pending rows
// together with their values through TakePendingChanges. Every writer holds the model's lock while
// it writes, and TakePendingChanges reads under that same lock, so the sender sees whole values.
// A thread that writes may read without the lock.
//
// Observers. Subscribe() registers a callback that hears of every change of the current block,
// synchronously on the writing thread, after the model's lock has been released (so it may read
// the model and write to it). A callback may unsubscribe itself or others while it runs; a
// callback unsubscribed during a notification is not called any more. What it is told:
// - SetParam, SetParamDeferred, StoreAcceptedValue: the row written (also when forced to the same
//   value); a write that changes nothing (same value, no force) tells nothing.
// - ResetEqGroup: the rows of every band it restored, in write order (first side, then second).
// - SwitchScene: "all" — refresh everything.
// - ImportScenes, ImportForWrite: "all" and `imported` — the blocks are now what the box or a file
//   holds (an edit history of the blocks no longer applies).
// - StoreImageRows: the rows of that scene image that changed, with `block` naming the image (every
//   other notification is about the current block).
// - SetEffectSelection: `effectSelection` set, no rows, when the effect page's channel changed.
// - CopyCurrentToActiveScene, StorePasswords and the device-mode names change no row of the current
//   block and tell nothing.
// Callbacks run on whichever thread wrote; the UI takes them on its own thread through ParamWatch.

#include "model/ParamBlock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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

inline constexpr int kDeviceModeSlots = 16;
inline constexpr int kDeviceModeNameBytes = 32; // 20 bytes of name, the rest padding
inline constexpr int kDeviceModeNameChars = 20;
using DeviceModeName = std::array<char, kDeviceModeNameBytes>;
using DeviceModeNameTable = std::array<DeviceModeName, kDeviceModeSlots>;

// One row waiting for the parameter sender, with the value the current block holds for it.
struct PendingChange
{
    int index;
    uint16_t value;

    bool operator==(const PendingChange&) const = default;
};
// In ascending row order.
using PendingChanges = std::vector<PendingChange>;

// From this many pending changes on, a change asks for an immediate flush.
inline constexpr size_t kFlushThreshold = 8;

// The three blocks of the model.
enum class BlockId : uint8_t { Current, SingImage, DiscoImage };

// One value for one catalogue row.
struct RowValue
{
    int index;
    uint16_t value;

    bool operator==(const RowValue&) const = default;
};

// What changed in the model's blocks.
struct ParamChange
{
    bool all = false; // anything may have changed: refresh everything
    std::vector<int> rows; // otherwise: the catalogue rows written, in write order
    BlockId block = BlockId::Current; // the block `rows` belong to
    bool effectSelection = false; // the effect page's channel changed (no row)
    bool imported = false; // with `all`: the blocks were replaced by data from the box or a file

    static ParamChange All() { return ParamChange {true, {}}; }
    static ParamChange Imported() { return ParamChange {true, {}, BlockId::Current, false, true}; }
    static ParamChange Rows(std::vector<int> rows) { return ParamChange {false, std::move(rows)}; }
    static ParamChange ImageRows(BlockId image, std::vector<int> rows)
    {
        return ParamChange {false, std::move(rows), image};
    }
    static ParamChange EffectSelection() { return ParamChange {false, {}, BlockId::Current, true}; }
};
using ParamObserver = std::function<void(const ParamChange&)>;
using ObserverToken = uint64_t; // never 0

class ParamModel
{
public:
    ParamModel();
    ParamModel(const ParamModel&) = delete;
    ParamModel& operator=(const ParamModel&) = delete;

    // The link is owned by whoever owns the model and must outlive its use here; null = no link.
    void SetLink(IParamLink* link) { m_link = link; }
    IParamLink* Link() const { return m_link; }
    bool IsLinkOpen() const { return m_link != nullptr && m_link->IsLinkOpen(); }

    const ParamBlock& Current() const { return m_current; }
    const ParamBlock& SingImage() const { return m_sing; }
    const ParamBlock& DiscoImage() const { return m_disco; }
    const ParamBlock& Block(BlockId id) const;
    uint16_t GetParam(int index) const { return ::GetParam(index, m_current); }

    // --- writers of the current block ---------------------------------------------------------
    // One parameter from the user: stores it and, with the link open, hands it to the parameter
    // sender (wakes its throttle, or flushes at once from eight pending changes on). Without
    // `force`, writing the value a parameter already holds does nothing at all.
    void SetParam(int index, uint16_t value, bool force = false);
    // The same without waking the sender: for all rows but the last of a multi-row gesture. With
    // `force`, a row that already holds the value is recorded as pending too.
    void SetParamDeferred(int index, uint16_t value, bool force = false);
    // With the link open, has the sender write every pending row now, so that the rows written
    // after this reach the box in later frames (the sender writes a flush in ascending row order,
    // which would put a filter's frequency before its multiplier).
    void FlushPending();
    // Exchanges the output section between the current block and the scene images.
    void SwitchScene(bool toDisco);
    // Restores the factory bands of an EQ group and, with the link open, asks the box to do the same.
    // Returns false for a group or side outside the table. The caller recomputes the curves.
    bool ResetEqGroup(int group, int side);
    // A system value the box has just accepted (user mode, key lock): stored, nothing pending.
    void StoreAcceptedValue(int index, uint16_t value);

    // --- writers of the scene images ----------------------------------------------------------
    // Values stored straight into a scene image (SingImage or DiscoImage), as the window keeps the
    // Auto/Manual flag in both images and as an undone scene switch puts the images back. Nothing
    // pending: the images reach the box only with a whole preset. Returns false for the current block.
    bool StoreImageRows(BlockId image, std::span<const RowValue> values);

    // --- the effect page's channel ------------------------------------------------------------
    // 0 Echo, 1 Reverb: which EQ the effect page shows and edits. Not part of any block; kept here
    // beside the selections that are parameters. Anything but 1 stores 0.
    int EffectSelection() const { return m_effectSelection.load(); }
    void SetEffectSelection(int selection);

    // --- imports: data from the box or a file; never pending ----------------------------------
    // Both scene images read from the box (Disco only when the box had one: null keeps the old
    // image); then the active scene's bytes 0 … 1401 become the current block's. The passwords and
    // the two mode rows of the current block stay.
    void ImportScenes(const ParamBlock& sing, const ParamBlock* disco, bool singActive);
    // A preset about to be written to the box: bytes 0 … 1393 of each block replace the current
    // block and the two images, but the current block keeps the PC's three master volumes. A source
    // that already is the destination (the model's own block) is left as it is.
    void ImportForWrite(const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco);
    // The whole current block into the image of the active scene (Disco when the scene number in
    // MainWorkMode is non-zero), before the pair is saved into a device-mode slot.
    void CopyCurrentToActiveScene();
    // Password digits (values 0 … 9) as the box holds them: 6 administrator digits, 4 key digits.
    // An empty span keeps that password.
    void StorePasswords(std::span<const uint8_t> adminDigits, std::span<const uint8_t> keyDigits);

    // --- pending changes, always under the model's lock ----------------------------------------
    // Takes every pending row with the value the current block holds for it now, ascending.
    PendingChanges TakePendingChanges();
    size_t PendingCount() const;
    void ClearPendingChanges();

    // --- device-mode names as the box reported them, and the box's current mode ----------------
    const DeviceModeNameTable& DeviceModeNames() const { return m_modeNames; }
    uint8_t CurrentDeviceMode() const { return m_currentMode.load(); }
    void StoreDeviceModeNames(const DeviceModeNameTable& names, uint8_t currentMode);
    // The slot the box holds now, after a recall or a save into it (a list position, 0-based).
    void SetCurrentDeviceMode(uint8_t currentMode) { m_currentMode = currentMode; }
    // The first 20 bytes of `name`, the rest of the entry zero.
    void StoreDeviceModeName(int slot, std::string_view name);
    void ClearDeviceModeNames();

    // --- observers ------------------------------------------------------------------------------
    ObserverToken Subscribe(ParamObserver observer);
    // Safe for a token that is gone already, and from inside a callback.
    void Unsubscribe(ObserverToken token);

    // Writes every row of the current block to the debug trace.
    void DumpBlock() const;

private:
    bool Write(int index, uint16_t value, bool force, bool recordPending, size_t& pendingCount);
    void Notify(const ParamChange& change);

    ParamBlock m_current;
    ParamBlock m_sing;
    ParamBlock m_disco;
    mutable std::mutex m_mutex; // every writer; the pending rows
    std::set<int> m_pending;
    DeviceModeNameTable m_modeNames {};
    std::atomic<uint8_t> m_currentMode {0};
    IParamLink* m_link = nullptr;
    std::atomic<int> m_effectSelection {0};

    using ObserverEntry = std::pair<ObserverToken, std::shared_ptr<ParamObserver>>;
    mutable std::mutex m_observerMutex;
    std::vector<ObserverEntry> m_observers;
    ObserverToken m_nextToken = 1;
    std::atomic<size_t> m_observerCount {0};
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
