/*
 * Ties the EQ graph to one EqPageController per page. The constructor builds every curve model
 * from the block, puts the graph in its host and makes controllers for the areas that exist. It
 * then watches every band row and shows the current page's model. Graph events (thumb drags,
 * clicks, wheel, keys) go to the controller of m_currentPage, which answers through the
 * IEqGraphPort methods here: IsShown, RedrawCurve, band tips and the selected band. m_views keeps
 * a view for every page, built or not, so PageBuilt can hand it over later; the thumb handlers
 * read m_thumbModifiers, which eventFilter takes from each thumb's mouse events.
 */
#include "ui/main/eq/EqCoordinator.h"

#include "model/EqCurveModel.h"
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "ui/main/eq/EqBandGroup.h"
#include "ui/shell/ParamWatch.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/SMoveThumb.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Every band row of every EQ channel: a change of any of them reaches the models and band rows.
std::vector<int> AllBandRows()
{
    // Each channel's band rows are consecutive: band b starts at firstBandMode + b * kEqBandRows,
    // so a channel with n bands adds n * kEqBandRows rows.
    std::vector<int> rows;
    for (const EqChannelRows& channel : EqCurveSet::AllRows())
        for (int i = 0; i < channel.bands * kEqBandRows; ++i)
            rows.push_back(channel.firstBandMode + i);
    return rows;
}

} // namespace

