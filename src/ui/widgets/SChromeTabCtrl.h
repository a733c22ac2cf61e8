#pragma once

#include "ui/widgets/AnimationTimeline.h"

#include <QWidget>

#include <vector>

class SChromeTab;

// The tab strip above the channel pages. Tabs share the strip's length (at most
// tabDesiredSize each), slide into their slots over 200 ms after every change, and can be
// dragged to a new place: a dragged tab swaps with the tab whose far half the mouse enters.
// Optional: a new-tab button after the last tab and a close button in every tab. Its settings
// are properties a Designer layout can give; "tabAlign" takes Qt::Horizontal or Qt::Vertical
// and rejects anything else.
class SChromeTabCtrl : public QWidget, public ITimelineHandler
{
    Q_OBJECT
    Q_PROPERTY(int tabDesiredSize READ GetTabDesiredSize WRITE SetTabDesiredSize)
    Q_PROPERTY(Qt::Orientation tabAlign READ GetTabAlign WRITE SetTabAlign)
    Q_PROPERTY(bool enableDrag READ GetEnableDrag WRITE SetEnableDrag)
    Q_PROPERTY(bool newButtonVisible READ GetNewButtonVisible WRITE SetNewButtonVisible)
    Q_PROPERTY(bool closeButtons READ GetCloseButtons WRITE SetCloseButtons)
public:
    explicit SChromeTabCtrl(QWidget* parent = nullptr);
    ~SChromeTabCtrl() override;

    // Inserts a tab at `index` (< 0 or past the end: appends); fires EventChromeTabNew.
    SChromeTab* InsertTab(const QString& text, int index = -1);
    bool RemoveTab(int position);
    bool RemoveTab(SChromeTab* tab);
    // Selects the tab at `position` (-1: none) and fires EventChromeTabSelChanged; ignored
    // for a position past the end or equal to the current one.
    bool SetCurSel(int position);
    int GetCurSel() const;
    int GetTabCount() const { return int(m_tabs.size()); }
    SChromeTab* GetTab(int position) const;
    SChromeTab* GetNewButton() const { return m_newButton; }

    void SetTabDesiredSize(int size);
    int GetTabDesiredSize() const { return m_tabDesiredSize; }
    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    void SetTabAlign(Qt::Orientation align) { SetVertical(align == Qt::Vertical); }
    Qt::Orientation GetTabAlign() const { return m_vertical ? Qt::Vertical : Qt::Horizontal; }
    void SetEnableDrag(bool enable) { m_enableDrag = enable; }
    bool GetEnableDrag() const { return m_enableDrag; }
    void SetNewButtonVisible(bool visible);
    bool GetNewButtonVisible() const { return m_newButton != nullptr; }
    // Close buttons in every tab that allows them (existing and future tabs).
    void SetCloseButtons(bool enable);
    bool GetCloseButtons() const { return m_closeButtons; }

    // Tab length of the last layout.
    int GetTabLength() const { return m_tabLength; }
    // Sends every tab (and the new-tab button) to its slot; with animate false at once.
    void Relayout(bool animate = true);
    bool IsAnimating() const;

    void OnNextFrame() override;
    QSize sizeHint() const override;

signals:
    void EventChromeTabNew(SChromeTab* tab, int position);
    void EventChromeTabClose(SChromeTab* tab, int position);
    void EventChromeTabSelChanged(int oldPosition, int newPosition);
    void EventChromeTabDbClick(int creationIndex, int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SChromeTab;
    void OnTabDrag(SChromeTab* tab, const QPoint& mouse);
    void OnTabClicked(SChromeTab* tab);
    void AddCloseButton(SChromeTab* tab);
    void StartSlide(SChromeTab* tab, const QRect& to, bool animate);
    int AxisLength() const { return m_vertical ? height() : width(); }
    QRect Slot(int start, int length) const;

    std::vector<SChromeTab*> m_tabs;
    SChromeTab* m_newButton = nullptr;
    SChromeTab* m_current = nullptr;
    int m_tabDesiredSize = 200;
    bool m_vertical = false;
    bool m_enableDrag = true;
    bool m_closeButtons = false;
    int m_tabLength = 0;
};
