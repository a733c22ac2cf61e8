/*
 * A radio button that checks itself before the base handler runs, on release after a press, on
 * focus and on PerformClick, so the base sees the checked state.
 */
#include "ui/widgets/NyRadioButton.h"

#include <QMouseEvent>

NyRadioButton::NyRadioButton(QWidget* parent)
    : SkinButton(parent)
{
    setAutoExclusive(true);
    SetSkin(QStringLiteral("skin_nybutton_png"));
}

void NyRadioButton::PerformClick()
{
    // Checked first, so click() acts on an already checked button.
    if (GetAutoCheck() && !isChecked())
        setChecked(true);
    click();
}

void NyRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && GetAutoCheck() && !isChecked())
        setChecked(true);
    SkinButton::mouseReleaseEvent(event);
}

void NyRadioButton::focusInEvent(QFocusEvent* event)
{
    if (GetAutoCheck() && !isChecked())
        setChecked(true);
    update();
    SkinButton::focusInEvent(event);
}
