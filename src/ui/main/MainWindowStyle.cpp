#include "ui/main/MainWindowStyle.h"

#include "ui/shell/Skins.h"

namespace {

QString Css(QRgb colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(colour))
        .arg(qGreen(colour))
        .arg(qBlue(colour))
        .arg(qAlpha(colour));
}

// %1 caption, %2 second caption, %3 caption hover, %4 body, %5 link, %6 notice, %7 button text,
// %8 button face, %9 hovered face, %10 border, %11 focused border. The status strip lies on the skin
// image's bottom band, which is dark in every skin (Golden's too, whose caption band is light): its
// texts are white.
constexpr const char* kTemplate = R"(
MainCaptionBar QLabel#txt_title { color: %1; font-size: 16px; font-weight: bold; }
MainCaptionBar QLabel#txt_subtitle { color: %2; font-size: 13px; }
MainCaptionBar QToolButton { color: %1; font-size: 16px; border: none; }
MainCaptionBar QToolButton:hover { background: %3; }
MainCaptionBar QToolButton::menu-indicator { image: none; }
VolumeBar QLabel { color: %4; }
ModeGroup QWidget#dev_connect_state { color: %4; }
ModeGroup QPushButton#btn_devicemode, ModeGroup QPushButton#btn_pcmode {
    color: %7; background: %8; border: 1px solid %10; border-radius: 4px; padding: 4px 6px; }
ModeGroup QPushButton#btn_devicemode:hover, ModeGroup QPushButton#btn_pcmode:hover { background: %9; }
ModeGroup QPushButton#btn_devicemode:focus, ModeGroup QPushButton#btn_pcmode:focus { border-color: %11; }
ModeGroup QPushButton#link_description {
    color: %5; font-weight: bold; text-decoration: underline; border: 1px solid transparent; }
ModeGroup QPushButton#link_description:focus { border: 1px dotted %5; }
QLabel#scanningdevice_txt { color: %6; font-weight: bold; }
StatusStrip QLabel { color: white; }
StatusStrip QPushButton#status_link_rooms {
    color: white; background: transparent; border: 1px solid transparent; padding: 0; text-align: left;
    text-decoration: underline; }
StatusStrip QPushButton#status_link_rooms:focus { border: 1px dotted white; }
)";

} // namespace

QString MainWindowStyleSheet(const SkinTextColours& colours)
{
    return QString::fromLatin1(kTemplate)
        .arg(Css(colours.caption), Css(colours.captionSecond), Css(colours.captionButtonHover),
            Css(colours.body), Css(colours.link), Css(colours.notice), Css(colours.buttonText),
            Css(colours.buttonFace), Css(colours.buttonFaceHover))
        .arg(Css(colours.buttonBorder), Css(colours.buttonFocusBorder));
}
