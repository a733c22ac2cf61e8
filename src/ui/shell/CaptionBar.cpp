#include "ui/shell/CaptionBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

CaptionBar::CaptionBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setStyleSheet("#txt_title { color: white; font-weight: bold; }"
                  "#btn_close { color: white; border: none; padding: 2px 8px; }"
                  "#btn_close:hover { background: #d9453c; }");
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr)
        window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x2c, 0x4a, 0x78));
    gradient.setColorAt(1, QColor(0x1d, 0x33, 0x57));
    painter.fillRect(rect(), gradient);
}
