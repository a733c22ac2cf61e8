/*
 * Defines the room jobs run against venue devices, each built as a callable over one room's
 * session. The session's link is opened if needed and its settings are read before the job does
 * its own work. A failure becomes an outcome whose reason names the step that failed. RoomGuards
 * keeps one mutex per room address. Guarded wraps a job so that jobs on the same room run one at a
 * time while different rooms proceed in parallel. ReadingOf turns a room's parameter model into
 * the status shown for it.
 */
#include "venue/RoomActions.h"

#include "common/Link/BlockTransferService.h"
#include "common/Link/BoxText.h"
#include "compare/Compare.h"
#include "compare/SnapshotStore.h"
#include "model/PageBindings.h"
#include "model/ParamFacts.h"

#include <algorithm>
#include <chrono>

namespace vlxvenue {

std::mutex& RoomGuards::Of(const std::string& address)
{
    // The map lock covers only finding or creating the room's entry, not the work done later under
    // the room's own mutex.
    std::lock_guard lock(m_mutex);
    // The mutex lives behind a pointer, so the reference handed out stays put however the
    // container grows. Entries are never removed here, so the reference stays valid.
    std::unique_ptr<std::mutex>& room = m_rooms[address];
    if (!room)
        room = std::make_unique<std::mutex>();
    return *room;
}

std::unique_lock<std::mutex> RoomGuards::Hold(const std::string& address)
{
    return std::unique_lock(Of(address));
}

std::unique_lock<std::mutex> RoomGuards::TryHold(const std::string& address)
{
    // The returned lock may not own the mutex; callers must check owns_lock() before relying on
    // it.
    return std::unique_lock(Of(address), std::try_to_lock);
}

RoomAction RoomGuards::Guarded(RoomAction action)
{
    return [this, action = std::move(action)](VenueSession& session) {
        // The lock is held for the whole job, including the link and read steps, and is released
        // when the job returns.
        const std::unique_lock<std::mutex> held = Hold(session.Address());
        return action(session);
    };
}

RoomOutcome PrepareRoom(VenueSession& session)
{
    LinkFacade& facade = session.Facade();
    // An already open link is reused. Otherwise a failed open stops here, before any read is
    // tried.
    if (!facade.IsLinkOpen()) {
        if (const LinkResult opened = facade.OpenLink(); !opened)
            return OutcomeOf(opened, "opening the link");
    }
    return OutcomeOf(facade.ReadAll(), "reading the settings");
}

RoomReading ReadRoom(VenueSession& session)
{
    RoomReading reading;
    RoomOutcome outcome = PrepareRoom(session);
    // Mode names are read only when preparing succeeded, and any failure leaves the reading with
    // just its error set.
    if (outcome.state == RoomRunState::Done)
        outcome = OutcomeOf(session.Facade().ReadModeNames(), "reading the device modes");
    if (outcome.state != RoomRunState::Done) {
        reading.error = outcome.reason;
        return reading;
    }
    return ReadingOf(session.Model(), session.Facade().IsKeyLocked());
}

std::string RoomCaption(const std::string& name, const std::string& address)
{
    // For example, "Hall" at "a" gives "Hall (a)", and an empty name gives just the address.
    return name.empty() ? address : name + " (" + address + ")";
}

std::chrono::milliseconds ReadingInterval(std::chrono::milliseconds wanted, size_t onlineRooms)
{
    // The interval grows with the number of online rooms, so that readings across all rooms stay
    // within kRoomReadingsPerSecond. A larger wanted interval still wins.
    const auto bounded = std::chrono::milliseconds(onlineRooms * 1000 / kRoomReadingsPerSecond);
    return std::max(wanted, bounded);
}

RoomReading ReadingOf(const ParamModel& model, bool keyLocked)
{
    RoomReading reading;
    const int current = model.CurrentDeviceMode();
    // Slots are shown one-based, so mode 0 reads as slot 1. A mode index at or past the slot count
    // leaves the slot and name at their defaults.
    if (current < kDeviceModeSlots) {
        reading.modeSlot = current + 1;
        const DeviceModeName& raw = model.DeviceModeNames()[static_cast<size_t>(current)];
        reading.modeName = ShownModeName(std::string_view(raw.data(), raw.size()));
    }
    // Sing mode is when the low seven bits of the main work mode are all zero; the top bit does
    // not count.
    reading.singActive = (model.GetParam(epi_MainWorkMode) & 0x7F) == 0;
    reading.keyLocked = keyLocked;
    const ParamBlock block = model.Current();
    // Each volume bar contributes its first control's parameter, its raw value and its text form
    // from the same block snapshot.
    for (const VolumeBarRow& row : VolumeBarRows()) {
        const int param = row.control.first;
        reading.volumes.push_back({param, model.GetParam(param), ParamValueText(param, block)});
    }
    reading.ok = true;
    return reading;
}

RoomAction LoadPcModeAction(const PcModeData& data)
{
    // The blocks are built once, when the action is created, and reused each time it runs.
    return [blocks = BlocksForWrite(data)](VenueSession& session) {
        if (RoomOutcome prepared = PrepareRoom(session); prepared.state != RoomRunState::Done)
            return prepared;
        return OutcomeOf(session.Facade().WriteBlocks(blocks.current, blocks.sing, blocks.disco,
                             kWorkingBlockSlot, kPcModeWriteNotify),
            "writing the settings");
    };
}

RoomAction RecallModeAction(int slot)
{
    return [slot](VenueSession& session) {
        if (RoomOutcome prepared = PrepareRoom(session); prepared.state != RoomRunState::Done)
            return prepared;
        return OutcomeOf(session.Facade().RecallMode(slot), "recalling the device mode");
    };
}

RoomAction KeyLockAction(bool locked)
{
    return [locked](VenueSession& session) {
        if (RoomOutcome prepared = PrepareRoom(session); prepared.state != RoomRunState::Done)
            return prepared;
        return OutcomeOf(session.Facade().SetKeyLock(locked), "setting the key lock");
    };
}

std::vector<RowValue> VolumeLimitWrites(const VolumeLimitValues& values, ParamBlock block)
{
    std::vector<RowValue> writes;
    // Each write also goes into the local block copy, so each later move is computed against the
    // earlier ones.
    const auto apply = [&writes, &block](const std::vector<RowValue>& rows) {
        for (const RowValue& row : rows) {
            StoreParam(row.index, row.value, block);
            writes.push_back(row);
        }
    };
    // The odd rows are moved first and then the even rows. Volumes are lowered to the new limits
    // last, so they are checked against the limits just set.
    for (int row = 1; row < kVolumeLimitRows; row += 2)
        apply(VolumeLimitMove(row, values[static_cast<size_t>(row)], block));
    for (int row = 0; row < kVolumeLimitRows; row += 2)
        apply(VolumeLimitMove(row, values[static_cast<size_t>(row)], block));
    apply(VolumesLoweredToLimits(block));
    return writes;
}

RoomAction VolumeLimitsAction(const VolumeLimitValues& values)
{
    return [values](VenueSession& session) {
        if (RoomOutcome prepared = PrepareRoom(session); prepared.state != RoomRunState::Done)
            return prepared;
        ParamModel& model = session.Model();
        // The writes are queued on the model and sent in one flush. A failed flush is reported as
        // failing to write the volume limits.
        for (const RowValue& row : VolumeLimitWrites(values, model.Current()))
            model.SetParamDeferred(row.index, row.value);
        return OutcomeOf(session.Facade().Sender().Flush(), "writing the volume limits");
    };
}

RoomAction SnapshotAction(std::filesystem::path folder)
{
    return [folder = std::move(folder)](VenueSession& session) {
        if (RoomOutcome prepared = PrepareRoom(session); prepared.state != RoomRunState::Done)
            return prepared;
        // Mode names are read again because the snapshot's key is built from them together with
        // the address.
        if (RoomOutcome names = OutcomeOf(session.Facade().ReadModeNames(), "reading the device modes");
            names.state != RoomRunState::Done)
            return names;
        // The snapshot is stamped with wall-clock milliseconds since the epoch.
        const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch())
                                .count();
        const vlxcompare::SnapshotStore store(folder);
        const vlxcompare::StoreResult saved
            = store.Save(vlxcompare::BoxKeyOf(session.Address(), session.Model().DeviceModeNames()),
                vlxcompare::SettingsFromModel(session.Model()), now);
        // Any store result other than Ok becomes a failure carrying kSnapshotNotKept.
        if (saved != vlxcompare::StoreResult::Ok)
            return RoomOutcome {RoomRunState::Failed, kSnapshotNotKept, {}, LinkStatus::Ok};
        return RoomOutcome {};
    };
}

} // namespace vlxvenue
