/*
 * Drives the channel tab strip and the rename editor over the stacked page container. Each tab
 * carries its page index in the "tabId" property, so positions can move while pages stay fixed.
 * Load inserts the tabs and selects one, the strip's selection signal switches pages, and a double
 * click opens the editor over a tab. The editor's focus loss commits the name, and a timer hides
 * it shortly after. Save reads the order and names back off the strip.
 */
#include "ui/main/TabStripController.h"

#include "common/Link/WindowSink.h"
#include "ui/main/TabLayoutSettings.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SEdit2.h"

#include <QStackedWidget>

#include <algorithm>
#include <functional>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

constexpr const char* kTabIdProperty = "tabId";
constexpr int kTabDesiredSize = 130;
constexpr int kStripHeight = 34;

// The rename editor: leaving it commits the name. The window owns it and may outlive the controller
// by a moment (its destruction hides the window, which takes the focus away).
class TabNameEditor : public SEdit2
{
public:
    TabNameEditor(QWidget* parent, std::function<void()> onFocusLost)
        : SEdit2(parent)
        , m_onFocusLost(std::move(onFocusLost))
    { }
    // Cleared by the controller's destructor, so a focus loss during the window's teardown does
    // not call into a destroyed controller.
    void Detach() { m_onFocusLost = nullptr; }

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        // The base handler runs first, then the commit, so the editor's own focus-out handling is
        // done before the name is read.
        SEdit2::focusOutEvent(event);
        if (m_onFocusLost)
            m_onFocusLost();
    }

private:
    std::function<void()> m_onFocusLost;
};

} // namespace

TabStripController::TabStripController(QWidget& window, QStackedWidget& pages, ITimerHost& timers)
    : m_window(window)
    , m_pages(pages)
    , m_timers(timers)
    , m_strip(new SChromeTabCtrl(&window))
    , m_editor(new TabNameEditor(&window, [this] { CommitRename(); }))
{
    // The names start as defaults so that TabName and Save give something before Load has run.
    for (size_t id = 0; id < m_names.size(); ++id)
        m_names[id] = QString::fromUtf8(PageAt(static_cast<int>(id)).defaultTabName);

    m_strip->setObjectName("vlx_chromeTab");
    m_strip->setProperty("id", 997);
    m_strip->SetTabDesiredSize(kTabDesiredSize);
    m_strip->setFixedHeight(kStripHeight);
    m_editor->setProperty("id", 4003);
    m_editor->setObjectName("edit_tabname");
    m_editor->hide();

    connect(m_strip, &SChromeTabCtrl::EventChromeTabSelChanged, this,
        [this](int, int newPosition) { OnSelectionChanged(newPosition); });
    connect(m_strip, &SChromeTabCtrl::EventChromeTabDbClick, this,
        [this](int, int position) { OnDoubleClick(position); });
    // Enter ends the rename the way leaving the editor does.
    connect(m_editor, &QLineEdit::returnPressed, this, [this] {
        if (m_focusParking != nullptr)
            m_focusParking->setFocus(Qt::OtherFocusReason);
    });
}

TabStripController::~TabStripController()
{
    // The window owns the editor and may destroy it after this object, so the callback holding
    // this pointer is dropped first.
    static_cast<TabNameEditor*>(m_editor)->Detach();
}

void TabStripController::Load(const SettingsStore& settings)
{
    const TabLayout layout = TabLayoutSettings::Read(settings);
    // Tabs are created in id order (a tab's creation index is its id), each among those already
    // there where the layout places it.
    std::array<int, kPageCount> finalPosition {};
    // Inverts the layout's order, from id to the position it ends up at.
    for (size_t position = 0; position < layout.order.size(); ++position)
        finalPosition[static_cast<size_t>(layout.order[position])] = static_cast<int>(position);
    for (int id = 0; id < kPageCount; ++id) {
        m_names[static_cast<size_t>(id)] = QString::fromStdString(layout.names[static_cast<size_t>(id)]);
        // Counts the earlier-created tabs that end up left of this one. For order [1,2,0], final
        // positions are 2, 0, 1, and the insert positions are 0, 0, 1, which gives [1,2,0].
        const int at = static_cast<int>(std::count_if(finalPosition.begin(), finalPosition.begin() + id,
            [&](int other) { return other < finalPosition[static_cast<size_t>(id)]; }));
        SChromeTab* tab = m_strip->InsertTab(QString(), at);
        tab->setProperty(kTabIdProperty, id);
        tab->setProperty("id", 0); // tabs carry their page in tabId; no widget id
    }
    for (int position = 0; position < m_strip->GetTabCount(); ++position)
        ShowTabText(position);
    m_currentPage = layout.selectedPage;
    // Selecting a tab shows its page; a stored position without a tab keeps the page above.
    m_strip->SetCurSel(layout.selectedPosition);
    m_pages.setCurrentIndex(m_currentPage);
}

