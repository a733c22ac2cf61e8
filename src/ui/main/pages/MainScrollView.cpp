/*
 * A horizontal scroll bar that mirrors another scroll area's horizontal bar. Mirror() drops the
 * previous connections and links the two bars' values both ways. TakeRange() copies the range,
 * steps and value, both at once and whenever the mirrored bar's range changes. The bar is drawn
 * through a skinned style that wraps a copy of the application's current style.
 */
#include "ui/main/pages/MainScrollView.h"

#include "ui/widgets/NYSkinHScrollbar.h"
#include "ui/widgets/SkinScrollBarStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleFactory>

namespace {

const NYSkinHScrollbar& BarSkin()
{
    // A single skin that lives for the whole program, so each style made from it can keep its
    // address.
    static const NYSkinHScrollbar skin;
    return skin;
}

} // namespace

MainScrollView::MainScrollView(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QScrollBar(Qt::Horizontal, this))
{
    setObjectName("main_scrollview");
    m_bar->setObjectName("main_scrollbar");
    // The application's style is re-created by name for the wrapper; parenting the wrapper to this
    // widget frees it along with the widget.
    auto* style = new SkinScrollBarStyle(&BarSkin(), QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    m_bar->setStyle(style);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    // The widget is exactly as tall as the bar asks for, and it starts with an empty range.
    setFixedHeight(m_bar->sizeHint().height());
    m_bar->setRange(0, 0);
}

void MainScrollView::Mirror(QAbstractScrollArea* view)
{
    // The old links are cut first; otherwise a previously mirrored view would still move this bar
    // and follow it.
    for (const QMetaObject::Connection& link : m_links)
        disconnect(link);
    m_links.clear();
    m_view = view;
    if (view == nullptr) {
        m_bar->setRange(0, 0);
        return;
    }
    QScrollBar* own = view->horizontalScrollBar();
    m_links.push_back(connect(own, &QScrollBar::rangeChanged, this, [this] { TakeRange(); }));
    // Values are linked both ways; QScrollBar::setValue emits only on a real change, so the echo
    // stops after one hop.
    m_links.push_back(connect(own, &QScrollBar::valueChanged, m_bar, &QScrollBar::setValue));
    m_links.push_back(connect(m_bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue));
    TakeRange();
}

void MainScrollView::TakeRange()
{
    if (m_view == nullptr)
        return;
    // The page's own bar is the truth: the mirror's old value must not clamp into it.
    const QSignalBlocker quiet(m_bar);
    const QScrollBar* own = m_view->horizontalScrollBar();
    m_bar->setRange(own->minimum(), own->maximum());
    m_bar->setPageStep(own->pageStep());
    m_bar->setSingleStep(own->singleStep());
    m_bar->setValue(own->value());
}
