/*
 * Owns the stacked channel pages and the EQ row beside them, and builds each page's content only
 * when it is first needed: when it shows, when its view, the mic tabs or the S/PDIF indicator is
 * asked for, or one page per event-loop pass. A PageBinder ties controls to model rows and calls
 * AfterEdit after its edits, while a ParamWatch delivers other model changes to OnModelChanged.
 * Both paths lead to TellEq, which compares a page's selection, bypass bit and filter rows with
 * what the EQ hooks were last told and reports only the differences. The main scroll bar mirrors
 * the view of m_currentPage.
 */
#include "ui/main/pages/ChannelPages.h"

#include "model/ChangeSet.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/pages/EffectPage.h"
#include "ui/main/pages/MainScrollView.h"
#include "ui/main/pages/MicPage.h"
#include "ui/main/pages/MusicPage.h"
#include "ui/main/pages/OutputExtras.h"
#include "ui/main/pages/OutputPage.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/main/pages/PageForm.h"
#include "ui/main/pages/PageSwitch.h"
#include "ui/shell/ParamWatch.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/SkinButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

// The bit in a channel's select row that ViewOf reads as "EQ bypassed".
constexpr uint16_t kEqBypassBit = 0x80;
constexpr int kFirstOutputPage = 3;
constexpr int kMicPage = 1;
// The stride of one channel's rows in EqState: channel c, row k is stored at c * 4 + k.
constexpr int kFilterRows = 4; // Type, FREQ, Multiple, Q

} // namespace

ChannelPages::ChannelPages(
    Parts parts, ParamModel& model, ParamEditor& editor, std::function<bool()> initialising)
    : QObject(&parts.window)
    , m_model(model)
    , m_editor(editor)
    , m_pages(parts.pages)
    , m_texts(std::make_unique<PageTexts>())
    , m_binder(new PageBinder(model, editor, this))
{
    // AfterEdit runs after each binder edit, so scene edits refresh everything and page edits
    // reach the EQ hooks.
    m_binder->SetBlockedWhile(std::move(initialising));
    m_binder->SetAfterEdit(
        [this](const Binding& binding, const ChangeSet& changes) { AfterEdit(binding, changes); });
    BindVolumeBar(parts.volumes);
    m_mainScroll = new MainScrollView(&parts.window);
    BuildEqRow(parts.window);
    AddPagePlaces(parts.pages);
    // The binder can build a page on demand through BuildPage.
    m_binder->SetPageBuilder([this](int page) { BuildPage(page); });
    // However the window comes to show, the page it shows is there.
    m_pages.installEventFilter(this);

    // Changes to the binder's watched rows and to the effect selection arrive in OnModelChanged.
    m_watch = new ParamWatch(model, m_binder->WatchedRows(), this, ParamWatch::Extra::EffectSelection);
    connect(m_watch, &ParamWatch::changed, this, &ChannelPages::OnModelChanged);
    connect(&m_pages, &QStackedWidget::currentChanged, this, &ChannelPages::OnPageChanged);
    // Seeds the told state of every page, so the first TellEq reports only changes made after
    // construction.
    for (int page = 0; page < kPageCount; ++page)
        m_toldEq[static_cast<size_t>(page)] = ReadEqState(page);
    // The page shown first gets no change signal.
    m_extras->setVisible(m_pages.currentIndex() >= kFirstOutputPage);
    FollowCurrentView();
}

ChannelPages::~ChannelPages() = default;

// --- building ----------------------------------------------------------------------------------------

void ChannelPages::BindVolumeBar(VolumeBar& volumes)
{
    // The row index is also the volume bar's slot, so the bar's sliders follow the order of
    // VolumeBarRows.
    for (size_t row = 0; row < VolumeBarRows().size(); ++row) {
        const int index = static_cast<int>(row);
        m_binder->BindSlider(
            VolumeBarRows()[row].control.id, volumes.Slider(index), volumes.ValueText(index));
    }
}

