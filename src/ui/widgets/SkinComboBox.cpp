#include "ui/widgets/SkinComboBox.h"

#include "ui/widgets/WidgetAccessibility.h"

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
