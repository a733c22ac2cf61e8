/*
 * Builds a gallery page around the NyEQ graph, driven by a ParamModel of its own. FillBlock writes
 * sample bands and filters for MIC A and the output channels, and an EqCurveSet is then built from
 * that block. The graph shows MIC A's model, while the overlay draws the output curves. A thumb
 * drag reaches OnThumbMoving, which turns the proposed position into a frequency, gain or Q index
 * and writes the matching parameter rows. It then asks the curve set to recompute that band or
 * filter and refreshes the graph; ShowBandInfo reads the rows back to label the band's thumb. The
 * model has to be filled before the curve set is created, because the set is built from its
 * current block.
 */
#include "EqGraphPage.h"

#include "model/EqCurveSet.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"
#include "model/ValueText.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurve.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/NyEqGrid.h"
#include "ui/widgets/SMoveThumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// kPage and kChannel pick the band rows, the curve model and the curve number the graph edits.
// kSelectedBand counts from 0, so the third band starts selected.
constexpr int kPage = 1; // MIC
constexpr int kChannel = 0; // MIC A
constexpr int kSelectedBand = 2;

// Rows from modeRow are: mode, frequency index, gain value, then Q at +3 when the mode is 1 and at
// +4 otherwise. Q is capped at kQMaxIndex or kShelfQMaxIndex to match. Frequency and Q go in
// scaled: 1000 Hz is passed as 10000.0 and Q 1.41 as 141.0.
void StoreBand(ParamModel& params, int modeRow, int mode, double hz, double dB, double q)
{
    params.SetParam(modeRow, static_cast<uint16_t>(mode));
    params.SetParam(modeRow + 1, static_cast<uint16_t>(FrequencyIndexFromHzTimes10(hz * 10.0)));
    params.SetParam(modeRow + 2, static_cast<uint16_t>(GainValueFromDb(dB)));
    params.SetParam(modeRow + (mode == 1 ? 3 : 4),
        static_cast<uint16_t>(std::min(NearestQIndex(q * 100.0), mode == 1 ? kQMaxIndex : kShelfQMaxIndex)));
}

// The multiple is picked from the frequency: 0 below 303 Hz, 1 below 3030 Hz, otherwise 2. So 80
// Hz and 120 Hz give 0 and 16000 Hz gives 2. Type, the nearest filter index for that multiple, and
// the multiple itself fill three consecutive rows.
void StoreFilter(ParamModel& params, int typeRow, int type, double hz)
{
    const int multiple = hz < 303.0 ? 0 : (hz < 3030.0 ? 1 : 2);
    params.SetParam(typeRow, static_cast<uint16_t>(type));
    params.SetParam(typeRow + 1, static_cast<uint16_t>(NearestChannelFilterIndex(hz, multiple)));
    params.SetParam(typeRow + 2, static_cast<uint16_t>(multiple));
}

// Starts at the first band-mode row that EqCurveSet::Rows gives for the page and channel, then
// adds kEqBandRows per band, counting bands from 0.
int Row(int page, int channel, int band)
{
    return EqCurveSet::Rows(page, channel)->firstBandMode + band * kEqBandRows;
}

// MIC A with four shaped bands and both filters; each output channel with a curve of its own.
void FillBlock(ParamModel& params)
{
    // Page 1, channel 0 equal kPage and kChannel, so these four bands and the two filters below
    // are the ones the graph shows and edits.
    StoreBand(params, Row(1, 0, 0), 1, 120.0, 5.0, 1.0);
    StoreBand(params, Row(1, 0, 1), 1, 400.0, -4.0, 2.0);
    StoreBand(params, Row(1, 0, kSelectedBand), 1, 1000.0, 3.0, 1.41);
    StoreBand(params, Row(1, 0, 3), 3, 6000.0, 4.0, 1.0);
    StoreFilter(params, epi_MicHPF_Type, 3, 80.0);
    StoreFilter(params, epi_MicLPF_Type, 3, 16000.0);

    // The rest of the block gives the output pages their own bands, so the overlay has distinct
    // curves to draw.
    StoreBand(params, Row(3, 0, 0), 2, 100.0, 4.0, 1.0); // main L: low shelf
    StoreBand(params, Row(3, 1, 3), 1, 2000.0, -5.0, 1.5); // main R: a dip
    StoreBand(params, Row(4, 0, 2), 1, 800.0, 6.0, 1.0); // center
    StoreFilter(params, epi_SubHPF, 3, 30.0); // SUB: 30 … 120 Hz
    StoreFilter(params, epi_SubLPF, 3, 120.0);
    StoreBand(params, Row(6, 0, 5), 3, 8000.0, 3.0, 1.0); // SUR L: high shelf
    StoreBand(params, Row(6, 1, 1), 1, 300.0, -3.0, 0.8); // SUR R
}

