#pragma once

#include "model/EqCurveSet.h"

#include <array>
#include <cstdint>
#include <vector>

class ParamBlock;

// Keeps the curve models in step with the band rows of a block, recomputing only the bands whose
// rows differ from what the models were last built from. Whoever changed the rows (an edit here, an
// undo, a dialog), a sync after it costs one slot per changed band. No Qt; UI thread only.
class EqCurveSync
{
public:
    explicit EqCurveSync(EqCurveSet& curves);

    // Every model from the block (a read-in, a scene switch, a recall).
    void RecalcAll(const ParamBlock& block);
    // One band of both channels of a page; true when its rows changed (a curve or a thumb moves).
    bool SyncBand(int page, int band, const ParamBlock& block);
    // Every band of a page; true when any band's rows changed.
    bool SyncPage(int page, const ParamBlock& block);

private:
    struct Channel
    {
        const EqChannelRows* rows = nullptr;
        std::vector<uint16_t> seen; // kEqBandRows values per band, as last built
    };
    void Take(Channel& channel, const ParamBlock& block);

    EqCurveSet& m_curves;
    std::array<Channel, EqCurveSet::kModelCount> m_channels;
};