void ChannelPages::BuildEqRow(QWidget& window)
{
    m_eqRow = new QWidget(&window);
    m_eqRow->setObjectName("eq_row");
    m_eqCurve = new QFrame(m_eqRow);
    m_eqCurve->setObjectName("eq_curve");
    m_eqCurve->setMinimumHeight(pagelayout::kEqCurveMinimumHeight);
    m_eqCurve->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_switch = new PageSwitch(*m_binder, m_eqRow);
    m_extras = new OutputExtras(*m_binder, m_eqRow);
    auto* layout = new QHBoxLayout(m_eqRow);
    layout->setContentsMargins(12, 4, 12, 2);
    layout->setSpacing(10);
    // The curve frame takes the spare width (stretch 1). The page switch and the output extras
    // keep their own size at the top.
    layout->addWidget(m_eqCurve, 1);
    layout->addWidget(m_switch, 0, Qt::AlignTop);
    layout->addWidget(m_extras, 0, Qt::AlignTop);
    connect(m_switch, &PageSwitch::eqResetClicked, this, &ChannelPages::OnEqReset);
    connect(m_extras, &OutputExtras::frfSettingClicked, this, &ChannelPages::frfSettingClicked);
}

void ChannelPages::AddPagePlaces(QStackedWidget& pages)
{
    // One empty place per page, in page order, so a stack index equals a page index; BuildPage
    // fills the place later.
    for (int index = 0; index < kPageCount; ++index) {
        auto* page = new QWidget(&pages);
        page->setObjectName(PageAt(index).pageName);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        pages.addWidget(page);
    }
}

bool ChannelPages::IsBuilt(int page) const
{
    return IsPageIndex(page) && m_built[static_cast<size_t>(page)];
}

void ChannelPages::BuildCurrentPage()
{
    BuildPage(m_pages.currentIndex());
}

void ChannelPages::BuildAllPages()
{
    for (int page = 0; page < kPageCount; ++page)
        BuildPage(page);
}

void ChannelPages::BuildRestWhenIdle()
{
    // Builds at most one page per event-loop pass and queues itself again with a zero timer, so
    // input and painting run between pages; it stops once every page is built.
    for (int page = 0; page < kPageCount; ++page) {
        if (!IsBuilt(page)) {
            BuildPage(page);
            QTimer::singleShot(0, this, [this] { BuildRestWhenIdle(); });
            return;
        }
    }
}

void ChannelPages::BuildPage(int index)
{
    // An index out of range or a page built already returns at once, so BuildPage can be called
    // freely before any access.
    if (!IsPageIndex(index) || IsBuilt(index))
        return;
    // The page is marked built before its content exists, so a call that reaches BuildPage again
    // for this page while it builds returns early.
    m_built[static_cast<size_t>(index)] = true;
    QWidget* page = m_pages.widget(index);
    QWidget* content = BuildContent(index, *page);
    const auto name = [this](int p) { return PageName(p); };
    m_binder->RetranslatePage(index, name);
    NameViews(index);
    FitButtonTexts(*content);
    // What the model holds now, as a refresh would have shown it.
    m_binder->ShowPage(index);
    if (index == 0)
        ShowSpdifState();
    // The EQ area is kept so that SetEqHooks can replay PageBuilt to hooks set after this page was
    // built.
    if (QWidget* area = content->findChild<QWidget*>(QLatin1String(PageAt(index).eqArea))) {
        m_eqAreas[static_cast<size_t>(index)] = area;
        m_hooks->PageBuilt(index, *area);
    }
    // The page's height counts for the page container from now on.
    FollowHeightOf(m_views[static_cast<size_t>(index)]);
    // The mic page owns two views (EQ and parameters), and both count toward the container's
    // height.
    if (index == kMicPage)
        FollowHeightOf(m_views[kMicParamPage]);
    // A place already shown (the page became the current one) shows its content at once.
    if (page->isVisible())
        content->show();
    if (index == m_pages.currentIndex())
        FollowCurrentView();
    emit pageBuilt(index, content);
}

