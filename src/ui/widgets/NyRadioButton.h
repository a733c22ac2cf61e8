#pragma once

#include "ui/widgets/SkinButton.h"

// Push-button-looking radio button (channel choices, "Sing"/"Disco"). Checking one unchecks
// the checked sibling radio button. With autoCheck it becomes checked when released anywhere
// after a press on it, and when it gains the focus.
class NyRadioButton : public SkinButton
{
    Q_OBJECT
public:
    explicit NyRadioButton(QWidget* parent = nullptr);
    void PerformClick() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
