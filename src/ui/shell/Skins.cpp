/*
 * Holds the skin table and turns a skin's background image into a tinted pixmap for the main
 * window. LoadSkinImage renders a background's SVG into a 240×200 image once per path and caches
 * it. Colourise then gives each pixel the hue and saturation of the skin's COLORREF while keeping
 * the pixel's lightness and alpha. SkinPainter keeps the result for its current skin and draws it
 * as a nine-patch over any target rectangle.
 */
#include "ui/shell/Skins.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <qdrawutil.h>

namespace {

// Light text on the caption band and dark text on the light body, except where the skin turns that
// around: "Black" has a dark body, and "Golden" tints the caption band too light for white text.
// Fields: caption, second caption, caption hover, body, link, notice; button text, face, hovered
// face, border, focused border.
constexpr std::array<SkinRow, kSkinCount> kSkins {{
    {0, "Default", "skin_main_center", 0,
        {0xffffffff, 0xffd6e2f2, 0x32ffffff, 0xff1f3550, 0xff0b4a9e, 0xff8a4100, //
            0xff1f3550, 0x96ffffff, 0xffffffff, 0xff7d93ad, 0xff1f3550}},
    {1, "Black", "skin_main_center_black", 0,
        {0xffffffff, 0xffc8ccd2, 0x32ffffff, 0xffe3e7ec, 0xff8cc4ff, 0xffffb35c, //
            0xffe3e7ec, 0x1cffffff, 0x3cffffff, 0xff6b7280, 0xffe3e7ec}},
    {2, "Grey", "skin_main_center", 0xFFFFFF,
        {0xffffffff, 0xffe6e6e6, 0x32ffffff, 0xff262626, 0xff0b4a9e, 0xff8a4100, //
            0xff262626, 0x96ffffff, 0xffffffff, 0xff8a8a8a, 0xff262626}},
    {3, "Pink", "skin_main_center", 0x9A2FBE,
        {0xffffffff, 0xfff7dff0, 0x32ffffff, 0xff4d1240, 0xff0b4a9e, 0xff7a3a00, //
            0xff4d1240, 0x96ffffff, 0xffffffff, 0xffb07aa3, 0xff4d1240}},
    {4, "Red", "skin_main_center", 0x010032,
        {0xffffffff, 0xffffe3e3, 0x32ffffff, 0xff4a0d0d, 0xff0b3f8a, 0xff6e3400, //
            0xff4a0d0d, 0x96ffffff, 0xffffffff, 0xffc07878, 0xff4a0d0d}},
    {5, "Golden", "skin_main_center", 0x1EBEFA,
        {0xff000000, 0xff000000, 0x28000000, 0xff3d2b00, 0xff0b3f8a, 0xff7a3a00, //
            0xff3d2b00, 0x96ffffff, 0xffffffff, 0xffb8962e, 0xff3d2b00}},
}};

// The nine-patch source images are drawn at this size.
constexpr QSize kSkinImageSize {240, 200};

// Images are cached by resource path, so skins that share one background render its SVG only once;
// the returned QImage is an implicitly shared copy.
QImage LoadSkinImage(const char* backgroundSkin)
{
    static QHash<QString, QImage> cache;
    const QString path = SkinImagePath(backgroundSkin);
    auto found = cache.constFind(path);
    if (found != cache.constEnd())
        return *found;
    QImage image(kSkinImageSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    } else {
        // If the SVG does not load, the image is filled with a flat light colour and cached like
        // any other, so a failing path is not tried again.
        image.fill(QColor(0xe9, 0xee, 0xf5));
    }
    cache.insert(path, image);
    return image;
}

} // namespace

const std::array<SkinRow, kSkinCount>& SkinTable()
{
    return kSkins;
}

const SkinRow& SkinFor(int index)
{
    // Out-of-range indexes such as -1 or 6 give row 0.
    if (index < 0 || index >= kSkinCount)
        return kSkins[0];
    return kSkins[static_cast<size_t>(index)];
}

QString SkinImagePath(const char* backgroundSkin)
{
    const QString skin = QString::fromLatin1(backgroundSkin);
    // Only the black background has its own image; every other name, unknown ones included, maps
    // to the default image.
    if (skin == QLatin1String("skin_main_center_black"))
        return QStringLiteral(":/velvox/skins/image_main_center_black.svg");
    return QStringLiteral(":/velvox/skins/image_main_center.svg");
}

QColor ColorRefToColor(uint32_t colorref)
{
    // COLORREF keeps red in the low byte, so 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
        static_cast<int>((colorref >> 16) & 0xFF));
}

QRgb ColourisePixel(QRgb pixel, uint32_t colorref)
{
    if (colorref == 0)
        return pixel;
    const QColor tint = ColorRefToColor(colorref);
    float hue = tint.hslHueF();
    if (hue < 0)
        hue = 0; // an achromatic colour: saturation 0 makes the hue irrelevant
    const float saturation = tint.hslSaturationF();
    const QColor source = QColor::fromRgba(pixel);
    // The tint's lightness is ignored. For example, tint 0x0000FF (pure red, hue 0, saturation 1)
    // on a pixel with lightness 0.8 gives a pale red with lightness 0.8 and the pixel's own alpha.
    const QColor result = QColor::fromHslF(hue, saturation, source.lightnessF(), source.alphaF());
    return result.rgba();
}

QImage Colourise(const QImage& image, uint32_t colorref)
{
    // Zero returns the image untouched, so the rows with colour 0 (Default and Black) keep their
    // images' own colours.
    if (colorref == 0)
        return image;
    // Converting first ensures every scan line is an array of 32-bit QRgb values that the loop can
    // rewrite in place.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = ColourisePixel(line[x], colorref);
    }
    return result;
}

SkinPainter::SkinPainter()
{
    SetSkin(0);
}

void SkinPainter::SetSkin(int index)
{
    const SkinRow& row = SkinFor(index);
    // An unchanged skin is not re-tinted. The null check makes the constructor's first call render
    // anyway, even though m_index already starts at 0.
    if (row.index == m_index && !m_background.isNull())
        return; // the skin's image is drawn already
    m_index = row.index;
    m_background = QPixmap::fromImage(Colourise(LoadSkinImage(row.backgroundSkin), row.colour));
}

void SkinPainter::Paint(QPainter& painter, const QRect& target) const
{
    // The margins keep the corners at their source size while the edges and the middle stretch to
    // fill the target.
    qDrawBorderPixmap(&painter, target, kSkinNinePatchMargins, m_background);
}
