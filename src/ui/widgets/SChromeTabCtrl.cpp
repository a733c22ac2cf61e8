/*
 * Holds the strip of tabs: m_tabs is ordered by position, each tab's m_position equals its index,
 * and creation indices are renumbered on removal so they stay 0..count-1. Relayout works out one
 * shared tab length and moves every tab and the new-tab button to its slot, either at once or by
 * starting a slide. While any slide runs, the control is registered with AnimationTimeline, and
 * OnNextFrame advances every slide and unregisters once none is left. Tabs report drags through
 * OnTabDrag, which swaps neighbours as the mouse passes them, and clicks through OnTabClicked.
 * Insertions, removals and swaps post an accessibility reorder event.
 */
#include "ui/widgets/SChromeTabCtrl.h"

#include "ui/widgets/ImageButton.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

SChromeTabCtrl::SChromeTabCtrl(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
    setFocusPolicy(Qt::NoFocus);
}

SChromeTabCtrl::~SChromeTabCtrl()
{
    if (AnimationTimeline* timeline = AnimationTimeline::Existing())
        timeline->Unregister(this);
}

QSize SChromeTabCtrl::sizeHint() const
{
    return m_vertical ? QSize(120, 400) : QSize(700, 30);
}

SChromeTab* SChromeTabCtrl::GetTab(int position) const
{
    // Out-of-range positions give null; RemoveTab(int) and SetCurSel rely on this.
    if (position < 0 || position >= GetTabCount())
        return nullptr;
    return m_tabs[std::size_t(position)];
}

int SChromeTabCtrl::GetCurSel() const
{
    return m_current ? m_current->GetPosition() : -1;
}

QRect SChromeTabCtrl::Slot(int start, int length) const
{
    // Turns a start and length along the strip's axis into a rectangle that spans the full cross
    // size.
    return m_vertical ? QRect(0, start, width(), length) : QRect(start, 0, length, height());
}

SChromeTab* SChromeTabCtrl::InsertTab(const QString& text, int index)
{
    const int count = GetTabCount();
    // An out-of-range index, such as the -1 that the new-tab button passes, appends the tab.
    if (index < 0 || index > count)
        index = count;
    auto* tab = new SChromeTab(this, false);
    // The new tab gets the next creation number, which stays dense because removal closes the
    // gaps.
    tab->m_creationIndex = count;
    tab->SetText(text);
    tab->setToolTip(text);
    for (SChromeTab* t : m_tabs) {
        if (t->m_position >= index)
            ++t->m_position;
    }
    // Start as a zero-length tab at the strip's start, or as a full tab right after its
    // predecessor, and slide from there.
    QRect start = Slot(0, 0);
    if (index > 0) {
        const QRect prev = m_tabs[std::size_t(index - 1)]->geometry();
        // m_tabs is not yet changed, so index - 1 is still the predecessor; the new tab starts
        // full length at its end.
        start = Slot(m_vertical ? prev.top() + prev.height() : prev.left() + prev.width(), m_tabDesiredSize);
    }
    tab->setGeometry(start);
    tab->m_position = index;
    m_tabs.insert(m_tabs.begin() + index, tab);
    if (m_closeButtons && tab->GetAllowClose())
        AddCloseButton(tab);
    connect(tab, &SChromeTab::EventChromeTabDbClick, this, &SChromeTabCtrl::EventChromeTabDbClick);
    tab->show();
    Relayout();
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    emit EventChromeTabNew(tab, index);
    return tab;
}

void SChromeTabCtrl::AddCloseButton(SChromeTab* tab)
{
    auto* button = new ImageButton(QStringLiteral("skin_tab_close_png"), tab);
    button->setToolTip(tr("Close"));
    tab->SetCloseButton(button);
    button->show();
    // The close signal carries the position from before removal; the tab itself is deleted later.
    connect(button, &QAbstractButton::clicked, this, [this, tab] {
        emit EventChromeTabClose(tab, tab->GetPosition());
        RemoveTab(tab);
    });
}

