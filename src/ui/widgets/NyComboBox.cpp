/*
 * Combo box that takes focus by Tab and click. It sets the index in one of two ways: quietly, with
 * no activation signals, or as a user pick that emits both activation signals.
 */
#include "ui/widgets/NyComboBox.h"

#include "ui/widgets/WidgetAccessibility.h"

NyComboBox::NyComboBox(QWidget* parent)
    : QComboBox(parent)
{
    WidgetAccessibility::Install();
    setFocusPolicy(Qt::StrongFocus);
}

void NyComboBox::SetIndexQuietly(int index)
{
    if (index != currentIndex())
        setCurrentIndex(index);
}

void NyComboBox::UserSetIndex(int index)
{
    // An index outside the items is ignored, so no activation goes out for a missing item.
    if (index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    emit activated(index);
    emit textActivated(itemText(index));
}