// Read by index i next to overlay colour i + 1 in the legend loop.
const char* const kLegendNames[]
    = {"Main L CH", "Main R CH", "Center", "SUB output", "SUR output L CH", "SUR output R CH"};

// A 24 by 12 legend mark with a 2 px line at y 5 in one curve's colour.
class Swatch : public QWidget
{
public:
    Swatch(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(24, 12);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 5, 24, 2), m_color);
    }

private:
    QColor m_color;
};

} // namespace

EqGraphPage::EqGraphPage(QWidget* parent)
    : QWidget(parent)
    , m_params(std::make_unique<ParamModel>())
{
    // FillBlock runs before EqCurveSet is built from Current(), so the set starts with the sample
    // bands already in place.
    FillBlock(*m_params);
    m_set = std::make_unique<EqCurveSet>(m_params->Current());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    auto* caption = new QLabel(tr("EQ graph: MIC A with its filters, band 3 selected (Q markers and band "
                                  "information), the six output curves in the overlay. Drag the thumbs."),
        this);
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);

    m_eq = new NyEQ(this);
    m_eq->setFixedSize(1200, 630);
    m_eq->SetColorBkgnd(QColor(0xf7, 0xf9, 0xfc));
    m_eq->Grid()->SetColorBorder(QColor(0xd3, 0xda, 0xe3));
    m_eq->Grid()->SetColorText(QColor(0x4a, 0x53, 0x60));
    m_eq->Curve()->SetColorLine(QColor(0x1e, 0x9e, 0x3a));
    m_eq->Curve()->SetColorCurrLine(QColor(0x2f, 0x6f, 0xd0, 0x40));
    layout->addWidget(m_eq);

    NyEqCurveEx* overlay = m_eq->Overlay();
    // Curves are registered, all six are made visible, MIC A's curve number is marked current and
    // drawing is enabled before Rebuild computes them.
    overlay->RegisterOutputCurves(*m_set);
    overlay->SetCurveVisibility({true, true, true, true, true, true});
    overlay->SetCurrentKey(EqCurveSet::CurveNumber(kPage, kChannel));
    overlay->SetDrawing(true);
    overlay->Rebuild();

    auto* legend = new QHBoxLayout();
    legend->setSpacing(6);
    for (int i = 0; i < NyEqCurveEx::kColorCount; ++i) {
        // Overlay colours are read from index 1 upward, so legend entry i uses GetColor(i + 1).
        legend->addWidget(new Swatch(overlay->GetColor(i + 1), this));
        auto* name = new QLabel(tr(kLegendNames[i]), this);
        name->setTextFormat(Qt::PlainText);
        legend->addWidget(name);
        legend->addSpacing(14);
    }
    legend->addStretch();
    layout->addLayout(legend);
    layout->addStretch();

    // The model is attached first, then the band is selected, the Q markers are shown and the
    // label is written for that band's thumb id.
    m_eq->SetModel(m_set->Model(kPage, kChannel));
    m_set->Model(kPage, kChannel)->SelectBand(kSelectedBand);
    m_eq->ShowQMarkers();
    ShowBandInfo(NyEQ::kFirstBandThumbId + kSelectedBand);

    connect(m_eq, &NyEQ::ThumbMoving, this, &EqGraphPage::OnThumbMoving);
    // Only band thumbs, whose ids do not exceed kLastBandThumbId, update the label; clicks on
    // filter thumbs or Q markers leave it as it is.
    connect(m_eq, &NyEQ::ThumbClicked, this, [this](int id) {
        if (id <= NyEQ::kLastBandThumbId)
            ShowBandInfo(id);
    });
}

