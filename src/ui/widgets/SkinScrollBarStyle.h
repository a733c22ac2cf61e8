#pragma once

#include <QProxyStyle>

class SkinScrollbar;

// Draws scroll bars from a scroll-bar skin: the rail over the whole bar, the thumb on top,
// no arrow buttons. Bars of an orientation the skin does not handle keep the base style.
// Install it on the scroll bars (or the application) that should wear the skin.
class SkinScrollBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The style does not own the skin; it must outlive the style.
    explicit SkinScrollBarStyle(const SkinScrollbar* skin, QStyle* base = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;

private:
    bool Skinned(const QStyleOption* option) const;
    const SkinScrollbar* m_skin;
};
