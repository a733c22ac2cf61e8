/*
 * Gives the channel pages their widget scaffolding. PageTexts remembers each label and tab with
 * its source text so Retranslate can set them again. PageGroup is a titled frame whose grid holds
 * `sets` side-by-side runs of kColumnsPerSet columns: caption, slider, value and trailing button.
 * PageForm lays a content widget out as an upper row that holds the EQ area and a lower row,
 * adding columns to whichever row m_current names. Its Slider, Combo, Check and Radio create
 * widgets and register them with the PageBinder; Finish comes last. PageScrollView shows a page
 * with its height taken from the content and scrolls it sideways with the wheel.
 */
#include "ui/main/pages/PageForm.h"

#include "ui/main/pages/PageBinder.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SkinComboBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

using vlxui::kMainWindowContext;
using vlxui::Tr;
using namespace pagelayout;

namespace {

constexpr int kValueMargin = 6;
constexpr int kValueMinimumWidth = 34;
constexpr int kTrailingButtonMinimumWidth = 44;
constexpr int kGroupMargin = 6;

// The widest text a value of this format shows.
const char* WidestValue(DisplayFormat format)
{
    switch (format) {
    case DisplayFormat::FilterHz:
    case DisplayFormat::EchoHpfHz:
        return "20600.0Hz";
    case DisplayFormat::EchoLpfHz:
        return "20600Hz";
    case DisplayFormat::Delay:
        return "50.0ms=17.30m";
    case DisplayFormat::ReverbTime:
        return "5000.0ms";
    case DisplayFormat::Attack:
        return "100.0ms";
    case DisplayFormat::Release:
        return "Atk x 32";
    case DisplayFormat::LimitLevel:
        return "-90dBu";
    case DisplayFormat::Ms:
        return "500ms";
    case DisplayFormat::Percent:
    case DisplayFormat::EchoRightDelay:
        return "-100%";
    case DisplayFormat::Ratio:
    case DisplayFormat::PitchLevel:
        return "-12.0";
    default:
        return "OFF";
    }
}

int ValueWidth(const QLabel& label, DisplayFormat format)
{
    const QFontMetrics metrics = label.fontMetrics();
    // The translated "OFF" is measured too, since it may be wider than the sample. The width is
    // max(34, widest + 6): a widest text of 20 pixels still gets 34.
    const int widest = std::max(metrics.horizontalAdvance(QString::fromLatin1(WidestValue(format))),
        metrics.horizontalAdvance(Tr(kMainWindowContext, "OFF")));
    return std::max(kValueMinimumWidth, widest + kValueMargin);
}

} // namespace

// --- texts -----------------------------------------------------------------------------------------

void PageTexts::Add(QLabel* label, const char* source)
{
    // Only the pointer is kept, not ownership; each label must outlive any later Retranslate.
    m_labels.emplace_back(label, source);
    label->setText(Tr(kMainWindowContext, source));
}

void PageTexts::AddTab(QTabWidget* tabs, int index, const char* source)
{
    m_tabs.push_back({{tabs, index}, source});
    tabs->setTabText(index, Tr(kMainWindowContext, source));
}

void PageTexts::Retranslate() const
{
    for (const auto& [label, source] : m_labels)
        label->setText(Tr(kMainWindowContext, source));
    for (const auto& [tab, source] : m_tabs)
        tab.first->setTabText(tab.second, Tr(kMainWindowContext, source));
}

// --- group -----------------------------------------------------------------------------------------

PageGroup::PageGroup(QWidget* parent, int sets)
    : QFrame(parent)
    , m_title(new QLabel(this))
    , m_grid(new QGridLayout)
    , m_sets(std::max(1, sets))
{
    m_title->setObjectName("group_title");
    m_title->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGroupMargin, 3, kGroupMargin, 5);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    // The grid is created without a parent and is owned by the frame's layout from here on.
    layout->addLayout(m_grid);
    m_grid->setHorizontalSpacing(5);
    m_grid->setVerticalSpacing(2);
    // The sliders take the width a group has beyond its texts.
    for (int set = 0; set < m_sets; ++set)
        m_grid->setColumnStretch(set * kColumnsPerSet + 1, 1);
    // The groups of one column take its width; the column keeps the width of its widest group.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

std::pair<int, int> PageGroup::NextCell()
{
    // Button rows added before the first cell push the cells below them. With two sets and one
    // button row, m_cells becomes 2, so the first cell lands at row 1, column 0.
    if (m_cells == 0 && m_grid->count() > 0)
        m_cells = NextRow() * m_sets; // rows of buttons came first
    const int cell = m_cells++;
    // With two sets, cell 3 goes to row 1 and column kColumnsPerSet.
    return {cell / m_sets, (cell % m_sets) * kColumnsPerSet};
}

