/*
 * Implements the parameter model around one pattern: each writer takes m_mutex, changes a block,
 * releases the lock and then calls Notify, which passes a ParamChange to a snapshot of the
 * subscribed observers. SetParam and SetParamDeferred go through Write, which records the row as
 * pending while the link is open. The sender drains that set through TakePendingChanges, which
 * reads the values under the same lock. Scene switches, EQ resets and imports copy byte ranges
 * between the current block, the two scene images and the factory default block; none of them
 * records pending rows.
 */
#include "model/ParamModel.h"

#include "model/Log.h"

#include <algorithm>

namespace {

// Indexed by the group number that ResetEqGroup and EqResetGroupAt take. The last field is the
// count of bands restored per side, and -1 marks a group with one run, so side 1 of Center or SUB
// copies nothing.
constexpr EqResetGroup kEqResetGroups[kEqResetGroupCount] = {
    {epi_MusicEQInfo0mode, epi_MusicREQInfo0mode, 11}, // 0 Music
    {epi_MicEQInfo0mode, epi_Mic2EQInfo0mode, 20}, // 1 MIC (bands 0 … 19)
    {epi_EchoEQInfo0mode, epi_Rev_EQ0mode, 5}, // 2 Effect (bands 0 … 4)
    {epi_MainEQInfo0mode, epi_MainREQInfo0mode, 7}, // 3 Main
    {epi_SCCENEQInfo0mode, -1, 7}, // 4 Center
    {epi_SubEQInfo0mode, -1, 7}, // 5 SUB
    {epi_SCSUREQInfo0mode, epi_SurR_EQ_INFO0mode, 7}, // 6 SUR
};

// The three master volumes (rows 0 … 2, bytes 0 … 2) a preset write leaves as the PC has them.
constexpr int kMasterVolumeBytes = 3;

void TraceRow(const char* format, int index, uint16_t value)
{
    const ParamDesc& row = g_ParamDesc[static_cast<size_t>(index)];
    // The value is passed twice so the format prints it once in decimal and once in hex.
    VLX_TRACE(format, row.name, value, value, row.bytes, row.index, row.offset);
}

// Copies `bands` EQ band records from one block to another and appends their rows to `rows`.
void CopyBands(int firstRow, int bands, const ParamBlock& from, ParamBlock& to, std::vector<int>& rows)
{
    // A group's band records lie back to back from band 0's byte offset, so one copy of bands *
    // kEqBandBytes bytes covers them. Their rows are consecutive too, kEqBandRows per band.
    const int begin = g_ParamDesc[static_cast<size_t>(firstRow)].offset;
    const int end = begin + bands * kEqBandBytes;
    std::copy(from.bytes.begin() + begin, from.bytes.begin() + end, to.bytes.begin() + begin);
    for (int row = firstRow; row < firstRow + bands * kEqBandRows; ++row)
        rows.push_back(row);
}

void CopyEffects(const ParamBlock& from, ParamBlock& to)
{
    // A source that is the destination block itself is left untouched, as ImportForWrite's
    // contract requires.
    if (&from != &to)
        std::copy_n(from.bytes.begin(), kEffectBytes, to.bytes.begin());
}

} // namespace

const EqResetGroup& EqResetGroupAt(int group)
{
    // The group must lie in 0 … kEqResetGroupCount - 1; this accessor does not check it.
    return kEqResetGroups[group];
}

ParamModel::ParamModel()
    : m_current(FactoryDefaultBlock())
    , m_sing(FactoryDefaultBlock())
    , m_disco(DiscoDefaultBlock())
{
    DumpBlock();
}

// Returns false, storing and recording nothing, when the row already holds the value and `force`
// is off. `pendingCount` is written only when the row is recorded, so it keeps the caller's 0
// otherwise. The trace runs after the lock is released.
bool ParamModel::Write(int index, uint16_t value, bool force, bool recordPending, size_t& pendingCount)
{
    {
        std::lock_guard lock(m_mutex);
        if (!force && GetParam(index) == value)
            return false;
        StoreParam(index, value, m_current);
        if (recordPending) {
            m_pending.insert(index);
            pendingCount = m_pending.size();
        }
    }
    TraceRow("VLXQ7: SetParam %16s = %4d = 0x%04X  (%dbytes) index=%d offset=%d\n", index, value);
    return true;
}

void ParamModel::SetParam(int index, uint16_t value, bool force)
{
    // Asked before the lock: the link answers from state of its own and never calls back in here.
    const bool linkOpen = IsLinkOpen();
    size_t pending = 0;
    if (!Write(index, value, force, linkOpen, pending))
        return;
    Notify(ParamChange::Rows({index}));
    if (!linkOpen || m_link == nullptr)
        return;
    // For example, the seventh pending row only wakes the throttle, and the eighth reaches
    // kFlushThreshold and flushes at once.
    if (pending < kFlushThreshold)
        m_link->WakeThrottle();
    else
        m_link->FlushPending();
}