QWidget* ChannelPages::BuildContent(int index, QWidget& page)
{
    const PageKit kit {*m_binder, *m_texts};
    QLayout* layout = page.layout();
    // The mic page makes its own scroll views for both tabs and fills the parameter slot too, so
    // it is returned as it is, not wrapped in a PageScrollView.
    if (index == kMicPage) {
        auto* mic = new MicPage(kit, &page);
        m_micTabs = mic->SubTabs();
        m_views[static_cast<size_t>(index)] = mic->EqView();
        m_views[kMicParamPage] = mic->ParamView();
        connect(m_micTabs, &QTabWidget::currentChanged, this, &ChannelPages::OnMicTabChanged);
        layout->addWidget(mic);
        return mic;
    }
    // The content is made in its place in the window, where it is styled once under the window's
    // sheet (moved there after, it would be styled again).
    auto* view = new PageScrollView(kFirstViewId + index, &page);
    QWidget* content = nullptr;
    // Page 0 is the music page, page 2 the effects, and every other page except the mic page is an
    // output page.
    if (index == 0) {
        auto* music = new MusicPage(kit, view->viewport());
        m_spdif = music->SpdifIndicator();
        content = music;
    } else if (index == 2) {
        content = new EffectPage(kit, view->viewport());
    } else {
        content = new OutputPage(index, kit, view->viewport());
    }
    view->SetContent(content);
    m_views[static_cast<size_t>(index)] = view;
    layout->addWidget(view);
    return view;
}

PageScrollView* ChannelPages::PageView(int index)
{
    // The parameter view's slot is filled by building the mic page, so asking for it builds that
    // page.
    BuildPage(index == kMicParamPage ? kMicPage : index);
    return m_views[static_cast<size_t>(index)];
}

QTabWidget* ChannelPages::MicTabs()
{
    BuildPage(kMicPage);
    return m_micTabs;
}

NyCheckButton* ChannelPages::SpdifIndicator()
{
    BuildPage(0);
    return m_spdif;
}

// --- the page shown ------------------------------------------------------------------------------------

bool ChannelPages::eventFilter(QObject* watched, QEvent* event)
{
    // Building on Show covers the first page, which gets no currentChanged. Returning the base
    // result lets the Show event go on.
    if (watched == &m_pages && event->type() == QEvent::Show)
        BuildCurrentPage();
    return QObject::eventFilter(watched, event);
}

void ChannelPages::OnPageChanged(int index)
{
    if (!IsPageIndex(index))
        return;
    // A page is built when it shows: while the container is hidden (the window starts) that
    // waits for its show.
    if (m_pages.isVisible())
        BuildPage(index);
    m_switch->setCurrentIndex(index);
    m_hooks->ShowView(ViewOf(index), EqViewChange::PageShown);
    m_extras->setVisible(index >= kFirstOutputPage);
    // The mic page counts as its parameter view while its second tab is current, so the scroll
    // reset and the bar follow that view. Before the mic page is built, m_micTabs is null and the
    // page itself is used.
    m_currentPage
        = index == kMicPage && m_micTabs != nullptr && m_micTabs->currentIndex() == 1 ? kMicParamPage : index;
    ScrollToOrigin();
    FollowCurrentView();
}

void ChannelPages::OnMicTabChanged(int tab)
{
    // A tab change while another page is shown must not move m_currentPage away from that page.
    if (m_pages.currentIndex() != kMicPage)
        return;
    m_currentPage = tab == 1 ? kMicParamPage : kMicPage;
    ScrollToOrigin();
    FollowCurrentView();
}

void ChannelPages::ScrollToOrigin()
{
    // Only the current view scrolls back; an unbuilt view (null) is skipped.
    if (PageScrollView* view = m_views[static_cast<size_t>(m_currentPage)])
        view->horizontalScrollBar()->setValue(0);
}

void ChannelPages::FollowCurrentView()
{
    // A page not built yet has no view to follow: the bar follows it once it is built and shown.
    m_mainScroll->Mirror(m_views[static_cast<size_t>(m_currentPage)]);
}

