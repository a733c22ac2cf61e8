/*
 * A single shared tooltip window. Acquire hands out shared ownership through a weak pointer, so
 * the window lives while any holder keeps a reference, and an Acquire after the last release
 * builds a new one. Existing is a non-owning pointer that is set in the constructor and cleared in
 * the destructor. ShowText measures the word-wrapped text, sizes the window with 5 pixels of
 * padding on each side and pulls it back inside the work area; paintEvent draws into that same
 * padded rectangle.
 */
#include "ui/widgets/SimpleTooltip.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
std::weak_ptr<SimpleTooltip> g_shared;
SimpleTooltip* g_existing = nullptr;
} // namespace

std::shared_ptr<SimpleTooltip> SimpleTooltip::Acquire()
{
    if (auto tip = g_shared.lock())
        return tip;
    // std::make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<SimpleTooltip> tip(new SimpleTooltip());
    g_shared = tip;
    return tip;
}

SimpleTooltip* SimpleTooltip::Existing()
{
    return g_existing;
}

SimpleTooltip::SimpleTooltip()
    : QWidget(nullptr,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("simple tooltip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setFamilies({QStringLiteral("SimSun"), f.family()});
    f.setPixelSize(12);
    setFont(f);
    g_existing = this;
}

SimpleTooltip::~SimpleTooltip()
{
    if (g_existing == this)
        g_existing = nullptr;
}

void SimpleTooltip::ShowText(const QPoint& globalPos, const QString& text)
{
    m_text = text;
    // Wrapping is limited to 500 pixels of width; text measured at 120×14 gives a 130×24 window.
    const QRect textRect
        = QFontMetrics(font()).boundingRect(QRect(0, 0, 500, 1000), Qt::TextWordWrap | Qt::AlignLeft, text);
    const QSize size(textRect.width() + 10, textRect.height() + 10);
    QPoint pos = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos) ? QGuiApplication::screenAt(globalPos)
                                                                     : QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // right() is one less than the edge, so right()+1 is the first column outside the work
        // area; a 130-wide tip at x=1850 on a 1920-wide area moves to x=1790.
        if (pos.x() + size.width() > work.right() + 1)
            pos.setX(work.right() + 1 - size.width());
        if (pos.y() + size.height() > work.bottom() + 1)
            pos.setY(work.bottom() + 1 - size.height());
    }
    setGeometry(QRect(pos, size));
    show();
    raise();
    update();
}

void SimpleTooltip::HideText()
{
    m_text.clear();
    hide();
}

void SimpleTooltip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawText(rect().adjusted(5, 5, -5, -5), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}