void TabStripController::Save(SettingsStore& settings) const
{
    TabLayout layout;
    for (int position = 0; position < m_strip->GetTabCount(); ++position) {
        const int id = TabIdAt(position);
        if (IsPageIndex(id))
            layout.order.push_back(id);
    }
    for (size_t id = 0; id < m_names.size(); ++id)
        layout.names[id] = m_names[id].toStdString();
    layout.selectedPosition = m_strip->GetCurSel();
    TabLayoutSettings::Write(settings, layout);
}

QString TabStripController::TabName(int tabId) const
{
    return IsPageIndex(tabId) ? m_names[static_cast<size_t>(tabId)] : QString();
}

int TabStripController::TabIdAt(int position) const
{
    SChromeTab* tab = m_strip->GetTab(position);
    // A missing tab, or a tab without the property, gives -1. That value fails IsPageIndex at
    // every caller.
    return tab != nullptr ? tab->property(kTabIdProperty).toInt() : -1;
}

void TabStripController::ShowTabText(int position)
{
    SChromeTab* tab = m_strip->GetTab(position);
    const int id = TabIdAt(position);
    if (tab == nullptr || !IsPageIndex(id))
        return;
    const QByteArray source = m_names[static_cast<size_t>(id)].toUtf8();
    // The stored name is a source text, so the tab shows its translation. A renamed tab whose name
    // has no entry goes through the translator in the same way.
    tab->SetText(Tr(kMainWindowContext, source.constData()));
    tab->setAccessibleName(tab->GetText());
}

void TabStripController::OnSelectionChanged(int newPosition)
{
    const int id = TabIdAt(newPosition);
    if (!IsPageIndex(id))
        return;
    m_pages.setCurrentIndex(id);
    m_currentPage = id;
}

void TabStripController::SelectNextTab()
{
    const int count = m_strip->GetTabCount();
    if (count == 0)
        return;
    // Wraps around: with 7 tabs, selecting the next tab from position 6 goes to position 0.
    m_strip->SetCurSel((m_strip->GetCurSel() + 1) % count);
    m_timers.SetTimer(TIMER_FOCUS_BAND, kFocusBandMs, [this] { OnTimer(TIMER_FOCUS_BAND); });
}

void TabStripController::OnDoubleClick(int position)
{
    SChromeTab* tab = m_strip->GetTab(position);
    const int id = TabIdAt(position);
    if (tab == nullptr || !IsPageIndex(id))
        return;
    // A hide still pending from the last commit would otherwise hide the editor just opened.
    m_timers.KillTimer(TIMER_HIDE_RENAME);
    m_renamePosition = position;
    // Over the tab, two pixels left of its edge.
    const QRect geometry = tab->geometry();
    const QPoint topLeft = m_strip->mapTo(&m_window, geometry.topLeft());
    m_editor->setGeometry(topLeft.x() - 2, topLeft.y() + 5, geometry.width(), geometry.height() - 8);
    const QByteArray source = m_names[static_cast<size_t>(id)].toUtf8();
    m_editor->setText(Tr(kMainWindowContext, source.constData()));
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

void TabStripController::CommitRename()
{
    // Guards against a second focus loss after a commit; m_renamePosition is already -1 by then.
    if (m_renamePosition < 0 || !m_editor->isVisible())
        return;
    const int position = m_renamePosition;
    // The position is cleared before anything else runs, so a focus change caused by the steps
    // below cannot commit twice.
    m_renamePosition = -1;
    const int id = TabIdAt(position);
    if (IsPageIndex(id)) {
        m_names[static_cast<size_t>(id)]
            = QString::fromStdString(TabLayoutSettings::NameOrDefault(id, m_editor->text().toStdString()));
        ShowTabText(position);
    }
    // The editor stays up for kHideRenameMs, and OnTimer hides it.
    m_timers.SetTimer(TIMER_HIDE_RENAME, kHideRenameMs, [this] { OnTimer(TIMER_HIDE_RENAME); });
}

bool TabStripController::OnTimer(uint32_t id)
{
    switch (id) {
    case TIMER_FOCUS_BAND:
        // Both timers are one-shot in effect: each kills itself before acting.
        m_timers.KillTimer(id);
        emit firstBandFocusDue();
        return true;
    case TIMER_HIDE_RENAME:
        m_timers.KillTimer(id);
        m_editor->hide();
        return true;
    default:
        return false;
    }
}

void TabStripController::StopTimers()
{
    m_timers.KillTimer(TIMER_HIDE_RENAME);
    m_timers.KillTimer(TIMER_FOCUS_BAND);
}

void TabStripController::Retranslate()
{
    m_editor->setAccessibleName(Tr(kMainWindowContext, "Modify Name"));
    m_strip->setAccessibleName(Tr(kMainWindowContext, "Channel pages"));
    for (int position = 0; position < m_strip->GetTabCount(); ++position)
        ShowTabText(position);
}
