/*
 * Implements the single floating hint. A global pointer holds the current tip window. ShowTip
 * creates that window, or hides and reuses the shown one, then sets its anchor and text, sizes it
 * to the label and starts a single-shot timer whose timeout calls HideTip. The position is
 * recomputed from the anchor and corner after every resize, so that corner stays on the anchor
 * point.
 */
#include "ui/widgets/CTipWnd.h"

#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QBitmap>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The current tip. HideTip clears it before deleting the window, and the destructor clears it if
// it still points there, so Instance does not hand out a window being destroyed.
CTipWnd* g_tip = nullptr;
constexpr int kTimerId = 100;
} // namespace

CTipWnd::CTipWnd()
    : QWidget(nullptr,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    WidgetAccessibility::Install();
    setObjectName(QStringLiteral("XML_TOOLTIP"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_background = SkinImage::Get(QStringLiteral("image_tip2_bg_png"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 25);
    // SetFixedSize makes the window take the layout's size hint, so adjustSize after setText fits
    // it to the text, which wraps at 300 pixels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("txt_tip"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setMaximumWidth(300);
    QFont f = m_label->font();
    f.setBold(true);
    m_label->setFont(f);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xf2, 0xf3, 0xf5));
    m_label->setPalette(pal);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    m_timer.setObjectName(QStringLiteral("timer%1").arg(kTimerId));
    connect(&m_timer, &QTimer::timeout, this, [] { HideTip(); });
}

CTipWnd::~CTipWnd()
{
    if (g_tip == this)
        g_tip = nullptr;
}

CTipWnd* CTipWnd::Instance()
{
    return g_tip;
}

QString CTipWnd::Text() const
{
    return m_label->text();
}

void CTipWnd::ShowTip(int x, int y, const QString& text, int durationMs, AnchorMode corner)
{
    // A shown tip is reused: its timer is stopped so the old timeout cannot close the new text,
    // and the window is hidden while its text and size change.
    if (g_tip) {
        g_tip->m_timer.stop();
        g_tip->hide();
    } else {
        g_tip = new CTipWnd();
    }
    g_tip->SetAnchor(QPoint(x, y), corner);
    g_tip->m_label->setText(text);
    g_tip->adjustSize();
    // This runs after adjustSize so the corner offset uses the new size. For example, a
    // bottom-left anchor at (500, 400) with a 120 x 50 window puts the top-left at (500, 350).
    g_tip->Reposition();
    g_tip->show();
    g_tip->raise();
    g_tip->m_timer.start(durationMs);
}

void CTipWnd::ShowTipAt(QWidget* host, const QString& text, int childId)
{
    if (text.isEmpty())
        return;
    QPoint anchor = QCursor::pos();
    if (host) {
        const auto children = host->findChildren<QWidget*>();
        for (QWidget* child : children) {
            const QVariant id = child->property("id");
            if (id.isValid() && id.toInt() == childId) {
                // The anchor is the child's top centre. With the default bottom-left corner, the
                // tip's left edge starts there and its bottom rests on the child's top.
                anchor = child->mapToGlobal(QPoint(child->width() / 2, 0));
                break;
            }
        }
    }
    ShowTip(anchor.x(), anchor.y(), text, 1000);
}

void CTipWnd::HideTip()
{
    // g_tip is cleared before deleteLater, so a ShowTip that arrives before the deletion makes a
    // fresh window instead of reusing this one.
    if (CTipWnd* tip = g_tip) {
        g_tip = nullptr;
        tip->m_timer.stop();
        tip->hide();
        tip->deleteLater();
    }
}

void CTipWnd::SetAnchor(const QPoint& anchor, AnchorMode mode)
{
    m_anchor = anchor;
    m_mode = mode;
    Reposition();
}

void CTipWnd::Reposition()
{
    const QSize s = size();
    QPoint topLeft = m_anchor;
    switch (m_mode) {
    case AnchorTopLeft:
        break;
    case AnchorBottomLeft:
        topLeft = QPoint(m_anchor.x(), m_anchor.y() - s.height());
        break;
    case AnchorTopRight:
        topLeft = QPoint(m_anchor.x() - s.width(), m_anchor.y());
        break;
    case AnchorBottomRight:
        topLeft = QPoint(m_anchor.x() - s.width(), m_anchor.y() - s.height());
        break;
    }
    move(topLeft);
}

void CTipWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Reposition();
    // Cut the window to the bubble's shape, so it also looks right where the desktop has no
    // compositor to honour the translucent background.
    if (m_background && !size().isEmpty()) {
        QPixmap shape(size());
        shape.fill(Qt::transparent);
        QPainter p(&shape);
        m_background->Draw(p, rect(), 0);
        p.end();
        setMask(shape.mask());
    }
}

void CTipWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_background)
        m_background->Draw(p, rect(), 0);
}