int PageGroup::NextRow() const
{
    // An empty QGridLayout reports one row, which is counted as none. The cells' rows are rounded
    // up: three cells in two sets fill two rows.
    const int used = m_grid->rowCount() == 1 && m_grid->count() == 0 ? 0 : m_grid->rowCount();
    return std::max(used, (m_cells + m_sets - 1) / m_sets);
}

// --- form ------------------------------------------------------------------------------------------

PageForm::PageForm(QWidget* content, PageKit kit)
    : m_content(content)
    , m_kit(kit)
    , m_rows(new QVBoxLayout(content))
    , m_top(new QHBoxLayout)
    , m_row(new QHBoxLayout)
    , m_current(m_row)
{
    m_rows->setContentsMargins(0, 4, 0, 0);
    m_rows->setSpacing(kColumnSpacing);
    m_top->setSpacing(kColumnSpacing);
    m_row->setSpacing(kColumnSpacing);
    // The band rows' gain sliders take the height the page has beyond the groups.
    m_rows->addLayout(m_top, 1);
    m_rows->addLayout(m_row);
}

QVBoxLayout* PageForm::Column()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(kColumnSpacing);
    column->setAlignment(Qt::AlignTop);
    // Under the bands the columns share the width; beside them the bands take what is left.
    m_current->addLayout(column, m_current == m_row ? 1 : 0);
    return column;
}

PageGroup* PageForm::Group(const char* title, QVBoxLayout* column, int sets)
{
    if (column == nullptr)
        column = Column();
    // The group is parented to the content, and its title is registered with the page's texts for
    // retranslation.
    auto* group = new PageGroup(m_content, sets);
    m_kit.texts.Add(group->Title(), title);
    column->addWidget(group);
    return group;
}

QLabel* PageForm::Caption(PageGroup* group, const char* source)
{
    auto* caption = new QLabel(group);
    caption->setTextFormat(Qt::PlainText);
    caption->setFixedHeight(kRowHeight);
    m_kit.texts.Add(caption, source);
    return caption;
}

NySlider* PageForm::Slider(PageGroup* group, int id, SkinButton* trailing)
{
    // An unknown id still gives a slider with an empty caption and no value text; BindSlider then
    // binds nothing.
    const Binding* binding = FindBinding(id);
    auto* slider = new NySlider(group);
    slider->setObjectName(QStringLiteral("slider_%1").arg(id));
    slider->SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_slider_pos_png"),
        QStringLiteral("skin_slider_thumb_png"));
    slider->setMinimumWidth(kSliderMinimumWidth);
    slider->setFixedHeight(kRowHeight);
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slider->SetSlowlyChangeValue(true); // a click on the rail is one step, never a jump
    QLabel* value = nullptr;
    // A textId of 0 means the binding has no value text.
    if (binding != nullptr && binding->textId != 0) {
        value = new QLabel(group);
        value->setObjectName(QStringLiteral("txt_%1").arg(binding->textId));
        value->setProperty("valueText", true);
        value->setTextFormat(Qt::PlainText);
        // A fixed width sized to the widest value keeps the slider from shifting as the text
        // changes.
        value->setFixedSize(ValueWidth(*value, binding->format), kRowHeight);
    }
    QLabel* caption = Caption(group, binding != nullptr ? binding->caption : "");
    // The buddy ties the caption to the slider for keyboard focus and assistive tools.
    caption->setBuddy(slider);
    const auto [row, column] = group->NextCell();
    group->Grid()->addWidget(caption, row, column);
    group->Grid()->addWidget(slider, row, column + 1);
    if (value != nullptr)
        group->Grid()->addWidget(value, row, column + 2);
    if (trailing != nullptr) {
        // The trailing button, created on the content, moves into this group and takes the fourth
        // column of the set.
        trailing->setParent(group);
        trailing->setFixedHeight(kRowHeight - 2);
        trailing->setMinimumWidth(kTrailingButtonMinimumWidth);
        group->Grid()->addWidget(trailing, row, column + 3);
    }
    m_kit.binder.BindSlider(id, slider, value);
    return slider;
}

SkinComboBox* PageForm::Combo(PageGroup* group, int id)
{
    const Binding* binding = FindBinding(id);
    auto* combo = new SkinComboBox(group);
    combo->setObjectName(QStringLiteral("combo_%1").arg(id));
    combo->setFixedHeight(kRowHeight);
    QLabel* caption = Caption(group, binding != nullptr ? binding->caption : "");
    caption->setBuddy(combo);
    const auto [row, column] = group->NextCell();
    group->Grid()->addWidget(caption, row, column);
    // The combo spans the slider and value columns, two columns wide.
    group->Grid()->addWidget(combo, row, column + 1, 1, 2);
    m_kit.binder.BindCombo(id, combo);
    return combo;
}

