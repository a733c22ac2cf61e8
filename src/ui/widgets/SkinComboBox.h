#pragma once

#include <QComboBox>

// The drop-down list of the channel pages (a filter's type and multiplier). The user's choice (a
// click in the list, the arrow keys, the wheel, assistive technology) fires Qt's activated();
// SetIndexQuietly from code fires nothing the pages listen to, so a refresh never reaches a
// change handler. Its accessible interface offers the value interface (the item index) and the
// "Increase"/"Decrease" actions besides opening the list, each going the user's way.
//
// It paints its own drop-down arrow in its text colour: the style's arrow is a faint grey that
// fades into the dark skins' faces. The pages' sheet hides the style's arrow.
class SkinComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SkinComboBox(QWidget* parent = nullptr);

    // A choice from code: shows the item, fires nothing (currentIndexChanged aside, which nobody
    // should listen to for edits).
    void SetIndexQuietly(int index);
    // A choice as the user makes it: shows the item and fires activated(), also when the index is
    // the current one. An index outside the list is ignored.
    void UserSetIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
};
