#include "ui/shell/Skins.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <qdrawutil.h>

namespace {

constexpr std::array<SkinRow, kSkinCount> kSkins {{
    {0, "Default", "skin_main_center", 0},
    {1, "Black", "skin_main_center_black", 0},
    {2, "Grey", "skin_main_center", 0xFFFFFF},
    {3, "Pink", "skin_main_center", 0x9A2FBE},
    {4, "Red", "skin_main_center", 0x010032},
    {5, "Golden", "skin_main_center", 0x1EBEFA},
}};

// The nine-patch source images are drawn at this size.
constexpr QSize kSkinImageSize {240, 200};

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
    if (index < 0 || index >= kSkinCount)
        return kSkins[0];
    return kSkins[static_cast<size_t>(index)];
}

QString SkinImagePath(const char* backgroundSkin)
{
    const QString skin = QString::fromLatin1(backgroundSkin);
    if (skin == QLatin1String("skin_main_center_black"))
        return QStringLiteral(":/velvox/skins/image_main_center_black.svg");
    return QStringLiteral(":/velvox/skins/image_main_center.svg");
}

QColor ColorRefToColor(uint32_t colorref)
{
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
    const QColor result = QColor::fromHslF(hue, saturation, source.lightnessF(), source.alphaF());
    return result.rgba();
}

QImage Colourise(const QImage& image, uint32_t colorref)
{
    if (colorref == 0)
        return image;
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
    m_index = row.index;
    m_background = QPixmap::fromImage(Colourise(LoadSkinImage(row.backgroundSkin), row.colour));
}

void SkinPainter::Paint(QPainter& painter, const QRect& target) const
{
    qDrawBorderPixmap(&painter, target, kSkinNinePatchMargins, m_background);
}
