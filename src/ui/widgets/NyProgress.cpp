/*
 * A skinned progress bar: it keeps min, max and value with min ≤ value ≤ max, and paints a
 * background skin over the whole widget and a position skin over GetPositionRect. Changes to the
 * range and value clamp first and emit ValueChanged only when the stored value really moves.
 */
#include "ui/widgets/NyProgress.h"

#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QAccessible>
#include <QPainter>

NyProgress::NyProgress(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
    SetSkins(QStringLiteral("skin_progress_bg_png"), QStringLiteral("skin_progress_pos_png"));
}

void NyProgress::SetRange(int min, int max)
{
    m_min = min;
    // The maximum is never below the minimum; an inverted range collapses to the single value min.
    m_max = qMax(min, max);
    // The current value is clamped into the new range; ValueChanged is emitted only if that
    // clamping moved it.
    const int value = qBound(m_min, m_value, m_max);
    update();
    if (value != m_value) {
        m_value = value;
        emit ValueChanged(m_value);
    }
}

void NyProgress::SetValue(int value)
{
    value = qBound(m_min, value, m_max);
    if (value == m_value)
        return;
    m_value = value;
    update();
    // Screen readers are told of each real value change.
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
    emit ValueChanged(m_value);
}

void NyProgress::SetVertical(bool vertical)
{
    m_vertical = vertical;
    updateGeometry();
    update();
}

void NyProgress::SetSkins(const QString& background, const QString& position)
{
    SetBackgroundSkin(background);
    SetPositionSkin(position);
}

void NyProgress::SetBackgroundSkin(const QString& name)
{
    m_background = SkinImage::Get(name);
    update();
}

void NyProgress::SetPositionSkin(const QString& name)
{
    m_position = SkinImage::Get(name);
    update();
}

QString NyProgress::GetBackgroundSkin() const
{
    return m_background ? m_background->Name() : QString();
}

QString NyProgress::GetPositionSkin() const
{
    return m_position ? m_position->Name() : QString();
}

QSize NyProgress::sizeHint() const
{
    return m_vertical ? QSize(10, 120) : QSize(160, 10);
}

QRect NyProgress::GetPositionRect() const
{
    // The range is computed in 64 bits, so max − min cannot overflow for extreme ints.
    const qint64 range = qint64(m_max) - m_min;
    if (m_value <= m_min || range <= 0)
        return QRect();
    if (m_vertical) {
        // Example: min 0, max 100, value 25 and height 120 give h = 30 and a rectangle from y =
        // 90, so the fill grows up from the bottom.
        const int h = int(qint64(m_value - m_min) * height() / range);
        return QRect(0, height() - h, width(), h);
    }
    return QRect(0, 0, int(qint64(m_value - m_min) * width() / range), height());
}

void NyProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_background)
        m_background->Draw(p, rect(), 0);
    // At the minimum GetPositionRect is empty, so the position skin is skipped.
    if (m_position && m_value > m_min)
        m_position->Draw(p, GetPositionRect(), 0);
}