EqGraphPage::~EqGraphPage() = default;

int EqGraphPage::BandRow(int band) const
{
    return Row(kPage, kChannel, band);
}

// ValueAt converts the proposed position for the given thumb, and the id chooses the branch: band
// thumbs first, then the two filter thumbs, then Q markers, whose band arrives in index. Any other
// id with a negative index is ignored.
void EqGraphPage::OnThumbMoving(int id, int index, QPoint proposed, QPoint old)
{
    const ParamBlock& block = m_params->Current();
    const NyEQ::Value value = m_eq->ValueAt(id, proposed);
    if (id <= NyEQ::kLastBandThumbId) {
        const int band = id - NyEQ::kFirstBandThumbId;
        const int row = BandRow(band);
        // The frequency row goes through SetParamDeferred and the gain row through SetParam. The
        // gain is clamped to -24 ... 12 dB and rounded toward zero. The band is recomputed only
        // after both rows are written.
        m_params->SetParamDeferred(
            row + 1, static_cast<uint16_t>(FrequencyIndexFromHzTimes10(value.frequency * 10.0)));
        m_params->SetParam(row + 2,
            static_cast<uint16_t>(
                GainValueFromDb(std::clamp(value.gain, -24.0, 12.0), GainRounding::TowardZero)));
        m_set->UpdateBand(kPage, kChannel, band, block);
        m_eq->RefreshThumbsAndCurve();
        ShowBandInfo(id);
    } else if (id == NyEQ::kHighPassThumbId || id == NyEQ::kLowPassThumbId) {
        const bool high = id == NyEQ::kHighPassThumbId;
        // The filter keeps type 3 and only its frequency follows the drag. StoreFilter picks the
        // multiple again, so a drag across 303 Hz or 3030 Hz also changes the multiple row.
        StoreFilter(*m_params, high ? epi_MicHPF_Type : epi_MicLPF_Type, 3, value.frequency);
        m_set->UpdateFilter(kPage, high ? EqFilterSide::HighPass : EqFilterSide::LowPass, block);
        m_eq->RefreshThumbsAndCurve();
    } else if (index >= 0) {
        // A width handle: its sideways move changes the band's Q, wider outwards.
        const int row = BandRow(index);
        const bool peak = GetParam(row, block) == 1;
        const int qRow = row + (peak ? 3 : 4);
        // One Q index per pixel of sideways movement; vertical movement is ignored. An outward
        // drag (left for the left marker, right for the right one) makes delta negative. For
        // example, moving the left marker from x 118 to 110 gives -8, so an index of 40 becomes
        // 32, clamped between 0 and the peak or shelf maximum.
        const int delta = id == NyEQ::kLeftQMarkerId ? proposed.x() - old.x() : old.x() - proposed.x();
        const int q = std::clamp(GetParam(qRow, block) + delta, 0, peak ? kQMaxIndex : kShelfQMaxIndex);
        m_params->SetParam(qRow, static_cast<uint16_t>(q));
        m_set->UpdateBand(kPage, kChannel, index, block);
        m_eq->RefreshThumbsAndCurve();
        ShowBandInfo(NyEQ::kFirstBandThumbId + index);
    }
}

// Takes Q from row +3 when the band's mode is 1 and from +4 otherwise, the same split StoreBand
// uses, so the label matches what was stored.
void EqGraphPage::ShowBandInfo(int id)
{
    const ParamBlock& block = m_params->Current();
    const int row = BandRow(id - NyEQ::kFirstBandThumbId);
    const int q = GetParam(row, block) == 1 ? GetParam(row + 3, block) : GetParam(row + 4, block);
    const std::string text = BandInfoText(GetParam(row + 1, block), GetParam(row + 2, block), q);
    m_eq->ShowBandInfo(id, QString::fromStdString(text));
}
