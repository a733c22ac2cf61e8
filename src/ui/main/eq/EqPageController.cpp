/*
 * Turns one page's band widget signals and the graph's thumb, wheel and key actions into writes
 * through ParamEditor, then brings the curve model, the band widgets and the graph in line. The
 * page's selection, read from the block, picks the displayed channel; that channel's band 0 mode
 * row is the base, with band b at b * kEqBandRows further on. Each band write goes through Write,
 * which writes, syncs the band's models, redraws its widgets and redraws the graph only when a
 * curve changed on the shown page. Filter thumbs write page controls instead and update the filter
 * curve directly.
 */
#include "ui/main/eq/EqPageController.h"

#include "model/EqCurveSet.h"
#include "model/EqThumbEdits.h"
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"
#include "model/ValueText.h"
#include "ui/main/eq/EqBandGroup.h"
#include "ui/main/eq/EqCurveSync.h"
#include "ui/main/eq/EqQSpin.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SEdit2.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

// This is the mode value of a peaking band, the same type number that QMaximum treats as peaking.
constexpr int kPeakMode = 1;
constexpr int kGainKeyStep = 5; // 0.5 dB
// One wheel notch in Qt angle-delta units, so the Q keys step like the wheel.
constexpr int kWheelNotch = 120;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

EqPageController::EqPageController(int page, QWidget& area, Services services)
    : QObject(&area)
    , m_page(page)
    , m_model(services.model)
    , m_editor(services.editor)
    , m_curves(services.curves)
    , m_sync(services.sync)
    , m_graph(services.graph)
    , m_bands(new EqBandGroup(PageAt(page), area))
{
    m_view.page = page;
    connect(m_bands, &EqBandGroup::typeChosen, this, &EqPageController::OnTypeChosen);
    connect(m_bands, &EqBandGroup::gainSliderMoved, this, &EqPageController::OnGainSlider);
    connect(m_bands, &EqBandGroup::qStepped, this, &EqPageController::OnQStepped);
    connect(m_bands, &EqBandGroup::gainEditCommitted, this, &EqPageController::OnGainEdit);
    connect(m_bands, &EqBandGroup::frequencyEditCommitted, this, &EqPageController::OnFrequencyEdit);
    connect(m_bands, &EqBandGroup::qEditCommitted, this, &EqPageController::OnQEdit);
    connect(m_bands, &EqBandGroup::gainSliderFocusChanged, this, &EqPageController::OnGainSliderFocus);
    connect(m_bands, &EqBandGroup::gestureBegin, this, &EqPageController::gestureBegin);
    connect(m_bands, &EqBandGroup::gestureEnd, this, &EqPageController::gestureEnd);
    RefreshBands();
}

EqPageController::~EqPageController()
{
    // The band widgets stay with the page; their events stop here.
    delete m_bands.data();
}

EqBandGroup& EqPageController::Bands() const
{
    return *m_bands;
}

int EqPageController::Selection() const
{
    // The block is the truth: a read-in may change a page's selection without telling each page.
    return PageSelection(m_page, m_model.Current(), m_model.EffectSelection());
}

int EqPageController::Band0() const
{
    const PageInfo& info = PageAt(m_page);
    const ChannelEq& shown = info.channels[static_cast<size_t>(DisplayedChannel(Selection()))];
    // A displayed channel with no select row (kNoParam) falls back to channel 0's bands; otherwise
    // the displayed channel's own band 0 row is the base.
    return shown.selectRow != kNoParam ? shown.band0 : info.channels[0].band0;
}

int EqPageController::BandRow(int band) const
{
    // Within a band, this code reads +0 as the mode, +1 as the frequency, +2 as the gain and +3 or
    // +4 as the Q; band 2 starts at Band0() + 2 * kEqBandRows.
    return Band0() + band * kEqBandRows;
}

bool EqPageController::IsPeak(int band) const
{
    return m_model.GetParam(BandRow(band)) == kPeakMode;
}

int EqPageController::DisplayedQ(int band) const
{
    const int row = BandRow(band);
    // A peaking band's Q is at +3 and any other type's at +4, so changing the type shows a
    // different stored Q.
    return m_model.GetParam(IsPeak(band) ? row + 3 : row + 4);
}

void EqPageController::RefreshBands()
{
    m_bands->Refresh(m_model.Current(), Band0());
}