EqPageView ChannelPages::ViewOf(int page) const
{
    EqPageView view;
    view.page = page;
    view.selection = m_editor.Selection(page);
    view.displayedChannel = DisplayedChannel(view.selection);
    const PageInfo& info = PageAt(page);
    // A displayed channel without a select row reads the bypass bit from channel 0's row.
    const ChannelEq& shown = info.channels[static_cast<size_t>(view.displayedChannel)].selectRow != kNoParam
        ? info.channels[static_cast<size_t>(view.displayedChannel)]
        : info.channels[0];
    view.eqBypassed = (m_model.GetParam(shown.selectRow) & kEqBypassBit) != 0;
    // The overlay belongs to the output pages; the inputs and the effects never switch it on.
    view.overlayCurve = page >= kFirstOutputPage ? 10 * page + view.displayedChannel : -1;
    return view;
}

// --- refresh -----------------------------------------------------------------------------------------

void ChannelPages::RefreshAll()
{
    // The order matters here: the binder's widgets, the band groups and the curves are all brought
    // up to date before ShowView, so the view is shown over current data.
    ShowSpdifState();
    m_binder->RefreshAll();
    m_hooks->RefreshBandGroups();
    m_hooks->RecomputeAllCurves();
    const int page = m_pages.currentIndex();
    if (IsPageIndex(page)) {
        m_switch->setCurrentIndex(page);
        m_hooks->ShowView(ViewOf(page), EqViewChange::Refreshed);
    }
    // The EQ part has just been given everything.
    for (int p = 0; p < kPageCount; ++p)
        m_toldEq[static_cast<size_t>(p)] = ReadEqState(p);
}

void ChannelPages::ShowSpdifState()
{
    if (m_spdif != nullptr)
        m_spdif->setChecked(false);
}

void ChannelPages::OnModelChanged()
{
    const WatchedChanges& changes = m_watch->Delivered();
    // A change the watch marks as "all" gets a full refresh. Otherwise only the changed rows
    // refresh, and the EQ hooks hear what differs on each page.
    if (changes.all) {
        RefreshAll();
        return;
    }
    m_binder->RefreshRows(changes.rows, changes.effectSelection);
    TellEqEverything();
}

// --- edits beyond one control --------------------------------------------------------------------------

void ChannelPages::AfterEdit(const Binding& binding, const ChangeSet& changes)
{
    // A scene edit that changed nothing does nothing; one that changed rows refreshes everything,
    // including the curves.
    if (binding.rule == BindingRule::Scene) {
        // The other scene's outputs are in the block now: everything, the curves with it.
        if (!changes.Empty())
            RefreshAll();
        return;
    }
    // An edit bound to no page has nothing to tell the EQ part.
    if (binding.page != kNoPage)
        TellEq(binding.page);
}

void ChannelPages::OnEqReset(int page)
{
    // The editor resets the page's EQ first, so the hooks see the values after the reset.
    m_editor.ResetEq(page);
    m_hooks->EqReset(page);
}

void ChannelPages::SetEqHooks(IEqHooks* hooks)
{
    // A null argument falls back to m_nullHooks, so m_hooks is never null when it is called.
    m_hooks = hooks != nullptr ? hooks : &m_nullHooks;
    for (int page = 0; page < kPageCount; ++page) {
        // Hooks set late are told of every EQ area that exists already, in page order.
        if (QWidget* area = m_eqAreas[static_cast<size_t>(page)])
            m_hooks->PageBuilt(page, *area);
    }
}

ChannelPages::EqState ChannelPages::ReadEqState(int page) const
{
    EqState state;
    const EqPageView view = ViewOf(page);
    state.selection = view.selection;
    state.bypassed = view.eqBypassed;
    const PageInfo& info = PageAt(page);
    // On echo-filter pages only each filter's first row is compared; the other three slots keep
    // their default value.
    const int rows = info.echoFilters ? 1 : kFilterRows;
    for (size_t c = 0; c < info.channels.size(); ++c) {
        const ChannelEq& channel = info.channels[c];
        if (channel.selectRow == kNoParam)
            continue;
        for (int k = 0; k < rows; ++k) {
            // Channel 1, row 2 is stored at 1 * 4 + 2 = 6. A channel without a select row leaves
            // its four slots at their defaults.
            const size_t at = c * kFilterRows + static_cast<size_t>(k);
            state.highPass[at] = m_model.GetParam(channel.highPassRow + k);
            state.lowPass[at] = m_model.GetParam(channel.lowPassRow + k);
        }
    }
    return state;
}