bool SChromeTabCtrl::RemoveTab(int position)
{
    return RemoveTab(GetTab(position));
}

bool SChromeTabCtrl::RemoveTab(SChromeTab* tab)
{
    const auto it = std::find(m_tabs.begin(), m_tabs.end(), tab);
    // A null or unknown tab returns false and changes nothing.
    if (!tab || it == m_tabs.end())
        return false;
    // Removing the current tab leaves no selection, and no EventChromeTabSelChanged fires.
    if (m_current == tab)
        m_current = nullptr;
    m_tabs.erase(it);
    // The removed tab's own numbers are still readable here; for example, with creation indices 0,
    // 1, 2, removing 1 turns 2 into 1.
    for (SChromeTab* t : m_tabs) {
        if (t->m_position > tab->m_position)
            --t->m_position;
        if (t->m_creationIndex > tab->m_creationIndex)
            --t->m_creationIndex;
    }
    // The close button that asked for this may still be on the stack: delete later.
    tab->hide();
    // Clearing the back pointer leaves the tab that is waiting for deletion with no link to the
    // control.
    tab->m_ctrl = nullptr;
    tab->deleteLater();
    Relayout();
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    return true;
}

bool SChromeTabCtrl::SetCurSel(int position)
{
    // Any value below -1 means no selection, the same as -1.
    if (position < -1)
        position = -1;
    const int old = GetCurSel();
    // A position that is out of range or already selected returns false and emits nothing.
    if (position >= GetTabCount() || position == old)
        return false;
    if (m_current)
        m_current->SetChecked(false);
    m_current = GetTab(position);
    if (m_current) {
        m_current->SetChecked(true);
        QAccessibleEvent event(m_current, QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    }
    emit EventChromeTabSelChanged(old, position);
    return true;
}

void SChromeTabCtrl::SetTabDesiredSize(int size)
{
    m_tabDesiredSize = qMax(0, size);
    Relayout();
}

void SChromeTabCtrl::SetVertical(bool vertical)
{
    m_vertical = vertical;
    updateGeometry();
    // After an orientation change the tabs are placed at once, with no slide.
    Relayout(false);
}

void SChromeTabCtrl::SetNewButtonVisible(bool visible)
{
    if (visible && !m_newButton) {
        m_newButton = new SChromeTab(this, true);
        m_newButton->setToolTip(tr("New tab"));
        m_newButton->setGeometry(Slot(0, 0));
        m_newButton->show();
    } else if (!visible && m_newButton) {
        delete m_newButton;
        m_newButton = nullptr;
    }
    Relayout();
}

void SChromeTabCtrl::SetCloseButtons(bool enable)
{
    m_closeButtons = enable;
    for (SChromeTab* t : m_tabs) {
        if (enable && t->GetAllowClose() && !t->GetCloseButton()) {
            AddCloseButton(t);
        } else if (!enable && t->GetCloseButton()) {
            // Passing null to SetCloseButton gives the text its full width again.
            delete t->GetCloseButton();
            t->SetCloseButton(nullptr);
        }
    }
}

void SChromeTabCtrl::StartSlide(SChromeTab* tab, const QRect& to, bool animate)
{
    if (animate) {
        tab->SlideTo(to, AnimationTimeline::Instance().Now());
    } else {
        tab->StopSliding();
        tab->setGeometry(to);
    }
}

void SChromeTabCtrl::Relayout(bool animate)
{
    const int length = AxisLength();
    const int count = GetTabCount();
    int buttonLength = 0;
    if (m_newButton)
        buttonLength = m_vertical ? m_newButton->sizeHint().height() : m_newButton->sizeHint().width();
    const int room = length - buttonLength;
    if (count > 0) {
        // The 64-bit product cannot overflow. Tabs keep the desired size while all fit; otherwise
        // the room is split evenly and the remainder goes unused: 700 - 32 = 668 px for 8 tabs of
        // 97 gives 83 px each.
        if (qint64(count) * m_tabDesiredSize < room)
            m_tabLength = m_tabDesiredSize;
        else
            m_tabLength = room > 0 ? room / count : 0;
    }
    for (SChromeTab* t : m_tabs)
        StartSlide(t, Slot(t->GetPosition() * m_tabLength, m_tabLength), animate);
    if (m_newButton) {
        const QSize s = m_newButton->sizeHint();
        // The new-tab button follows the last tab and is centred across the strip; with no tabs it
        // starts at 0.
        const int start = count * m_tabLength;
        const QRect to = m_vertical ? QRect((width() - s.width()) / 2, start, s.width(), s.height())
                                    : QRect(start, (height() - s.height()) / 2, s.width(), s.height());
        StartSlide(m_newButton, to, animate);
    }
    // Registering only when something is sliding means an unanimated relayout leaves the timeline
    // untouched.
    if (IsAnimating())
        AnimationTimeline::Instance().Register(this);
}

bool SChromeTabCtrl::IsAnimating() const
{
    if (m_newButton && m_newButton->IsSliding())
        return true;
    return std::any_of(m_tabs.begin(), m_tabs.end(), [](const SChromeTab* t) { return t->IsSliding(); });
}

void SChromeTabCtrl::OnNextFrame()
{
    const qint64 now = AnimationTimeline::Instance().Now();
    for (SChromeTab* t : m_tabs)
        t->AnimationFrame(now);
    if (m_newButton)
        m_newButton->AnimationFrame(now);
    if (!IsAnimating())
        AnimationTimeline::Instance().Unregister(this);
}

void SChromeTabCtrl::OnTabDrag(SChromeTab* tab, const QPoint& mouse)
{
    // The new-tab button has position -1, so it is never dragged.
    if (!m_enableDrag || tab->GetPosition() < 0)
        return;
    // The tab follows the mouse along the strip's axis only.
    const QPoint delta = mouse - tab->m_dragPoint;
    if (m_vertical)
        tab->move(tab->x(), tab->y() + delta.y());
    else
        tab->move(tab->x() + delta.x(), tab->y());
    tab->m_dragPoint = mouse;
    tab->m_moved = true;

    const int coord = m_vertical ? mouse.y() : mouse.x();
    // A copy is iterated because each swap reorders m_tabs.
    for (SChromeTab* other : std::vector<SChromeTab*>(m_tabs)) {
        if (other == tab)
            continue;
        const QRect r = other->geometry();
        const int start = m_vertical ? r.top() : r.left();
        const int len = m_vertical ? r.height() : r.width();
        const int middle = start + len / 2;
        // A neighbour swaps once the mouse passes its middle but is still inside it; with a
        // neighbour spanning 97..194, x = 150 swaps.
        if (coord < middle || coord > start + len)
            continue;
        // The neighbour jumps one tab length into the dragged tab's slot.
        const int jump = other->GetPosition() < tab->GetPosition() ? m_tabLength : -m_tabLength;
        other->StopSliding();
        if (m_vertical)
            other->move(other->x(), other->y() + jump);
        else
            other->move(other->x() + jump, other->y());
        // The vector slots and the positions are swapped together, so m_tabs[i]->m_position == i
        // still holds.
        std::swap(m_tabs[std::size_t(other->m_position)], m_tabs[std::size_t(tab->m_position)]);
        std::swap(other->m_position, tab->m_position);
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void SChromeTabCtrl::OnTabClicked(SChromeTab* tab)
{
    // The new-tab button appends a tab with empty text.
    if (tab == m_newButton)
        InsertTab(QString(), -1);
    else
        SetCurSel(tab->GetPosition());
}

void SChromeTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void SChromeTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Separator line along the bottom edge, or along the right edge when vertical.
    p.setPen(QColor(0x45, 0x4c, 0x57));
    if (m_vertical)
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    else
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
}
