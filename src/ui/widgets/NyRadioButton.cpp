#include "ui/widgets/NyRadioButton.h"

#include <QMouseEvent>

NyRadioButton::NyRadioButton(QWidget* parent)
    : NyButtonBase(parent)
{
    setAutoExclusive(true);
    SetSkin(QStringLiteral("skin_nybutton_png"));
}

void NyRadioButton::PerformClick()
{
    if (GetAutoCheck() && !isChecked())
        setChecked(true);
    click();
}

void NyRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && GetAutoCheck() && !isChecked())
        setChecked(true);
    NyButtonBase::mouseReleaseEvent(event);
}

void NyRadioButton::focusInEvent(QFocusEvent* event)
{
    if (GetAutoCheck() && !isChecked())
        setChecked(true);
    update();
    NyButtonBase::focusInEvent(event);
}