void ChannelPages::TellEq(int page)
{
    EqState& told = m_toldEq[static_cast<size_t>(page)];
    const EqState now = ReadEqState(page);
    if (now == told)
        return;
    // Stores the new state before the hooks are called, so a hook that leads back into TellEq sees
    // no difference.
    const EqState before = std::exchange(told, now);
    if (now.highPass != before.highPass)
        m_hooks->FilterChanged(page, FilterPart::HighPass);
    if (now.lowPass != before.lowPass)
        m_hooks->FilterChanged(page, FilterPart::LowPass);
    // A selection change is reported as ChannelSelected only. ViewOf carries the bypass bit as
    // well, so a bypass change that comes with it needs no second report.
    if (now.selection != before.selection)
        m_hooks->ShowView(ViewOf(page), EqViewChange::ChannelSelected);
    else if (now.bypassed != before.bypassed)
        m_hooks->ShowView(ViewOf(page), EqViewChange::EqPassChanged);
}

void ChannelPages::TellEqEverything()
{
    for (int page = 0; page < kPageCount; ++page)
        TellEq(page);
}

// --- texts -------------------------------------------------------------------------------------------

QString ChannelPages::PageName(int page) const
{
    // An index out of range gets an empty name.
    if (!IsPageIndex(page))
        return QString();
    return Tr(kMainWindowContext, PageAt(page).defaultTabName);
}

void ChannelPages::Retranslate()
{
    m_texts->Retranslate();
    const auto name = [this](int page) { return PageName(page); };
    m_binder->Retranslate(name);
    m_switch->Retranslate(name);
    m_extras->Retranslate();
    m_switch->setAccessibleName(Tr(kMainWindowContext, "EQ"));
    m_mainScroll->Bar()->setAccessibleName(Tr(kMainWindowContext, "Page position"));
    for (int page = 0; page < kPageCount; ++page)
        NameViews(page);
    // Texts of every language change button widths and so page heights, so the fitting and the
    // height follow come after the texts are set.
    FitButtonTexts(m_pages);
    FollowPageHeights();
}

void ChannelPages::NameViews(int page)
{
    if (!IsBuilt(page))
        return;
    if (page == kMicPage) {
        m_micTabs->setAccessibleName(PageName(kMicPage));
        m_views[kMicParamPage]->setAccessibleName(PageName(kMicPage));
    }
    m_views[static_cast<size_t>(page)]->setAccessibleName(PageName(page));
}

void ChannelPages::FollowPageHeights()
{
    // Every built page's height in the texts and the style of now, the pages not shown too: the
    // page container is as high as the highest of them.
    for (PageScrollView* view : m_views)
        FollowHeightOf(view);
}

void ChannelPages::FollowHeightOf(PageScrollView* view)
{
    if (view == nullptr)
        return; // its page is not built yet
    // Polishing first puts the style's fonts and sizes into effect before FollowContent measures
    // the content.
    view->widget()->ensurePolished();
    view->FollowContent();
}

void ChannelPages::FitButtonTexts(const QWidget& root)
{
    // A button of the pages is never narrower than its text in the language shown (the band rows'
    // type buttons choose a caption that fits instead).
    constexpr int kPadding = 8;
    for (SkinButton* button : root.findChildren<SkinButton*>()) {
        bool inEqArea = false;
        // A button under any ancestor with the eqArea property is skipped, because band-row type
        // buttons choose a caption that fits instead.
        for (const QWidget* w = button->parentWidget(); w != nullptr && !inEqArea; w = w->parentWidget())
            inEqArea = w->property("eqArea").toBool();
        if (inEqArea)
            continue;
        const QVariant base = button->property("fitBaseWidth");
        // The first width seen is kept as the base, so repeated calls fit from the designed width
        // and not from the last fitted one.
        if (!base.isValid())
            button->setProperty("fitBaseWidth", button->minimumWidth());
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + kPadding;
        // With a base of 60 and a text 70 wide the minimum becomes 78; if the text later measures
        // 40, it drops back to 60.
        button->setMinimumWidth(std::max(button->property("fitBaseWidth").toInt(), needed));
    }
}
