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

#include <QHBoxLayout>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

constexpr uint16_t kEqBypassBit = 0x80;
constexpr int kFirstOutputPage = 3;
constexpr int kMicPage = 1;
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
    m_binder->SetBlockedWhile(std::move(initialising));
    m_binder->SetAfterEdit(
        [this](const Binding& binding, const ChangeSet& changes) { AfterEdit(binding, changes); });
    BindVolumeBar(parts.volumes);
    m_mainScroll = new MainScrollView(&parts.window);
    BuildEqRow(parts.window);
    BuildPages(parts.pages);

    m_watch = new ParamWatch(model, m_binder->WatchedRows(), this, ParamWatch::Extra::EffectSelection);
    connect(m_watch, &ParamWatch::changed, this, &ChannelPages::OnModelChanged);
    connect(&m_pages, &QStackedWidget::currentChanged, this, &ChannelPages::OnPageChanged);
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
    layout->addWidget(m_eqCurve, 1);
    layout->addWidget(m_switch, 0, Qt::AlignTop);
    layout->addWidget(m_extras, 0, Qt::AlignTop);
    connect(m_switch, &PageSwitch::eqResetClicked, this, &ChannelPages::OnEqReset);
    connect(m_extras, &OutputExtras::frfSettingClicked, this, &ChannelPages::frfSettingClicked);
}

void ChannelPages::BuildPages(QStackedWidget& pages)
{
    const PageKit kit {*m_binder, *m_texts};
    for (int index = 0; index < kPageCount; ++index) {
        auto* page = new QWidget(&pages);
        page->setObjectName(PageAt(index).pageName);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        if (index == kMicPage) {
            auto* mic = new MicPage(kit, page);
            m_micTabs = mic->SubTabs();
            m_views[static_cast<size_t>(index)] = mic->EqView();
            m_views[kMicParamPage] = mic->ParamView();
            connect(m_micTabs, &QTabWidget::currentChanged, this, &ChannelPages::OnMicTabChanged);
            layout->addWidget(mic);
        } else {
            QWidget* content = nullptr;
            if (index == 0) {
                auto* music = new MusicPage(kit);
                m_spdif = music->SpdifIndicator();
                content = music;
            } else if (index == 2) {
                content = new EffectPage(kit);
            } else {
                content = new OutputPage(index, kit);
            }
            auto* view = new PageScrollView(kFirstViewId + index, content, page);
            m_views[static_cast<size_t>(index)] = view;
            layout->addWidget(view);
        }
        pages.addWidget(page);
    }
}

// --- the page shown ------------------------------------------------------------------------------------

void ChannelPages::OnPageChanged(int index)
{
    if (!IsPageIndex(index))
        return;
    m_switch->setCurrentIndex(index);
    m_hooks->ShowView(ViewOf(index), EqViewChange::PageShown);
    m_extras->setVisible(index >= kFirstOutputPage);
    m_currentPage = index == kMicPage && m_micTabs->currentIndex() == 1 ? kMicParamPage : index;
    PageView(m_currentPage)->horizontalScrollBar()->setValue(0);
    FollowCurrentView();
}

void ChannelPages::OnMicTabChanged(int tab)
{
    if (m_pages.currentIndex() != kMicPage)
        return;
    m_currentPage = tab == 1 ? kMicParamPage : kMicPage;
    PageView(m_currentPage)->horizontalScrollBar()->setValue(0);
    FollowCurrentView();
}

void ChannelPages::FollowCurrentView()
{
    m_mainScroll->Mirror(PageView(m_currentPage));
}

EqPageView ChannelPages::ViewOf(int page) const
{
    EqPageView view;
    view.page = page;
    view.selection = m_editor.Selection(page);
    view.displayedChannel = DisplayedChannel(view.selection);
    const PageInfo& info = PageAt(page);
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
    if (binding.rule == BindingRule::Scene) {
        // The other scene's outputs are in the block now: everything, the curves with it.
        if (!changes.Empty())
            RefreshAll();
        return;
    }
    if (binding.page != kNoPage)
        TellEq(binding.page);
}

void ChannelPages::OnEqReset(int page)
{
    m_editor.ResetEq(page);
    m_hooks->EqReset(page);
}

void ChannelPages::SetEqHooks(IEqHooks* hooks)
{
    m_hooks = hooks != nullptr ? hooks : &m_nullHooks;
}

ChannelPages::EqState ChannelPages::ReadEqState(int page) const
{
    EqState state;
    const EqPageView view = ViewOf(page);
    state.selection = view.selection;
    state.bypassed = view.eqBypassed;
    const PageInfo& info = PageAt(page);
    const int rows = info.echoFilters ? 1 : kFilterRows;
    for (size_t c = 0; c < info.channels.size(); ++c) {
        const ChannelEq& channel = info.channels[c];
        if (channel.selectRow == kNoParam)
            continue;
        for (int k = 0; k < rows; ++k) {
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
    const EqState before = std::exchange(told, now);
    if (now.highPass != before.highPass)
        m_hooks->FilterChanged(page, FilterPart::HighPass);
    if (now.lowPass != before.lowPass)
        m_hooks->FilterChanged(page, FilterPart::LowPass);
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
    m_micTabs->setAccessibleName(PageName(kMicPage));
    for (int index = 0; index <= kMicParamPage; ++index) {
        const int page = index == kMicParamPage ? kMicPage : index;
        m_views[static_cast<size_t>(index)]->setAccessibleName(PageName(page));
    }
    FitButtonTexts();
    FollowPageHeights();
}

void ChannelPages::FollowPageHeights()
{
    // Every page's height in the texts and the style of now, the pages not shown too: the page
    // container is as high as the highest page before any of them shows.
    for (PageScrollView* view : m_views) {
        view->widget()->ensurePolished();
        view->FollowContent();
    }
}

void ChannelPages::FitButtonTexts()
{
    // A button of the pages is never narrower than its text in the language shown (the band rows'
    // type buttons choose a caption that fits instead).
    constexpr int kPadding = 8;
    for (SkinButton* button : m_pages.findChildren<SkinButton*>()) {
        bool inEqArea = false;
        for (const QWidget* w = button->parentWidget(); w != nullptr && !inEqArea; w = w->parentWidget())
            inEqArea = w->property("eqArea").toBool();
        if (inEqArea)
            continue;
        const QVariant base = button->property("fitBaseWidth");
        if (!base.isValid())
            button->setProperty("fitBaseWidth", button->minimumWidth());
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + kPadding;
        button->setMinimumWidth(std::max(button->property("fitBaseWidth").toInt(), needed));
    }
}
