#pragma once

#include <QMargins>
#include <QRect>
#include <Qt>

class QPainter;
class SkinImage;

// A scroll-bar skin: draws the rail and the thumb of scroll bars from one image holding
// the state frames (normal, hover, pushed, disabled) and, per frame, a thumb half and a rail
// half. Arrow buttons, the corner and the gripper get no image. A disabled state without its
// own frame uses the normal one.
class SkinScrollbar
{
public:
    enum Part { Thumb = 0, Rail = 1 };
    enum State { Normal = 0, Hover = 1, Pushed = 2, Disabled = 3 };

    virtual ~SkinScrollbar() = default;
    // Whether this skin draws scroll bars of that orientation.
    virtual bool Handles(Qt::Orientation orientation) const = 0;
    virtual void Draw(
        QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target, int state) const = 0;
    // Thickness of the bar across its axis.
    virtual int Thickness(Qt::Orientation orientation) const = 0;

    // The state frame used for `state` in an image with `states` frames.
    static int FrameFor(int states, int state);

protected:
    // States side by side; the top half of each column is the thumb, the bottom half the rail.
    static void DrawVerticalImage(
        const SkinImage* skin, QPainter& painter, Part part, const QRect& target, int state);
    // States stacked; the left half of each row is the thumb, the right half the rail.
    static void DrawHorizontalImage(
        const SkinImage* skin, QPainter& painter, Part part, const QRect& target, int state);
    static int VerticalImageThickness(const SkinImage* skin);
    static int HorizontalImageThickness(const SkinImage* skin);
};
