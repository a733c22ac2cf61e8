#pragma once

#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "ui/main/pages/EqHooks.h"
#include "ui/widgets/NyEQ.h"

#include <QObject>
#include <QPointer>

#include <map>

class EqBandGroup;
class EqCurveSet;
class EqCurveSync;
class ParamModel;
class QWidget;

// One key step on the graph (see NyEQ).
using EqBandStep = NyEQ::KeyStep;

// What a page's EQ controller needs of the graph the pages share. The graph shows one page at a
// time; a page that is not shown changes only its widgets and its curve models.
class IEqGraphPort
{
public:
    virtual ~IEqGraphPort() = default;
    virtual bool IsShown(int page) const = 0;
    // The models of the shown page changed: re-place the thumbs and repaint the curve.
    virtual void RedrawCurve() = 0;
    // The band information tip (text 4005) at the band's thumb, which pulses while it shows.
    virtual void ShowBandInfo(int band, const QString& text) = 0;
    virtual void HideBandInfo(int band) = 0;
    // The band last clicked on the graph.
    virtual int SelectedBand() const = 0;
    virtual void SetSelectedBand(int band) = 0;
};

// The EQ editing of one channel page: it turns the page's band widgets and the graph's thumbs (while
// the page is shown) into band and filter writes through the one edit path, and keeps the page's
// curve models and band widgets in step with what it wrote. It never writes from a refresh.
//
// Keyboard modifiers decide where the focus goes after an edit made with the keyboard or the graph:
// Ctrl the band's frequency field, Shift its Q field, else its gain slider.
class EqPageController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EqPageController)
public:
    struct Services
    {
        ParamModel& model;
        ParamEditor& editor;
        EqCurveSet& curves;
        EqCurveSync& sync;
        IEqGraphPort& graph;
    };

    // Builds the band rows into the page's EQ area.
    EqPageController(int page, QWidget& area, Services services);
    ~EqPageController() override;

    int Page() const { return m_page; }
    EqBandGroup& Bands() const;
    void SetView(const EqPageView& view) { m_view = view; }
    const EqPageView& View() const { return m_view; }
    // The displayed channel's bands from the block.
    void RefreshBands();

    // --- graph events (the page is shown) --------------------------------------------------------
    void MoveBand(int band, double frequencyHz, double gainDb, Qt::KeyboardModifiers modifiers);
    void MoveFilter(FilterPart part, double frequencyHz);
    // A Q marker moved `offset` pixels outwards (left marker: position − reference; right:
    // reference − position).
    void MoveQMarker(int band, int offset);
    void ClickBand(int band, Qt::KeyboardModifiers modifiers);
    // The wheel over a band thumb: one Q table step per notch (up: narrower).
    void WheelBand(int band, int angleDelta);
    void ResetBandGain(int band);
    // A key on the focused graph: one step of the band's frequency, gain or Q, or its gain to 0 dB.
    void StepBand(int band, EqBandStep step);
    // Timer 1013 and the page change: band 0's gain slider takes the focus.
    void FocusFirstBand();

    // --- field events -----------------------------------------------------------------------------
    void OnTypeChosen(int band, int type);
    void OnGainSlider(int band, int value);
    void OnQStepped(int band, int index);
    void OnGainEdit(int band, int delta);
    void OnFrequencyEdit(int band, int delta);
    void OnQEdit(int band, int delta);
    void OnGainSliderFocus(int band, bool focused);

    // The band information text of a band of the displayed channel.
    QString BandInfo(int band) const;
    // What the graph says of a band for assistive technology: its frequency, gain and Q as the
    // band's fields show them ("Band 3: 1000Hz, 6.0dB, Q 1.41").
    QString BandDescription(int band) const;

signals:
    void gestureBegin();
    void gestureEnd();

private:
    int Selection() const;
    int Band0() const;
    int BandRow(int band) const;
    bool IsPeak(int band) const;
    int DisplayedQ(int band) const;
    // Writes, then the curves, the band's widgets and the graph follow.
    void Write(int band, std::initializer_list<BandWrite> writes);
    void ApplyFocusRule(int band, Qt::KeyboardModifiers modifiers);
    void ShowInfoIfShown(int band);
    void SetQFromField(int band, int index);
    const Binding* FilterControl(FilterPart part, BindingRule rule) const;
    void MoveChannelFilter(FilterPart part, double frequencyHz);
    void MoveEffectFilter(FilterPart part, double frequencyHz);
    void AfterFilterWrite(FilterPart part, int sliderId);
    // A control of the page by its widget id (the pages give every bound control its id), or null.
    QWidget* PageControl(int id);

    int m_page;
    ParamModel& m_model;
    ParamEditor& m_editor;
    EqCurveSet& m_curves;
    EqCurveSync& m_sync;
    IEqGraphPort& m_graph;
    EqPageView m_view;
    QPointer<EqBandGroup> m_bands; // a child of the page's EQ area
    std::map<int, QPointer<QWidget>> m_pageControls;
};
