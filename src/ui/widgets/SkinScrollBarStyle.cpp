/*
 * Replaces how scroll bars are measured and drawn wherever the skin handles the bar's orientation,
 * and hands every other control, or a bar without a skin, to the wrapped base style.
 * subControlRect works out the thumb and page areas from the bar's range, page step and position.
 * drawComplexControl paints the rail over the whole bar, then asks subControlRect for the slider
 * area and paints the thumb there. Arrow buttons get an empty rectangle, so they take no space and
 * are never drawn. The skin is only borrowed and must stay alive as long as the style.
 */
#include "ui/widgets/SkinScrollBarStyle.h"

#include "ui/widgets/SkinScrollbar.h"

#include <QPainter>
#include <QStyleOptionSlider>

SkinScrollBarStyle::SkinScrollBarStyle(const SkinScrollbar* skin, QStyle* base)
    : QProxyStyle(base)
    , m_skin(skin)
{ }

// A non-slider option casts to null, so menus, combo boxes and other controls fall through to the
// base style.
bool SkinScrollBarStyle::Skinned(const QStyleOption* option) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    return bar && m_skin && m_skin->Handles(bar->orientation);
}

int SkinScrollBarStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (Skinned(option)) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (metric == PM_ScrollBarExtent)
            return m_skin->Thickness(bar->orientation);
        // The thumb is never shorter than 20 pixels. subControlRect shortens this further on bars
        // that are themselves shorter.
        if (metric == PM_ScrollBarSliderMin)
            return 20;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int SkinScrollBarStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // Transient bars would overlay and fade; returning 0 keeps every bar, skinned or not,
    // permanently laid out.
    if (hint == SH_ScrollBar_Transient)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect SkinScrollBarStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const
{
    if (control != CC_ScrollBar || !Skinned(option))
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QRect r = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? r.width() : r.height();
    // Both the range and the length × pageStep product are done in 64 bits so wide int ranges
    // cannot overflow.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // This caps the minimum at the bar length, so qBound never gets a minimum above its maximum on
    // a very short bar.
    const int minLength = qMin(length, pixelMetric(PM_ScrollBarSliderMin, option, widget));
    int sliderLength = length;
    // The thumb takes the page's share of the whole scrollable length. For example, length 200,
    // range 0..100 and pageStep 100 gives 200*100/200 = 100 pixels. An empty range leaves the
    // thumb filling the bar.
    if (range > 0)
        sliderLength
            = qBound(minLength, int(qint64(length) * bar->pageStep / (range + bar->pageStep)), length);
    // The thumb travels over length minus its own size. Continuing the example, sliderPosition 50
    // puts it at 50 of 100 pixels.
    const int pos = sliderPositionFromValue(
        bar->minimum, bar->maximum, bar->sliderPosition, length - sliderLength, bar->upsideDown);
    const auto span = [&](int from, int len) {
        return horizontal ? QRect(r.x() + from, r.y(), len, r.height())
                          : QRect(r.x(), r.y() + from, r.width(), len);
    };
    // With the example, the slider is 50..150, the sub page is 0..50 and the add page is 150..200.
    // The arrow sub-controls fall to the default and get no area.
    switch (sub) {
    case SC_ScrollBarGroove:
        return r;
    case SC_ScrollBarSlider:
        return span(pos, sliderLength);
    case SC_ScrollBarSubPage:
        return span(0, pos);
    case SC_ScrollBarAddPage:
        return span(pos + sliderLength, length - pos - sliderLength);
    default:
        return QRect();
    }
}

void SkinScrollBarStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ScrollBar || !Skinned(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const bool enabled = bar->state & State_Enabled;
    const int railState = enabled ? SkinScrollbar::Normal : SkinScrollbar::Disabled;
    m_skin->Draw(*painter, bar->orientation, SkinScrollbar::Rail, bar->rect, railState);
    // Disabled outranks pushed, and pushed outranks hover. Pushed and hover only count while the
    // slider itself is the active sub-control, so hovering the rail leaves the thumb normal.
    int thumbState = SkinScrollbar::Normal;
    if (!enabled)
        thumbState = SkinScrollbar::Disabled;
    else if ((bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken))
        thumbState = SkinScrollbar::Pushed;
    else if ((bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_MouseOver))
        thumbState = SkinScrollbar::Hover;
    // An empty range draws the rail alone, with no thumb.
    if (bar->maximum > bar->minimum)
        m_skin->Draw(*painter, bar->orientation, SkinScrollbar::Thumb,
            subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget), thumbState);
}