void ParamModel::SetParamDeferred(int index, uint16_t value, bool force)
{
    size_t pending = 0;
    // Records the row as pending but leaves the sender asleep; a later SetParam or FlushPending
    // delivers the rows.
    if (Write(index, value, force, IsLinkOpen(), pending))
        Notify(ParamChange::Rows({index}));
}

void ParamModel::FlushPending()
{
    if (PendingCount() > 0 && IsLinkOpen())
        m_link->FlushPending();
}

void ParamModel::StoreAcceptedValue(int index, uint16_t value)
{
    {
        std::lock_guard lock(m_mutex);
        // There is no unchanged-value check and no pending record, so observers hear of the row
        // even when the value stays the same.
        StoreParam(index, value, m_current);
    }
    Notify(ParamChange::Rows({index}));
}

const ParamBlock& ParamModel::Block(BlockId id) const
{
    // Current, and any value outside the enum, falls through to the current block.
    switch (id) {
    case BlockId::SingImage:
        return m_sing;
    case BlockId::DiscoImage:
        return m_disco;
    case BlockId::Current:
        break;
    }
    return m_current;
}

bool ParamModel::StoreImageRows(BlockId image, std::span<const RowValue> values)
{
    if (image == BlockId::Current)
        return false;
    std::vector<int> rows;
    {
        std::lock_guard lock(m_mutex);
        ParamBlock& block = image == BlockId::SingImage ? m_sing : m_disco;
        for (const RowValue& v : values) {
            // Only rows whose value differs are stored and reported. True is still returned when
            // nothing changed, and in that case no notification is sent.
            if (::GetParam(v.index, block) == v.value)
                continue;
            StoreParam(v.index, v.value, block);
            rows.push_back(v.index);
        }
    }
    if (!rows.empty())
        Notify(ParamChange::ImageRows(image, std::move(rows)));
    return true;
}

void ParamModel::SetEffectSelection(int selection)
{
    const int stored = selection == 1 ? 1 : 0;
    // exchange returns the previous selection, so observers hear only of a real change.
    if (m_effectSelection.exchange(stored) != stored)
        Notify(ParamChange::EffectSelection());
}

void ParamModel::SwitchScene(bool toDisco)
{
    {
        std::lock_guard lock(m_mutex);
        // The current block's first kEffectBytes bytes are first saved into the image being left,
        // then the output section of the image being entered replaces the current block's. Nothing
        // becomes pending.
        ParamBlock& keep = toDisco ? m_sing : m_disco;
        const ParamBlock& load = toDisco ? m_disco : m_sing;
        std::copy_n(m_current.bytes.begin(), kEffectBytes, keep.bytes.begin());
        std::copy(load.bytes.begin() + kOutputSectionBegin, load.bytes.begin() + kOutputSectionEnd,
            m_current.bytes.begin() + kOutputSectionBegin);
    }
    Notify(ParamChange::All());
}

bool ParamModel::ResetEqGroup(int group, int side)
{
    // Side 0 is the first run, 1 the second, 2 both. Rows are reported first run first.
    if (group < 0 || group >= kEqResetGroupCount || side < 0 || side > 2)
        return false;
    const EqResetGroup& g = kEqResetGroups[group];
    std::vector<int> rows;
    {
        std::lock_guard lock(m_mutex);
        if (side != 1)
            CopyBands(g.firstBand0, g.bands, FactoryDefaultBlock(), m_current, rows);
        if (side != 0 && g.secondBand0 >= 0)
            CopyBands(g.secondBand0, g.bands, FactoryDefaultBlock(), m_current, rows);
    }
    Notify(ParamChange::Rows(std::move(rows)));
    // The box is asked only after the lock is released and the observers have been told.
    if (IsLinkOpen())
        m_link->SendEqReset(group, side);
    return true;
}

void ParamModel::ImportScenes(const ParamBlock& sing, const ParamBlock* disco, bool singActive)
{
    {
        std::lock_guard lock(m_mutex);
        m_sing = sing;
        if (disco != nullptr)
            m_disco = *disco;
        const ParamBlock& active = singActive ? m_sing : m_disco;
        // Only the leading kDefaultBlockBytes bytes are taken from the image; the current block's
        // bytes past them stay as they were.
        std::copy_n(active.bytes.begin(), kDefaultBlockBytes, m_current.bytes.begin());
    }
    Notify(ParamChange::Imported());
}

void ParamModel::ImportForWrite(const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco)
{
    {
        std::lock_guard lock(m_mutex);
        // The three master volume bytes are saved first because CopyEffects overwrites the block's
        // leading bytes, including bytes 0 … 2. They are put back afterwards.
        std::array<uint8_t, kMasterVolumeBytes> masters {};
        std::copy_n(m_current.bytes.begin(), kMasterVolumeBytes, masters.begin());
        CopyEffects(current, m_current);
        CopyEffects(sing, m_sing);
        CopyEffects(disco, m_disco);
        std::copy(masters.begin(), masters.end(), m_current.bytes.begin());
    }
    Notify(ParamChange::Imported());
}