QString EqPageController::BandDescription(int band) const
{
    if (band < 0 || band >= m_bands->BandCount())
        return QString();
    const EqBandWidgets& w = m_bands->Band(band);
    // The description is built from the fields' texts so it reads as the page shows it; the band
    // number is one-based.
    return vlxui::Tr(vlxui::kMainWindowContext, "Band %1: %2Hz, %3, Q %4")
        .arg(QString::number(band + 1), w.frequencyEdit->text(), w.gainEdit->text(), w.qEdit->text());
}

QString EqPageController::BandInfo(int band) const
{
    const int row = BandRow(band);
    return QString::fromStdString(
        BandInfoText(m_model.GetParam(row + 1), m_model.GetParam(row + 2), DisplayedQ(band)));
}

void EqPageController::Write(int band, std::initializer_list<BandWrite> writes)
{
    // ResetBandGain and the field handlers pass bands without checking them and rely on this
    // check.
    if (band < 0 || band >= m_bands->BandCount())
        return;
    m_editor.WriteBand(m_page, band, writes);
    // Both channels' models of a two-channel page, each from its own rows: the other channel may
    // have been written too (L&R); an unchanged one costs nothing.
    const bool curveChanged = m_sync.SyncBand(m_page, band, m_model.Current());
    // The band's widgets are redrawn after every write, even when the editor left the rows as they
    // were.
    m_bands->ShowBand(band, m_model.Current(), Band0());
    if (curveChanged && m_graph.IsShown(m_page))
        m_graph.RedrawCurve();
}

void EqPageController::ShowInfoIfShown(int band)
{
    if (m_graph.IsShown(m_page))
        m_graph.ShowBandInfo(band, BandInfo(band));
}

void EqPageController::ApplyFocusRule(int band, Qt::KeyboardModifiers modifiers)
{
    if (band < 0 || band >= m_bands->BandCount())
        return;
    const EqBandWidgets& w = m_bands->Band(band);
    // Ctrl wins over Shift: with both held, the frequency field takes the focus.
    if (modifiers & Qt::ControlModifier)
        m_bands->FocusQuietly(w.frequencyEdit);
    else if (modifiers & Qt::ShiftModifier)
        m_bands->FocusQuietly(w.qEdit);
    else
        m_bands->FocusQuietly(w.gainSlider);
}

// --- fields -----------------------------------------------------------------------------------------

void EqPageController::OnTypeChosen(int band, int type)
{
    Write(band, {{BandField::Type, type}});
}

void EqPageController::OnGainSlider(int band, int value)
{
    Write(band, {{BandField::Gain, value}});
    // Slider signals carry no modifiers, so the keys held now decide the focus.
    ApplyFocusRule(band, QApplication::keyboardModifiers());
    ShowInfoIfShown(band);
}

void EqPageController::OnQStepped(int band, int index)
{
    Write(band, {{BandField::Q, index}});
    ApplyFocusRule(band, QApplication::keyboardModifiers());
}

void EqPageController::OnGainEdit(int band, int delta)
{
    const EqBandWidgets& w = m_bands->Band(band);
    const int value = GainValueFromText(Utf8(w.gainEdit->text()), delta);
    // A parsed value equal to the slider's writes nothing; the field is only redrawn, so its text
    // returns to the block's format.
    if (value == w.gainSlider->GetValue())
        m_bands->ShowBand(band, m_model.Current(), Band0());
    else
        Write(band, {{BandField::Gain, value}});
    // Only steps (±1) apply the focus rule; a commit by focus loss or Enter leaves the focus where
    // it went.
    if (delta != 0)
        ApplyFocusRule(band, QApplication::keyboardModifiers());
}

void EqPageController::OnFrequencyEdit(int band, int delta)
{
    const EqBandWidgets& w = m_bands->Band(band);
    Write(band, {{BandField::Frequency, FrequencyIndexFromText(Utf8(w.frequencyEdit->text()), delta)}});
    // An unchanged value writes nothing: the field still shows the table's text.
    m_bands->ShowBand(band, m_model.Current(), Band0());
    if (delta != 0)
        ApplyFocusRule(band, QApplication::keyboardModifiers());
}

void EqPageController::OnQEdit(int band, int delta)
{
    const EqBandWidgets& w = m_bands->Band(band);
    // The text is read against the band's current type, because the Q index range differs for a
    // peaking band.
    SetQFromField(band, QIndexFromText(Utf8(w.qEdit->text()), IsPeak(band), delta));
    m_bands->ShowBand(band, m_model.Current(), Band0());
    if (delta != 0)
        ApplyFocusRule(band, QApplication::keyboardModifiers());
}

