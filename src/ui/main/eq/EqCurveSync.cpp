/*
 * Holds, for each channel model, the band row values the model was last built from. A sync reads
 * the block's rows, compares them with that record and recomputes through EqCurveSet only the
 * bands that differ.
 */
#include "ui/main/eq/EqCurveSync.h"

#include "model/ParamBlock.h"
#include "model/ParamCatalogue.h"

#include <algorithm>

EqCurveSync::EqCurveSync(EqCurveSet& curves)
    : m_curves(curves)
{
    const auto all = EqCurveSet::AllRows();
    for (size_t i = 0; i < all.size(); ++i) {
        m_channels[i].rows = &all[i];
        // The values stay zero until RecalcAll takes them from a block.
        m_channels[i].seen.assign(static_cast<size_t>(all[i].bands * kEqBandRows), 0);
    }
}

void EqCurveSync::Take(Channel& channel, const ParamBlock& block)
{
    for (size_t i = 0; i < channel.seen.size(); ++i)
        channel.seen[i] = GetParam(channel.rows->firstBandMode + static_cast<int>(i), block);
}

void EqCurveSync::RecalcAll(const ParamBlock& block)
{
    m_curves.RecalcAll(block);
    for (Channel& channel : m_channels)
        Take(channel, block);
}

bool EqCurveSync::SyncBand(int page, int band, const ParamBlock& block)
{
    bool changed = false;
    for (Channel& channel : m_channels) {
        const EqChannelRows& rows = *channel.rows;
        // A channel of another page, or a band number outside the channel's count, is skipped; if
        // no channel matches, the result is false.
        if (rows.page != page || band < 0 || band >= rows.bands)
            continue;
        bool differs = false;
        for (int field = 0; field < kEqBandRows; ++field) {
            const size_t at = static_cast<size_t>(band * kEqBandRows + field);
            const uint16_t now = GetParam(rows.firstBandMode + band * kEqBandRows + field, block);
            // Every field is stored, even after a difference is found, so seen matches the block
            // afterwards.
            differs = differs || channel.seen[at] != now;
            channel.seen[at] = now;
        }
        // A band moved at 0 dB leaves its curve flat, but its thumb moves: a change all the same.
        if (differs) {
            m_curves.UpdateBand(page, rows.channel, band, block);
            changed = true;
        }
    }
    return changed;
}

bool EqCurveSync::SyncPage(int page, const ParamBlock& block)
{
    bool changed = false;
    for (int band = 0; band < EqCurveSet::BandCount(page); ++band)
        changed = SyncBand(page, band, block) || changed;
    return changed;
}
