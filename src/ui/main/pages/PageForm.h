#pragma once
// The building blocks of the channel pages: a page is a row of columns, a column a stack of titled
// groups ("HPF", "Compressor", …), a group a grid of rows — caption, control, value text and an
// optional button at the end ("+"/"−" polarity, "Enable"). PageForm makes the controls from the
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
inline constexpr int kRowHeight = 24;
inline constexpr int kSliderWidth = 116;
inline constexpr int kColumnSpacing = 8;
// Room the EQ area of a page keeps for each band of its EQ (the EQ part lays the bands out).
inline constexpr int kEqBandColumnWidth = 46;
// The EQ graph ("eq_curve") above the pages.
inline constexpr int kEqCurveHeight = 170;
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
    explicit PageGroup(QWidget* parent);
    QLabel* Title() const { return m_title; }
    QGridLayout* Grid() const { return m_grid; }
    int NextRow() const;

private:
    QLabel* m_title;
    QGridLayout* m_grid;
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

    // A new column at the end of the row.
    QVBoxLayout* Column();
    // A group in `column` (null: a new column of its own).
    PageGroup* Group(const char* title, QVBoxLayout* column = nullptr);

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
    // The page's EQ area, kept empty for the EQ part: `page.bandCount` band columns wide.
    QWidget* EqArea(const PageInfo& page);
    // Ends the row: the columns keep their width, the rest of the page stays empty.
    void Finish();

    QWidget* Content() const { return m_content; }
    PageKit& Kit() { return m_kit; }

private:
    QLabel* Caption(PageGroup* group, const char* source);

    QWidget* m_content;
    PageKit m_kit;
    QHBoxLayout* m_row;
};

// The horizontal scroll view of a page (id 21000 + index). Its own scroll bar stays hidden: the
// window's "main_scrollview" shows the position and moves it. The mouse wheel scrolls it sideways.
class PageScrollView final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageScrollView)
public:
    PageScrollView(int id, QWidget* content, QWidget* parent = nullptr);
    // How far the content reaches beyond the view (the scroll range's maximum).
    int ScrollRange() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
