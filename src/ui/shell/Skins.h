#pragma once
// The six colour skins of the main window. A skin is a background image (a nine-patch with the
// margins 10, 60, 10, 40), a colourise colour and the text colours that read well on the result:
// colourise 0 keeps the image's own colours, any other colour re-tints every pixel with the
// colour's hue and saturation while the pixel keeps its lightness and alpha. Colourise colours are
// COLORREF values, 0x00BBGGRR; text colours are QRgb values, 0xAARRGGBB.

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPixmap>

#include <array>
#include <cstdint>

class QPainter;

// The main window's text colours in one skin, each chosen against what the skin draws behind it:
// every text reaches a contrast ratio of at least 4.5 : 1 with its background.
struct SkinTextColours
{
    QRgb caption; // the title and the caption buttons, on the caption band
    QRgb captionSecond; // "System Setting", on the caption band
    QRgb captionButtonHover; // background of a hovered caption button (translucent)
    QRgb body; // texts on the window's body: the volume bar's captions and values
    QRgb link; // the "?" link, on the body
    QRgb notice; // the scanning text, on the body
    QRgb buttonText; // the mode buttons: text, face, hovered face, border, focused border
    QRgb buttonFace;
    QRgb buttonFaceHover;
    QRgb buttonBorder;
    QRgb buttonFocusBorder;
};

struct SkinRow
{
    int index;
    const char* menuText; // source text, context without a name
    const char* backgroundSkin; // "skin_main_center" or "skin_main_center_black"
    uint32_t colour; // COLORREF; 0 = the images' own colours
    SkinTextColours text;
};

inline constexpr int kSkinCount = 6;
inline constexpr QMargins kSkinNinePatchMargins {10, 60, 10, 40};

const std::array<SkinRow, kSkinCount>& SkinTable();
// The row of an index; any index outside 0..5 gives the default skin (row 0).
const SkinRow& SkinFor(int index);
// The image resource a background skin draws.
QString SkinImagePath(const char* backgroundSkin);

QColor ColorRefToColor(uint32_t colorref);
QRgb ColourisePixel(QRgb pixel, uint32_t colorref);
QImage Colourise(const QImage& image, uint32_t colorref);

// Draws the main window's background in the current skin; the colourised image is cached.
class SkinPainter
{
public:
    SkinPainter();

    void SetSkin(int index);
    int SkinIndex() const { return m_index; }
    const SkinRow& Row() const { return SkinFor(m_index); }

    // The colourised source image, before nine-patch scaling.
    const QPixmap& Background() const { return m_background; }
    void Paint(QPainter& painter, const QRect& target) const;

private:
    int m_index = 0;
    QPixmap m_background;
};