void ParamModel::CopyCurrentToActiveScene()
{
    std::lock_guard lock(m_mutex);
    // Bit 7 is masked off, so 0x80 selects Sing and 0x81 Disco. The whole block is assigned and no
    // observer is told.
    const bool disco = (GetParam(epi_MainWorkMode) & 0x7F) != 0;
    (disco ? m_disco : m_sing) = m_current;
}

void ParamModel::StorePasswords(std::span<const uint8_t> adminDigits, std::span<const uint8_t> keyDigits)
{
    std::lock_guard lock(m_mutex);
    // At most the password's digit count is copied; a shorter span overwrites only its leading
    // digits.
    std::copy_n(adminDigits.begin(), std::min<size_t>(adminDigits.size(), kAdminPasswordDigits),
        m_current.bytes.begin() + kAdminPasswordOffset);
    std::copy_n(keyDigits.begin(), std::min<size_t>(keyDigits.size(), kKeyPasswordDigits),
        m_current.bytes.begin() + kKeyPasswordOffset);
}

PendingChanges ParamModel::TakePendingChanges()
{
    PendingChanges taken;
    std::lock_guard lock(m_mutex);
    // The pending set iterates in ascending row order. Values are read now, so a row written
    // several times is sent once with its last value.
    taken.reserve(m_pending.size());
    for (int index : m_pending)
        taken.push_back({index, GetParam(index)});
    m_pending.clear();
    return taken;
}

size_t ParamModel::PendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void ParamModel::ClearPendingChanges()
{
    std::lock_guard lock(m_mutex);
    m_pending.clear();
}

void ParamModel::StoreDeviceModeNames(const DeviceModeNameTable& names, uint8_t currentMode)
{
    std::lock_guard lock(m_mutex);
    m_modeNames = names;
    m_currentMode = currentMode;
}

void ParamModel::StoreDeviceModeName(int slot, std::string_view name)
{
    // A slot outside the table is ignored without notice.
    if (slot < 0 || slot >= kDeviceModeSlots)
        return;
    std::lock_guard lock(m_mutex);
    DeviceModeName& entry = m_modeNames[static_cast<size_t>(slot)];
    // The entry is zeroed first, so a name shorter than 20 bytes ends in zeros and the padding
    // past byte 20 is always zero.
    entry.fill(0);
    std::copy_n(name.begin(), std::min<size_t>(name.size(), kDeviceModeNameChars), entry.begin());
}

void ParamModel::ClearDeviceModeNames()
{
    std::lock_guard lock(m_mutex);
    for (DeviceModeName& entry : m_modeNames)
        entry.fill(0);
}

ObserverToken ParamModel::Subscribe(ParamObserver observer)
{
    std::lock_guard lock(m_observerMutex);
    // Tokens start at 1 and only grow, so 0 never names an observer. The count mirrors the list
    // for Notify's lock-free check.
    const ObserverToken token = m_nextToken++;
    m_observers.emplace_back(token, std::make_shared<ParamObserver>(std::move(observer)));
    m_observerCount = m_observers.size();
    return token;
}

void ParamModel::Unsubscribe(ObserverToken token)
{
    std::lock_guard lock(m_observerMutex);
    std::erase_if(m_observers, [token](const ObserverEntry& entry) { return entry.first == token; });
    m_observerCount = m_observers.size();
}

void ParamModel::Notify(const ParamChange& change)
{
    if (m_observerCount.load() == 0)
        return;
    // The copy lets callbacks subscribe or unsubscribe while the list is walked. The shared_ptr
    // keeps a callback alive even if it is erased during its own call. An observer added during
    // this round is not called until the next notification.
    std::vector<ObserverEntry> snapshot;
    {
        std::lock_guard lock(m_observerMutex);
        snapshot = m_observers;
    }
    for (const ObserverEntry& entry : snapshot) {
        {
            // An earlier callback of this round may have unsubscribed this one.
            std::lock_guard lock(m_observerMutex);
            const bool subscribed = std::any_of(m_observers.begin(), m_observers.end(),
                [&](const ObserverEntry& e) { return e.first == entry.first; });
            if (!subscribed)
                continue;
        }
        // An empty callback is skipped.
        if (*entry.second)
            (*entry.second)(change);
    }
}

void ParamModel::DumpBlock() const
{
    // Reads the current block without the lock.
    for (int i = 0; i < epi_Param_Count; ++i)
        TraceRow("VLXQ7: %16s = %4d = 0x%04X  (%d bytes) index=%d  offset=%d\n", i, GetParam(i));
}