NyCheckButton* PageForm::Check(int id, const char* text)
{
    // Parented to the content; the caller places it, for example as a slider's trailing button,
    // which reparents it.
    auto* check = new NyCheckButton(m_content);
    check->setObjectName(QStringLiteral("check_%1").arg(id));
    m_kit.binder.BindButton(id, check, text);
    return check;
}

NyRadioButton* PageForm::Radio(int id, const char* text)
{
    auto* radio = new NyRadioButton(m_content);
    radio->setObjectName(QStringLiteral("radio_%1").arg(id));
    m_kit.binder.BindButton(id, radio, text);
    return radio;
}

void PageForm::Buttons(PageGroup* group, std::initializer_list<SkinButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (SkinButton* button : buttons) {
        button->setParent(group);
        button->setFixedHeight(kRowHeight);
        button->setMinimumWidth(kTrailingButtonMinimumWidth);
        row->addWidget(button);
    }
    row->addStretch(1);
    // The row spans one set's columns on the next free row; added before any cell, it makes
    // NextCell start below it.
    group->Grid()->addLayout(row, group->NextRow(), 0, 1, PageGroup::kColumnsPerSet);
}

QWidget* PageForm::EqArea(const PageInfo& page)
{
    auto* area = new QFrame(m_content);
    area->setObjectName(QString::fromLatin1(page.eqArea));
    area->setProperty("eqArea", true);
    // Wide enough to give every band its own column.
    area->setMinimumWidth(page.bandCount * kEqBandColumnWidth);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Index 0 puts the area left of any columns already placed beside the bands; stretch 1 gives
    // it the remaining width.
    m_top->insertWidget(0, area, 1);
    m_hasBands = true;
    return area;
}

void PageForm::Finish()
{
    // Without bands the groups stay at the top and the page's height beyond them stays empty.
    if (!m_hasBands) {
        // This undoes the stretch the constructor gave the upper row and hands it to a trailing
        // spacer instead.
        m_rows->setStretchFactor(m_top, 0);
        m_rows->addStretch(1);
    }
}

// --- scroll view -----------------------------------------------------------------------------------

PageScrollView::PageScrollView(int id, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollview_%1").arg(id));
    setProperty("id", id);
    setFrameShape(QFrame::NoFrame);
    // Both scroll bars stay hidden, but the horizontal bar's value still moves the view;
    // wheelEvent and ScrollRange use it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
}

void PageScrollView::SetContent(QWidget* content)
{
    setWidget(content);
    // setWidget turns the content's background filling on; the page lies on the skin.
    content->setAutoFillBackground(false);
    // The filter reports the content's layout requests to eventFilter.
    content->installEventFilter(this);
}

bool PageScrollView::eventFilter(QObject* watched, QEvent* event)
{
    // The view is as high as its content needs: when that changes, so does the view's size hint.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        TellAncestors();
    return QScrollArea::eventFilter(watched, event);
}

void PageScrollView::FollowContent()
{
    // The layout is activated now, so the ancestors read the content's new size hint and not a
    // stale one.
    if (widget() != nullptr && widget()->layout() != nullptr)
        widget()->layout()->activate();
    TellAncestors();
}

void PageScrollView::TellAncestors()
{
    // A page that is not shown tells its page container nothing by itself: the container must hold
    // the highest page before it is shown.
    for (QWidget* w = this; w != nullptr && !w->isWindow(); w = w->parentWidget())
        w->updateGeometry();
}

int PageScrollView::ScrollRange() const
{
    // Zero means the content fits the view and nothing can scroll.
    return horizontalScrollBar()->maximum();
}

QSize PageScrollView::minimumSizeHint() const
{
    QSize size = QScrollArea::minimumSizeHint();
    if (widget() != nullptr)
        size.setHeight(std::max(size.height(), widget()->minimumSizeHint().height() + 2 * frameWidth()));
    return size;
}

QSize PageScrollView::sizeHint() const
{
    QSize size = QScrollArea::sizeHint();
    // The preferred height equals the minimum, so the view never asks for more height than its
    // content needs.
    size.setHeight(minimumSizeHint().height());
    return size;
}

void PageScrollView::wheelEvent(QWheelEvent* event)
{
    // Nothing scrolls up and down here; the wheel moves the page sideways.
    const QPoint delta = event->angleDelta();
    // A sideways wheel movement is used when present; otherwise the vertical wheel scrolls
    // sideways.
    const int steps = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    // One standard notch of 120 gives three single steps. Wheel down (−120) raises the value,
    // moving the page to the right.
    bar->setValue(bar->value() - steps * bar->singleStep() / 40);
    // Accepted, so no parent scroll area also scrolls on the same event.
    event->accept();
}
