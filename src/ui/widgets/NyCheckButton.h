#pragma once

#include "ui/widgets/SkinButton.h"

// Push-button-looking toggle ("Mute", "EQ PASS", the "USB" and "Wireless" buttons). With
// autoCheck it flips on a click released inside it and on Space; without autoCheck it never
// changes its own state and the owner gets the click and decides.
class NyCheckButton : public SkinButton
{
    Q_OBJECT
public:
    explicit NyCheckButton(QWidget* parent = nullptr);
    void PerformClick() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
