/*
 * Skinned toggle button. With auto-check on, it flips its checked state on a left release inside
 * it after a press on it, and on Space; the click goes out after the flip.
 */
#include "ui/widgets/NyCheckButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

NyCheckButton::NyCheckButton(QWidget* parent)
    : SkinButton(parent)
{
    SetSkin(QStringLiteral("skin_nybutton_png"));
}

void NyCheckButton::PerformClick()
{
    if (GetAutoCheck())
        setChecked(!isChecked());
    click();
}

void NyCheckButton::mouseReleaseEvent(QMouseEvent* event)
{
    // isDown() holds only when the press began on this button, so a press elsewhere that is
    // released here flips nothing. The flip happens before the base release handling runs.
    if (event->button() == Qt::LeftButton && GetAutoCheck() && isDown()
        && rect().contains(event->position().toPoint()))
        setChecked(!isChecked());
    SkinButton::mouseReleaseEvent(event);
}

void NyCheckButton::keyPressEvent(QKeyEvent* event)
{
    // The button keeps every key; Space is its click.
    event->accept();
    if (event->key() == Qt::Key_Space)
        PerformClick();
}
