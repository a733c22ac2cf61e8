/*
 * Draws the caption bar of frameless dialogs as a vertical gradient in the current theme's
 * colours. It styles its title and close button through its own style sheet, and starts a system
 * window move on a left-button press.
 */
#include "ui/shell/CaptionBar.h"

#include "ui/shell/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

CaptionBar::CaptionBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    // The text colour is read once, at construction, while the gradient colours are read again at
    // every paint.
    const QString text = QColor::fromRgba(vlxtheme::Current().captionText).name();
    setStyleSheet(
        QStringLiteral("#txt_title { color: %1; font-weight: bold; }"
                       "#btn_close { color: %1; border: none; padding: 2px 8px; background: transparent; }"
                       "#btn_close:hover { background: #d9453c; color: white; }")
            .arg(text));
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    // windowHandle is null until the window has a native handle, so the move is only started once
    // one exists.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr)
        window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    const ThemeColours& theme = vlxtheme::Current();
    gradient.setColorAt(0, QColor::fromRgba(theme.captionTop));
    gradient.setColorAt(1, QColor::fromRgba(theme.captionBottom));
    painter.fillRect(rect(), gradient);
}
