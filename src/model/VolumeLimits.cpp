/*
 * Turns moves of the volume limit window's sliders into parameter records that keep each start at
 * or below its limit, and lowers master volumes that sit above their limits. VolumeLimitMove reads
 * the present values from the block and returns only the records whose value would change.
 * VolumesLoweredToLimits walks the volume bars in their own table.
 */
#include "model/VolumeLimits.h"

#include "model/PageBindings.h"

#include <algorithm>

const std::array<VolumeLimitRow, kVolumeLimitRows>& VolumeLimitRows()
{
    static constexpr std::array<VolumeLimitRow, kVolumeLimitRows> kRows {{
        {2010, 4010, epi_SysMusicStartVolume, "Music Start"},
        {2011, 4011, epi_SysMusicLimterVolume, "Music Limit"},
        {2012, 4012, epi_SysMicStartVolume, "MIC Start"},
        {2013, 4013, epi_SysMicLimterVolume, "MIC Limit"},
        {2014, 4014, epi_SysEffStartVolume, "Effect Start"},
        {2015, 4015, epi_SysEffLimterVolume, "Effect Limit"},
    }};
    return kRows;
}

namespace {

void AddIfChanged(std::vector<RowValue>& out, int param, int value, const ParamBlock& block)
{
    // An unchanged value gives no record, so a slider resting where the block already is writes
    // nothing.
    if (GetParam(param, block) != value)
        out.push_back(RowValue {param, static_cast<uint16_t>(value)});
}

} // namespace

std::vector<RowValue> VolumeLimitMove(int row, int position, const ParamBlock& block)
{
    std::vector<RowValue> writes;
    if (row < 0 || row >= kVolumeLimitRows)
        return writes;
    position = std::max(position, 0);
    const int start = VolumeLimitRows()[static_cast<size_t>(VolumeLimitStartRow(row))].param;
    // The limit is always the row right after the start row: row 3 gives start row 2 (MIC Start)
    // and limit row 3.
    const int limit = VolumeLimitRows()[static_cast<size_t>(VolumeLimitStartRow(row) + 1)].param;
    if (IsVolumeLimitStart(row)) {
        // A start stops at the present limit: a move to 50 with the limit at 40 writes 40, or
        // nothing if the start is already 40.
        AddIfChanged(writes, start, std::min<int>(position, GetParam(limit, block)), block);
    } else {
        // Raising a limit leaves the start alone, because min keeps the lower start and
        // AddIfChanged then skips it. Lowering the limit from 60 to 25 with the start at 40 writes
        // the start as 25 first, then the limit as 25.
        AddIfChanged(writes, start, std::min<int>(GetParam(start, block), position), block);
        AddIfChanged(writes, limit, position, block);
    }
    return writes;
}

std::vector<RowValue> VolumesLoweredToLimits(const ParamBlock& block)
{
    std::vector<RowValue> writes;
    for (const VolumeBarRow& bar : VolumeBarRows()) {
        // The bar's limitRow is read as a parameter index, and a volume equal to its limit is left
        // alone.
        const int limit = GetParam(bar.control.limitRow, block);
        if (GetParam(bar.control.first, block) > limit)
            writes.push_back(RowValue {bar.control.first, static_cast<uint16_t>(limit)});
    }
    return writes;
}
