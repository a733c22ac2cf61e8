/*
 * Picks a frame out of a skin image that holds one frame per state, takes the thumb or rail half
 * of that frame, and hands it to the image to draw. The image is laid out differently for each
 * orientation. Vertical bars put the state frames side by side with the thumb on top. Horizontal
 * bars stack them with the thumb on the left. The bar's thickness is the size of one frame across
 * the bar.
 */
#include "ui/widgets/SkinScrollbar.h"

#include "ui/widgets/SkinImage.h"

int SkinScrollbar::FrameFor(int states, int state)
{
    // A state the image has no frame for uses frame 0. For example, with 3 frames, Disabled (3)
    // draws the Normal frame.
    if (state < 0 || state >= states)
        return 0;
    return state;
}

void SkinScrollbar::DrawVerticalImage(
    const SkinImage* skin, QPainter& painter, Part part, const QRect& target, int state)
{
    if (!skin || skin->ImageSize().isEmpty())
        return;
    const int columns = skin->States();
    // For example, a 40×200 image with 4 states gives frames 10 wide and halves 100 tall. Hover on
    // the rail reads (10, 100, 10, 100).
    const int w = skin->ImageSize().width() / columns;
    const int half = skin->ImageSize().height() / 2;
    const int frame = FrameFor(columns, state);
    const QRect source(frame * w, part == Thumb ? 0 : half, w, half);
    // The margins lie only along the bar's axis and are at most 4 pixels. With half 100 the margin
    // is min(4, 33) = 4, and a 6-pixel half gets 2.
    const int m = qMin(4, half / 3);
    skin->DrawSource(painter, target, source, QMargins(0, m, 0, m));
}

void SkinScrollbar::DrawHorizontalImage(
    const SkinImage* skin, QPainter& painter, Part part, const QRect& target, int state)
{
    if (!skin || skin->ImageSize().isEmpty())
        return;
    const int rows = skin->States();
    const int h = skin->ImageSize().height() / rows;
    const int half = skin->ImageSize().width() / 2;
    const int frame = FrameFor(rows, state);
    const QRect source(part == Thumb ? 0 : half, frame * h, half, h);
    const int m = qMin(4, half / 3);
    skin->DrawSource(painter, target, source, QMargins(m, 0, m, 0));
}

int SkinScrollbar::VerticalImageThickness(const SkinImage* skin)
{
    // A null skin gives thickness 0.
    return skin ? skin->ImageSize().width() / skin->States() : 0;
}

int SkinScrollbar::HorizontalImageThickness(const SkinImage* skin)
{
    return skin ? skin->ImageSize().height() / skin->States() : 0;
}
