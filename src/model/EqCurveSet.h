#pragma once
// The response models of every EQ channel of the channel pages, owned in one place and fed from a
// parameter block: music L/R (11 bands), MIC A/B (20), Echo/Reverb (5), main L/R, center, SUB and
// SUR L/R (7 each) — twelve channels. Bands are converted with BandToEq; the channel filters with
// FilterToCurve, the echo and reverb filters with EchoReverbHighPass / EchoReverbLowPass.
//
// Every model is built in the constructor, before anyone can see it. A model whose storage could not
// be allocated stays empty: it reads as flat (0 dB) with no bands and no filters, and the next
// RecalcAll tries again.
//
// Threads: the UI thread only. The set reads the block the caller hands in, on the caller's thread
// and only during the call; it never reads a block from another thread, and the models it hands out
// are meant for the UI thread's widgets.

#include "model/EqCurveModel.h"
#include "model/ParamBlock.h"

#include <array>
#include <span>

// Channel pages with an EQ: 0 music, 1 MIC, 2 effect, 3 main, 4 center, 5 SUB, 6 SUR.
inline constexpr int kEqPageCount = 7;
// The channel value that means both channels of a two-channel page (as in the page's selection).
inline constexpr int kEqBothChannels = 2;

enum class EqFilterSide { HighPass, LowPass };

// Where one EQ channel lives in the parameter block.
struct EqChannelRows
{
    int page;
    int channel; // 0 = first (L, MIC A, Echo), 1 = second (R, MIC B, Reverb)
    int bands;
    int firstBandMode; // catalogue row of band 0's mode; band b starts kEqBandRows · b later
    int highPassRow; // the HPF's type row (Type, FREQ, Multiple, Q), or the echo/reverb HPF row
    int lowPassRow; // the LPF's type row, or the echo/reverb LPF row
    bool effectFilters; // echo and reverb: each filter is one frequency row
};

class EqCurveSet
{
public:
    static constexpr int kModelCount = 12;
    static constexpr int kMaxBands = 20;
    // The output curves the overlay can show, by curve number (10 × page + channel), in the order
    // of the EQCurveShowSetting keys.
    static constexpr std::array<int, 6> kOverlayCurveNumbers = {30, 31, 40, 50, 60, 61};

    // Builds the frequency table from startFrequency (the graph's zeroXFreq) unless it exists, then
    // every model from `block`.
    explicit EqCurveSet(const ParamBlock& block, double startFrequency = 10.0,
        EqFrequencyTable& table = EqFrequencyTable::Shared());
    EqCurveSet(const EqCurveSet&) = delete;
    EqCurveSet& operator=(const EqCurveSet&) = delete;

    // After a read of the whole block, a scene switch or a preset recall: every band and both
    // filters of every model. A model's selection ends as its filters leave it.
    void RecalcAll(const ParamBlock& block);
    // Band `band` of `channel` (0, 1, or kEqBothChannels for both channels of the page, each from its
    // own parameters) of `page`. Returns true when a curve changed and the graph needs a redraw;
    // false for a page, channel or band that does not exist, or when nothing changed.
    bool UpdateBand(int page, int channel, int band, const ParamBlock& block);
    // The high-pass or low-pass of both channels of `page`. Returns false for a page that does not
    // exist or a model without storage.
    bool UpdateFilter(int page, EqFilterSide side, const ParamBlock& block);

    // The model of a page's displayed channel (0 or 1; single-channel pages have channel 0 only),
    // or null when there is none.
    EqCurveModel* Model(int page, int channel);
    const EqCurveModel* Model(int page, int channel) const;
    // The model with overlay curve number 10 × page + channel (30, 31, 40, 50, 60, 61 are the
    // outputs), or null.
    EqCurveModel* ModelByCurveNumber(int curveNumber);
    const EqCurveModel* ModelByCurveNumber(int curveNumber) const;

    static int CurveNumber(int page, int channel) { return 10 * page + channel; }
    // Whether the curve `curveNumber` belongs to the channel shown as `currentKey` (10 × page +
    // selection), which the overlay leaves out: a selection of both channels (a key ending in 2)
    // covers the two curves below it.
    static bool IsCurrentChannelCurve(int currentKey, int curveNumber)
    {
        if (currentKey % 10 == kEqBothChannels)
            return curveNumber == currentKey - 1 || curveNumber == currentKey - 2;
        return curveNumber == currentKey;
    }
    // Channels and bands of a page (0 for a page that does not exist).
    static int ChannelCount(int page);
    static int BandCount(int page);
    // The rows of one channel, or null.
    static const EqChannelRows* Rows(int page, int channel);
    static std::span<const EqChannelRows, kModelCount> AllRows();

private:
    static int IndexOf(int page, int channel);
    void Rebuild(int index, const ParamBlock& block);
    bool SetFilter(int index, EqFilterSide side, const ParamBlock& block);

    std::array<EqCurveModel, kModelCount> m_models;
};
