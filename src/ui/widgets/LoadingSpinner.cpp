/*
 * Advances a step counter on a timer that runs only between show and hide, repainting each time.
 * The paint draws the twelve spokes around the centre, with the spoke at the current step fully
 * opaque.
 */
#include "ui/widgets/LoadingSpinner.h"

#include "ui/widgets/WidgetAccessibility.h"

#include <QPainter>

LoadingSpinner::LoadingSpinner(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void LoadingSpinner::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void LoadingSpinner::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void LoadingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // Age 0 is the spoke at m_step. With 12 spokes, age 6 gives alpha 1 − 6/12 × 0.85 = 0.575,
        // and age 11 gives about 0.22.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor colour(0x3a, 0x8e, 0xe6);
        colour.setAlphaF(1.0 - age / static_cast<double>(kSpokes) * 0.85);
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(-4, -40, 8, 20), 4, 4);
        painter.restore();
    }
}