void EqPageController::SetQFromField(int band, int index)
{
    const EqBandWidgets& w = m_bands->Band(band);
    w.qSpin->SetValue(index); // clamped to the band type's range
    // The write takes the spin's value after its clamp, not the index passed in, so the field,
    // spin and row agree.
    Write(band, {{BandField::Q, w.qSpin->Value()}});
}

void EqPageController::OnGainSliderFocus(int band, bool focused)
{
    if (!m_graph.IsShown(m_page))
        return;
    if (focused) {
        // Gaining focus shows the tip only for the band selected on the graph; losing it hides
        // that band's tip.
        if (band == m_graph.SelectedBand())
            m_graph.ShowBandInfo(band, BandInfo(band));
    } else {
        m_graph.HideBandInfo(band);
    }
}

// --- graph ------------------------------------------------------------------------------------------

void EqPageController::MoveBand(int band, double frequencyHz, double gainDb, Qt::KeyboardModifiers modifiers)
{
    if (band < 0 || band >= m_bands->BandCount())
        return;
    const EqBandThumbWrite target = BandThumbWrite(frequencyHz, gainDb);
    // Frequency and gain go in one write, converted from the thumb's Hz and dB by BandThumbWrite.
    Write(band, {{BandField::Frequency, target.frequency}, {BandField::Gain, target.gain}});
    ApplyFocusRule(band, modifiers);
    ShowInfoIfShown(band);
}

void EqPageController::MoveQMarker(int band, int offset)
{
    if (band < 0 || band >= m_bands->BandCount())
        return;
    // The marker's pixel offset steps the band's shown Q, kept within the type's range by the
    // spin's clamp.
    SetQFromField(band, QMarkerIndex(DisplayedQ(band), offset, IsPeak(band)));
    ShowInfoIfShown(band);
}

void EqPageController::WheelBand(int band, int angleDelta)
{
    if (band < 0 || band >= m_bands->BandCount())
        return;
    SetQFromField(band, WheelQIndex(DisplayedQ(band), angleDelta, IsPeak(band)));
    ShowInfoIfShown(band);
}

void EqPageController::ResetBandGain(int band)
{
    Write(band, {{BandField::Gain, kGainZeroValue}});
    ShowInfoIfShown(band);
}

void EqPageController::StepBand(int band, EqBandStep step)
{
    if (band < 0 || band >= m_bands->BandCount())
        return;
    const int row = BandRow(band);
    const int frequency = m_model.GetParam(row + 1);
    const int gain = m_model.GetParam(row + 2);
    switch (step) {
    case EqBandStep::FrequencyDown:
    case EqBandStep::FrequencyUp: {
        const int delta = step == EqBandStep::FrequencyUp ? 1 : -1;
        // The frequency index steps by one and stops at 0 and kFrequencyMaxIndex; at the top
        // index, Up writes the same value again.
        Write(band, {{BandField::Frequency, std::clamp(frequency + delta, 0, kFrequencyMaxIndex)}});
        break;
    }
    case EqBandStep::GainUp:
    case EqBandStep::GainDown: {
        const int delta = step == EqBandStep::GainUp ? kGainKeyStep : -kGainKeyStep;
        // Gain steps by kGainKeyStep and is clamped: from kGainMaxValue - 2, Up writes
        // kGainMaxValue.
        Write(band, {{BandField::Gain, std::clamp(gain + delta, kGainMinValue, kGainMaxValue)}});
        break;
    }
    case EqBandStep::QUp:
    case EqBandStep::QDown:
        // As the wheel: up narrows.
        SetQFromField(band,
            WheelQIndex(
                DisplayedQ(band), step == EqBandStep::QUp ? kWheelNotch : -kWheelNotch, IsPeak(band)));
        break;
    case EqBandStep::GainZero:
        Write(band, {{BandField::Gain, kGainZeroValue}});
        break;
    }
    ShowInfoIfShown(band);
}

void EqPageController::ClickBand(int band, Qt::KeyboardModifiers modifiers)
{
    if (band < 0 || band >= m_bands->BandCount())
        return;
    // The band is selected on the graph first, so its response is filled and SelectedBand names
    // it.
    m_graph.SetSelectedBand(band);
    // A plain click focuses the gain slider; a drag ends with a click too, and Ctrl or Shift held
    // through it keeps the focus where the drag put it.
    ApplyFocusRule(band, modifiers);
    ShowInfoIfShown(band);
}

