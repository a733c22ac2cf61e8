#include "model/ParamModel.h"

#include "model/Log.h"

#include <algorithm>

namespace {

constexpr EqResetGroup kEqResetGroups[kEqResetGroupCount] = {
    {epi_MusicEQInfo0mode, epi_MusicREQInfo0mode, 11}, // 0 Music
    {epi_MicEQInfo0mode, epi_Mic2EQInfo0mode, 20}, // 1 MIC (bands 0 … 19)
    {epi_EchoEQInfo0mode, epi_Rev_EQ0mode, 5}, // 2 Effect (bands 0 … 4)
    {epi_MainEQInfo0mode, epi_MainREQInfo0mode, 7}, // 3 Main
    {epi_SCCENEQInfo0mode, -1, 7}, // 4 Center
    {epi_SubEQInfo0mode, -1, 7}, // 5 SUB
    {epi_SCSUREQInfo0mode, epi_SurR_EQ_INFO0mode, 7}, // 6 SUR
};

void TraceRow(const char* format, int index, uint16_t value)
{
    const ParamDesc& row = g_ParamDesc[index];
    VLX_TRACE(format, row.name, value, value, row.bytes, row.index, row.offset);
}

void CopyBands(int firstRow, int bands, const ParamBlock& from, ParamBlock& to)
{
    const int begin = g_ParamDesc[firstRow].offset;
    const int end = begin + bands * kEqBandBytes;
    std::copy(from.bytes.begin() + begin, from.bytes.begin() + end, to.bytes.begin() + begin);
}

} // namespace

const EqResetGroup& EqResetGroupAt(int group)
{
    return kEqResetGroups[group];
}

ParamModel::ParamModel()
    : m_current(FactoryDefaultBlock())
    , m_sing(FactoryDefaultBlock())
    , m_disco(DiscoDefaultBlock())
{
    DumpBlock();
}

bool ParamModel::StoreChange(int index, uint16_t value, bool force)
{
    if (!force && GetParam(index) == value)
        return false;
    TraceRow("VLXQ7: SetParam %16s = %4d = 0x%04X  (%dbytes) index=%d offset=%d\n", index, value);
    StoreParam(index, value, m_current);
    return true;
}

size_t ParamModel::RecordPending(int index, uint16_t value)
{
    std::lock_guard lock(m_pendingMutex);
    m_pending[index] = value;
    return m_pending.size();
}

void ParamModel::SetParam(int index, uint16_t value, bool force)
{
    if (!StoreChange(index, value, force) || !IsLinkOpen())
        return;
    if (RecordPending(index, value) < kFlushThreshold)
        m_link->WakeThrottle();
    else
        m_link->FlushPending();
}

void ParamModel::SetParamDeferred(int index, uint16_t value)
{
    if (StoreChange(index, value, false) && IsLinkOpen())
        RecordPending(index, value);
}

void ParamModel::SwitchScene(bool toDisco)
{
    ParamBlock& keep = toDisco ? m_sing : m_disco;
    const ParamBlock& load = toDisco ? m_disco : m_sing;
    std::copy_n(m_current.bytes.begin(), kEffectBytes, keep.bytes.begin());
    std::copy(load.bytes.begin() + kOutputSectionBegin, load.bytes.begin() + kOutputSectionEnd,
        m_current.bytes.begin() + kOutputSectionBegin);
}

bool ParamModel::ResetEqGroup(int group, int side)
{
    if (group < 0 || group >= kEqResetGroupCount || side < 0 || side > 2)
        return false;
    const EqResetGroup& g = kEqResetGroups[group];
    if (side != 1)
        CopyBands(g.firstBand0, g.bands, FactoryDefaultBlock(), m_current);
    if (side != 0 && g.secondBand0 >= 0)
        CopyBands(g.secondBand0, g.bands, FactoryDefaultBlock(), m_current);
    if (IsLinkOpen())
        m_link->SendEqReset(group, side);
    return true;
}

PendingChangeMap ParamModel::TakePendingChanges()
{
    PendingChangeMap taken;
    std::lock_guard lock(m_pendingMutex);
    taken.swap(m_pending);
    return taken;
}

size_t ParamModel::PendingCount() const
{
    std::lock_guard lock(m_pendingMutex);
    return m_pending.size();
}

void ParamModel::ClearPendingChanges()
{
    std::lock_guard lock(m_pendingMutex);
    m_pending.clear();
}

void ParamModel::ClearLinkFlags()
{
    linkOpenFlag = false;
    passwordsLoaded = false;
    adminLoggedIn = false;
    modeNamesLoaded = false;
}

void ParamModel::DumpBlock() const
{
    for (int i = 0; i < epi_Param_Count; ++i)
        TraceRow("VLXQ7: %16s = %4d = 0x%04X  (%d bytes) index=%d  offset=%d\n", i, GetParam(i));
}
