#pragma once
// The building blocks of the channel pages: a page is two rows of columns — on top the page's EQ
// band rows (which take the width left) and the groups that fit beside them, under them the other
// groups — a column a stack of titled groups ("HPF", "Compressor", …), a group a grid of rows —
// caption, control, value text and an optional button at the end ("+"/"−" polarity, "Enable"); a
// wide group puts two such sets side by side in each row. PageForm makes the controls from the
// binding table (range, caption, value text, combo items), registers each with the binder and
// files every source text for the language switch (PageTexts). PageScrollView is the horizontal
// scroll view a page lies in (ids 21000 + index).

#include "model/PageBindings.h"

#include <QFrame>
#include <QScrollArea>

#include <initializer_list>
#include <utility>
#include <vector>

class SkinButton;
class NyCheckButton;
class SkinComboBox;
class NyRadioButton;
class NySlider;
class PageBinder;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace pagelayout {
inline constexpr int kRowHeight = 22;
// A page slider is never narrower than this; it takes the width its group has beyond that.
inline constexpr int kSliderMinimumWidth = 64;
inline constexpr int kColumnSpacing = 6;
// Room the EQ area of a page keeps for each band of its EQ (the EQ part lays the bands out).
inline constexpr int kEqBandColumnWidth = 44;
// The EQ graph ("eq_curve") above the pages is never lower than this; it takes most of the height
// the pages leave.
inline constexpr int kEqCurveMinimumHeight = 120;
} // namespace pagelayout

// The labels and tab titles whose texts are source texts of context "mainWindow".
class PageTexts
{
public:
    void Add(QLabel* label, const char* source);
    void AddTab(QTabWidget* tabs, int index, const char* source);
    void Retranslate() const;

private:
    std::vector<std::pair<QLabel*, const char*>> m_labels;
    std::vector<std::pair<std::pair<QTabWidget*, int>, const char*>> m_tabs;
};

// A titled panel of control rows.
class PageGroup final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageGroup)
public:
    // `sets`: control sets side by side in a row (1, or 2 for a wide group).
    explicit PageGroup(QWidget* parent, int sets = 1);
    QLabel* Title() const { return m_title; }
    QGridLayout* Grid() const { return m_grid; }
    // The grid cell of the next control set: its row and its first column.
    std::pair<int, int> NextCell();
    // The row after the last one used (a row of buttons goes there).
    int NextRow() const;
    static constexpr int kColumnsPerSet = 4;

private:
    QLabel* m_title;
    QGridLayout* m_grid;
    int m_sets;
    int m_cells = 0;
};

// What every page builder gets.
struct PageKit
{
    PageBinder& binder;
    PageTexts& texts;
};

class PageForm
{
public:
    // Lays `content` out as a row of columns.
    PageForm(QWidget* content, PageKit kit);

    // The row new columns go into: beside the EQ band rows, or under them (the default).
    void BesideBands() { m_current = m_top; }
    void UnderBands() { m_current = m_row; }
    // A new column at the end of the current row.
    QVBoxLayout* Column();
    // A group in `column` (null: a new column of its own); a wide group holds two control sets a row.
    PageGroup* Group(const char* title, QVBoxLayout* column = nullptr, int sets = 1);

    // A row: the binding's caption, the slider, its value text, and `trailing` (a button) if any.
    NySlider* Slider(PageGroup* group, int id, SkinButton* trailing = nullptr);
    // A row: the binding's caption and the combo (its items come from the binder).
    SkinComboBox* Combo(PageGroup* group, int id);
    // Bound buttons, to be placed with Slider (trailing) or Buttons. `text`: the visible source
    // text, null for the binding's caption.
    NyCheckButton* Check(int id, const char* text = nullptr);
    NyRadioButton* Radio(int id, const char* text = nullptr);
    // A row of buttons across the group.
    void Buttons(PageGroup* group, std::initializer_list<SkinButton*> buttons);
    // The page's EQ area, kept empty for the EQ part: first in the top row, at least
    // `page.bandCount` band columns wide, taking the width the groups beside it leave.
    QWidget* EqArea(const PageInfo& page);
    // Ends the page: the groups under the bands share the width.
    void Finish();

    QWidget* Content() const { return m_content; }
    PageKit& Kit() { return m_kit; }

private:
    QLabel* Caption(PageGroup* group, const char* source);

    QWidget* m_content;
    PageKit m_kit;
    QVBoxLayout* m_rows;
    QHBoxLayout* m_top;
    QHBoxLayout* m_row;
    QHBoxLayout* m_current;
    bool m_hasBands = false;
};

// The horizontal scroll view of a page (id 21000 + index). Its own scroll bar stays hidden: the
// window's "main_scrollview" shows the position and moves it. The mouse wheel scrolls it sideways.
class PageScrollView final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageScrollView)
public:
    // A view without content yet: the content is best made a child of viewport() from the start
    // (it is then styled in its place once, not again when it moves there) and then given with
    // SetContent.
    explicit PageScrollView(int id, QWidget* parent = nullptr);
    void SetContent(QWidget* content);
    // How far the content reaches beyond the view (the scroll range's maximum).
    int ScrollRange() const;
    // As high as its content needs: a page never scrolls up and down.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Lays the content out now, shown or not, and tells the page container its height.
    void FollowContent();

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TellAncestors();
};
