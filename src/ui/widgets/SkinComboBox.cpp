/*
 * A combo box that keeps index changes made from code apart from those the user makes, and paints
 * its own down-pointing chevron over the base drawing. SetIndexQuietly only calls setCurrentIndex,
 * so at most currentIndexChanged fires. UserSetIndex emits activated and textActivated as well,
 * even for the current index.
 */
#include "ui/widgets/SkinComboBox.h"

#include "ui/widgets/WidgetAccessibility.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>

SkinComboBox::SkinComboBox(QWidget* parent)
    : QComboBox(parent)
{
    WidgetAccessibility::Install();
    setFocusPolicy(Qt::StrongFocus);
}

void SkinComboBox::SetIndexQuietly(int index)
{
    if (index != currentIndex())
        setCurrentIndex(index);
}

void SkinComboBox::UserSetIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    emit activated(index);
    emit textActivated(itemText(index));
}

void SkinComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect area = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    if (area.isEmpty())
        return;
    // A chevron pointing down, as wide as a digit, centred in the arrow's area.
    const qreal half = qMax(3.0, fontMetrics().horizontalAdvance(QLatin1Char('0')) / 2.0);
    const QPointF centre = QRectF(area).center();
    QPainterPath chevron;
    chevron.moveTo(centre.x() - half, centre.y() - half / 2);
    chevron.lineTo(centre.x(), centre.y() + half / 2);
    chevron.lineTo(centre.x() + half, centre.y() - half / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(foregroundRole()), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}