EqCoordinator::EqCoordinator(
    Places places, ParamModel& model, ParamEditor& editor, SettingsStore& settings, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_editor(editor)
    , m_settings(settings)
    , m_curves(model.Current())
    , m_sync(m_curves)
    , m_graph(new NyEQ(&places.graphHost))
{
    // This also fills the sync's record of each band's rows, which starts at zero; without it the
    // first watched change would find every band with non-zero rows changed and recompute it.
    m_sync.RecalcAll(model.Current());
    m_graph->setObjectName("eq_curve_graph");
    m_graph->Overlay()->setObjectName("eqshowgraphic");
    // An existing layout on the host is reused; zero margins let the graph fill the host.
    auto* layout = places.graphHost.layout() != nullptr ? places.graphHost.layout()
                                                        : new QVBoxLayout(&places.graphHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graph);
    m_graph->Overlay()->RegisterOutputCurves(m_curves);
    m_graph->installEventFilter(this);

    // Every view gets its page number, built or not, because ShowCurrentModel and ApplyOverlay
    // index m_views by page; pages whose area is null here can still arrive later through
    // PageBuilt.
    for (int page = 0; page < kPageCount; ++page) {
        m_views[static_cast<size_t>(page)].page = page;
        if (QWidget* area = places.eqAreas[static_cast<size_t>(page)])
            AddPage(page, *area);
    }
    // Writes made elsewhere (undo, dialogs) are caught here: a change on any band row of any
    // channel runs OnBandRowsChanged.
    m_watch = new ParamWatch(model, AllBandRows(), this);
    connect(m_watch, &ParamWatch::changed, this, &EqCoordinator::OnBandRowsChanged);
    ConnectGraph();
    ReloadCurveShowSetting();
    ShowCurrentModel();
}

EqCoordinator::~EqCoordinator()
{
    // The controllers live in the pages' EQ areas but work on what this object owns: they go
    // with it, and the graph forgets the models before they go.
    for (QPointer<EqPageController>& page : m_pages)
        delete page.data();
    // m_graph is a QPointer to a child of the host widget, which may be destroyed first; then
    // there is nothing to detach.
    if (m_graph != nullptr) {
        m_graph->SetModel(nullptr);
        m_graph->Overlay()->UnregisterAll();
    }
}

NyEQ& EqCoordinator::Graph() const
{
    return *m_graph;
}

EqPageController* EqCoordinator::Page(int page) const
{
    // Only a valid page without a controller calls the builder, which is expected to reach
    // PageBuilt and so AddPage; Built is read again and stays null if nothing was added.
    if (Built(page) == nullptr && page >= 0 && page < kPageCount && m_buildPage)
        m_buildPage(page);
    return Built(page);
}

EqPageController* EqCoordinator::Built(int page) const
{
    // The QPointer reads as null once a controller has been deleted with its area.
    return page >= 0 && page < kPageCount ? m_pages[static_cast<size_t>(page)] : nullptr;
}

void EqCoordinator::AddPage(int page, QWidget& area)
{
    // A second AddPage or PageBuilt for the same page keeps the first controller.
    if (Built(page) != nullptr)
        return;
    // The controller becomes a child of area; it shares the model, editor, curve set and sync
    // owned here, and this object is its graph port.
    auto* controller = new EqPageController(page, area, {m_model, m_editor, m_curves, m_sync, *this});
    connect(controller, &EqPageController::gestureBegin, this, &EqCoordinator::gestureBegin);
    connect(controller, &EqPageController::gestureEnd, this, &EqCoordinator::gestureEnd);
    m_pages[static_cast<size_t>(page)] = controller;
}

void EqCoordinator::PageBuilt(int page, QWidget& eqArea)
{
    if (page < 0 || page >= kPageCount)
        return;
    AddPage(page, eqArea);
    // The band rows show the channel the page shows now, from the block of now.
    EqPageController* controller = Built(page);
    // ShowView may have changed the page's view before the controller existed, so the stored copy
    // is handed over before the bands are refreshed from the current block.
    controller->SetView(m_views[static_cast<size_t>(page)]);
    controller->RefreshBands();
    if (IsShown(page))
        DescribeKeyBand();
}

void EqCoordinator::ConnectGraph()
{
    // The focus rule after a drag reads the keys held during it, as the thumb's mouse events carry them.
    for (int id = NyEQ::kFirstBandThumbId; id <= NyEQ::kRightQMarkerId; ++id)
        if (SMoveThumb* thumb = m_graph->Thumb(id))
            thumb->installEventFilter(this);
    connect(m_graph, &NyEQ::ThumbMoving, this, &EqCoordinator::OnThumbMoving);
    connect(m_graph, &NyEQ::ThumbClicked, this, [this](int id) {
        // Clicks on ids past kLastBandThumbId are ignored; a band thumb's index is its offset from
        // kFirstBandThumbId, and the modifiers are those eventFilter last saw on a thumb.
        if (EqPageController* page = Current(); page != nullptr && id <= NyEQ::kLastBandThumbId)
            page->ClickBand(id - NyEQ::kFirstBandThumbId, m_thumbModifiers);
    });
    connect(m_graph, &NyEQ::BandThumbWheel, this, [this](int id, int delta) {
        // There is no range check here: WheelBand rejects band indices outside the page's bands.
        if (EqPageController* page = Current())
            page->WheelBand(id - NyEQ::kFirstBandThumbId, delta);
    });
    connect(m_graph, &NyEQ::BandThumbDoubleClicked, this, [this](int id) {
        if (EqPageController* page = Current())
            page->ResetBandGain(id - NyEQ::kFirstBandThumbId);
    });
    // Drags and key bursts on the graph are forwarded as gestures, so undo can take each one as a
    // single step.
    connect(m_graph, &NyEQ::ThumbGestureBegin, this, &EqCoordinator::gestureBegin);
    connect(m_graph, &NyEQ::ThumbGestureEnd, this, &EqCoordinator::gestureEnd);
    connect(m_graph, &NyEQ::KeyStepped, this, &EqCoordinator::OnGraphKey);
    connect(m_graph, &NyEQ::KeyGestureBegin, this, &EqCoordinator::gestureBegin);
    connect(m_graph, &NyEQ::KeyGestureEnd, this, &EqCoordinator::gestureEnd);
}

int EqCoordinator::KeyBand() const
{
    const EqPageController* page = Current();
    if (page == nullptr || page->Bands().BandCount() == 0)
        return -1;
    // For example, with 4 bands a selected band of 2 stays 2, while -1 (nothing clicked, or a page
    // just shown) or 6 (left from a page with more bands) gives 0.
    return m_selectedBand >= 0 && m_selectedBand < page->Bands().BandCount() ? m_selectedBand : 0;
}

void EqCoordinator::OnGraphKey(EqBandStep step)
{
    EqPageController* page = Current();
    const int band = KeyBand();
    if (page == nullptr || band < 0)
        return;
    // Selecting first makes the graph fill the band the key moves, as a click would.
    if (m_selectedBand != band)
        SetSelectedBand(band);
    page->StepBand(band, step);
    DescribeKeyBand();
}

void EqCoordinator::DescribeKeyBand()
{
    const EqPageController* page = Current();
    const int band = KeyBand();
    const QString text = page != nullptr && band >= 0 ? page->BandDescription(band) : QString();
    // An unchanged text sends no accessibility event, so repeated refreshes stay quiet.
    if (text == m_graph->accessibleDescription())
        return;
    m_graph->setAccessibleDescription(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(m_graph, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void EqCoordinator::OnThumbMoving(int id, int index, QPoint proposed, QPoint old)
{
    EqPageController* page = Current();
    if (page == nullptr)
        return;
    const NyEQ::Value value = m_graph->ValueAt(id, proposed);
    // Band thumbs pass their band index with the frequency and gain from ValueAt. The Q markers
    // get mirrored pixel offsets: with an old x of 100, the left marker proposed at 110 and the
    // right marker proposed at 90 both pass +10.
    if (id >= NyEQ::kFirstBandThumbId && id <= NyEQ::kLastBandThumbId)
        page->MoveBand(id - NyEQ::kFirstBandThumbId, value.frequency, value.gain, m_thumbModifiers);
    else if (id == NyEQ::kHighPassThumbId)
        page->MoveFilter(FilterPart::HighPass, value.frequency);
    else if (id == NyEQ::kLowPassThumbId)
        page->MoveFilter(FilterPart::LowPass, value.frequency);
    else if (id == NyEQ::kLeftQMarkerId)
        page->MoveQMarker(index, proposed.x() - old.x());
    else if (id == NyEQ::kRightQMarkerId)
        page->MoveQMarker(index, old.x() - proposed.x());
}

bool EqCoordinator::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Modifiers are taken from thumb events only; the graph's own mouse events leave them as
        // they were.
        if (watched != m_graph)
            m_thumbModifiers = static_cast<QMouseEvent*>(event)->modifiers();
        break;
    default:
        break;
    }
    // The wheel anywhere on the graph steps the Q of the band last clicked.
    if (watched == m_graph && event->type() == QEvent::Wheel) {
        EqPageController* page = Current();
        if (page != nullptr && m_selectedBand >= 0) {
            page->WheelBand(m_selectedBand, static_cast<QWheelEvent*>(event)->angleDelta().y());
            // The wheel is consumed only when it went to a band; with no page or no clicked band
            // it passes on to the graph.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- hooks ------------------------------------------------------------------------------------------

void EqCoordinator::ShowView(const EqPageView& view, EqViewChange change)
{
    if (view.page < 0 || view.page >= kPageCount)
        return;
    // The old view is kept to tell whether the displayed channel changed.
    const EqPageView before = m_views[static_cast<size_t>(view.page)];
    m_views[static_cast<size_t>(view.page)] = view;
    EqPageController* page = Built(view.page);
    if (page != nullptr) {
        page->SetView(view);
        // Band rows are reloaded only when the displayed channel changed, because they then show
        // other rows; an EQ pass change never reloads them.
        if (change != EqViewChange::EqPassChanged && before.displayedChannel != view.displayedChannel)
            page->RefreshBands();
    }
    switch (change) {
    case EqViewChange::PageShown:
        // The tip of the page left behind is hidden before the current page changes, and the
        // selection is reset, so KeyBand falls back to band 0.
        HideBandInfo(m_infoBand);
        m_currentPage = view.page;
        m_selectedBand = -1;
        ShowCurrentModel();
        if (page != nullptr)
            page->FocusFirstBand();
        break;
    case EqViewChange::ChannelSelected:
    case EqViewChange::Refreshed:
        // Refreshed also makes its page current; ChannelSelected only redraws when its page is
        // already current.
        if (change == EqViewChange::Refreshed)
            m_currentPage = view.page;
        if (IsShown(view.page))
            ShowCurrentModel();
        break;
    case EqViewChange::EqPassChanged:
        if (IsShown(view.page))
            m_graph->SetBypassTextVisible(view.eqBypassed);
        break;
    }
}

void EqCoordinator::ShowCurrentModel()
{
    const EqPageView& view = m_views[static_cast<size_t>(m_currentPage)];
    m_graph->SetModel(m_curves.Model(m_currentPage, view.displayedChannel));
    m_graph->ShowQMarkers();
    m_graph->SetBypassTextVisible(view.eqBypassed);
    ApplyOverlay();
    DescribeKeyBand();
}

void EqCoordinator::ApplyOverlay()
{
    const EqPageView& view = m_views[static_cast<size_t>(m_currentPage)];
    NyEqCurveEx* overlay = m_graph->Overlay();
    // A negative overlayCurve turns the overlay's drawing off and clears its current key.
    const bool output = view.overlayCurve >= 0;
    // The current channel's own curves are left out: both of a page showing L&R.
    overlay->SetCurrentKey(output ? EqCurveSet::CurveNumber(m_currentPage, view.selection) : -1);
    overlay->SetCurveVisibility(m_curveShow);
    overlay->SetDrawing(output);
    overlay->Rebuild();
}

void EqCoordinator::FilterChanged(int page, FilterPart part)
{
    // None names no filter, so nothing is recomputed.
    if (part == FilterPart::None)
        return;
    const EqFilterSide side = part == FilterPart::HighPass ? EqFilterSide::HighPass : EqFilterSide::LowPass;
    // Filter rows are not among the watched band rows, so the filter curve is recomputed here from
    // the block.
    m_curves.UpdateFilter(page, side, m_model.Current());
    if (IsShown(page))
        RedrawCurve();
    else if (page >= 3)
        m_graph->Overlay()->update();
}

void EqCoordinator::EqReset(int page)
{
    // After a reset only the bands whose rows differ from the models are recomputed; then the band
    // rows and the graph follow.
    m_sync.SyncPage(page, m_model.Current());
    if (EqPageController* controller = Built(page))
        controller->RefreshBands();
    if (IsShown(page))
        RedrawCurve();
}

void EqCoordinator::RefreshBandGroups()
{
    for (EqPageController* page : m_pages)
        if (page != nullptr)
            page->RefreshBands();
    DescribeKeyBand();
}

void EqCoordinator::RecomputeAllCurves()
{
    // A full recompute also renews the sync's record, so later syncs compare against this block.
    m_sync.RecalcAll(m_model.Current());
    RedrawCurve();
}

void EqCoordinator::OnEqCurveUpdate()
{
    RecomputeAllCurves();
}

void EqCoordinator::OnBandRowsChanged()
{
    // Every page is synced, not only the shown one, so hidden pages' models and band rows stay
    // current; the redraw runs once, after the loop.
    bool shownChanged = false;
    for (int page = 0; page < kPageCount; ++page) {
        if (!m_sync.SyncPage(page, m_model.Current()))
            continue;
        if (EqPageController* controller = Built(page))
            controller->RefreshBands();
        // SyncPage has already run for this page, so the short-circuit skips nothing; a change on
        // page 3 or later also triggers the redraw.
        shownChanged = shownChanged || IsShown(page) || page >= 3;
    }
    if (shownChanged)
        RedrawCurve();
}

void EqCoordinator::ReloadCurveShowSetting()
{
    // Missing keys read as false, so the overlay then shows none of those curves.
    m_curveShow = LoadEqCurveShow(m_settings);
    ApplyOverlay();
}

void EqCoordinator::FocusFirstBand()
{
    if (EqPageController* page = Current())
        page->FocusFirstBand();
}

void EqCoordinator::Retranslate()
{
    for (EqPageController* page : m_pages)
        if (page != nullptr)
            page->Bands().Retranslate();
}

// --- graph port -------------------------------------------------------------------------------------

void EqCoordinator::RedrawCurve()
{
    m_graph->RefreshThumbsAndCurve();
    m_graph->Overlay()->update();
    DescribeKeyBand();
}

void EqCoordinator::SetSelectedBand(int band)
{
    // The band is stored even when the graph has no model, so KeyBand and the wheel still use it.
    m_selectedBand = band;
    // The clicked band's own response is the one filled, with its Q markers around it.
    if (EqCurveModel* model = m_graph->Model()) {
        model->SelectBand(band);
        m_graph->ShowQMarkers();
        m_graph->RefreshThumbsAndCurve();
    }
    DescribeKeyBand();
}

void EqCoordinator::ShowBandInfo(int band, const QString& text)
{
    // A tip on another band is hidden and its pulse stopped before this band's tip starts.
    if (m_infoBand != band)
        HideBandInfo(m_infoBand);
    SMoveThumb* thumb = m_graph->Thumb(NyEQ::kFirstBandThumbId + band);
    // With no thumb for the band, nothing is shown and m_infoBand is not set.
    if (thumb == nullptr)
        return;
    m_infoBand = band;
    thumb->StartPulse();
    m_graph->ShowBandInfo(NyEQ::kFirstBandThumbId + band, text);
}

void EqCoordinator::HideBandInfo(int band)
{
    if (band < 0)
        return;
    if (SMoveThumb* thumb = m_graph->Thumb(NyEQ::kFirstBandThumbId + band))
        thumb->StopPulse();
    // The graph's tip is hidden whichever band it belongs to; m_infoBand is cleared only when it
    // named this band.
    m_graph->HideBandInfo();
    if (band == m_infoBand)
        m_infoBand = -1;
}