void EqPageController::FocusFirstBand()
{
    if (m_bands->BandCount() > 0)
        m_bands->FocusQuietly(m_bands->Band(0).gainSlider);
}

const Binding* EqPageController::FilterControl(FilterPart part, BindingRule rule) const
{
    const PageInfo& info = PageAt(m_page);
    const ChannelEq& shown = info.channels[static_cast<size_t>(DisplayedChannel(Selection()))];
    const int filterRow = part == FilterPart::HighPass ? shown.highPassRow : shown.lowPassRow;
    for (const Binding& binding : BindingsOfPage(m_page)) {
        // Bindings are matched on filter part and rule, and the first match wins; echo filters
        // must also start at the displayed channel's filter row.
        if (binding.filter != part || binding.rule != rule)
            continue;
        // The echo and reverb filters are separate controls: the one of the displayed channel.
        if (rule != BindingRule::EchoFilter || binding.first == filterRow)
            return &binding;
    }
    // Null when the page has no such control; the callers then write nothing.
    return nullptr;
}

void EqPageController::MoveFilter(FilterPart part, double frequencyHz)
{
    if (part == FilterPart::None)
        return;
    // Pages with echo filters write one effect control; the others write a frequency and a
    // multiplier.
    if (PageAt(m_page).echoFilters)
        MoveEffectFilter(part, frequencyHz);
    else
        MoveChannelFilter(part, frequencyHz);
}

void EqPageController::MoveChannelFilter(FilterPart part, double frequencyHz)
{
    const Binding* frequency = FilterControl(part, BindingRule::FilterFrequency);
    const Binding* multiplier = FilterControl(part, BindingRule::FilterMultiplier);
    if (frequency == nullptr || multiplier == nullptr)
        return;
    const int selection = Selection();
    // The conversion is given the multiplier position shown now. When its result keeps that
    // position, only the frequency is written; otherwise both go in one SetControls call,
    // multiplier first.
    const int shownMultiple = ControlPosition(*multiplier, m_model.Current(), selection);
    const EqFilterThumbWrite target = ChannelFilterThumbWrite(frequencyHz, shownMultiple);
    if (target.multiple != shownMultiple)
        m_editor.SetControls({{multiplier->id, target.multiple}, {frequency->id, target.index}});
    else
        m_editor.SetControl(frequency->id, target.index);
    AfterFilterWrite(part, frequency->id);
}

void EqPageController::MoveEffectFilter(FilterPart part, double frequencyHz)
{
    const Binding* control = FilterControl(part, BindingRule::EchoFilter);
    if (control == nullptr)
        return;
    // Displayed channel 1 is taken as the reverb side, which changes only the high-pass
    // conversion.
    const bool reverb = DisplayedChannel(Selection()) == 1;
    const int index = part == FilterPart::HighPass ? EffectHighPassThumbIndex(frequencyHz, reverb)
                                                   : EffectLowPassThumbIndex(frequencyHz);
    m_editor.SetControl(control->id, index);
    AfterFilterWrite(part, control->id);
}

void EqPageController::AfterFilterWrite(FilterPart part, int sliderId)
{
    // The page's slider shows the new value once the pages see the change; it takes the focus now.
    m_bands->FocusQuietly(PageControl(sliderId));
    const EqFilterSide side = part == FilterPart::HighPass ? EqFilterSide::HighPass : EqFilterSide::LowPass;
    // Filter rows are not watched band rows, so the filter curve is updated here; the graph
    // redraws only if that changed something and the page is shown.
    if (m_curves.UpdateFilter(m_page, side, m_model.Current()) && m_graph.IsShown(m_page))
        m_graph.RedrawCurve();
}

QWidget* EqPageController::PageControl(int id)
{
    // Lookups are cached per id in QPointers: a deleted control reads as null and is searched for
    // again, and an id never found is searched for on every call.
    QPointer<QWidget>& cached = m_pageControls[id];
    if (cached == nullptr) {
        // The search covers the whole window, not just the EQ area, matching each widget's "id"
        // property; the first match is kept.
        const auto controls = m_bands->Area().window()->findChildren<QWidget*>();
        const auto found = std::find_if(controls.begin(), controls.end(),
            [id](const QWidget* w) { return w->property("id").toInt() == id; });
        cached = found != controls.end() ? *found : nullptr;
    }
    return cached;
}
