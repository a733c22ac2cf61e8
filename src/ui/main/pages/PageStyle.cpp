#include "ui/main/pages/PageStyle.h"

#include "ui/shell/Skins.h"

#include <QColor>

namespace {

QString Css(QRgb colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(colour))
        .arg(qGreen(colour))
        .arg(qBlue(colour))
        .arg(qAlpha(colour));
}

// A skin whose body texts are light has a dark body.
bool DarkBody(const SkinTextColours& colours)
{
    return QColor::fromRgba(colours.body).lightnessF() > 0.5;
}

// %1 body text, %2 group panel, %3 panel border, %4 button text, %5 button face, %6 hovered face,
// %7 button border, %8 focused border, %9 list background (opaque; the EQ band fields' face too), %10 list
// selection, %11 selected list text, %12 the EQ graph's grid lines. The graph lies on a group panel: its
// painted axis labels take the body text's colour, as the pages' captions do.
constexpr const char* kTemplate = R"(
PageScrollView, PageScrollView > QWidget#qt_scrollarea_viewport { background: transparent; }
QTabWidget#micparam_tab > QStackedWidget { background: transparent; }
PageGroup { background: %2; border: 1px solid %3; border-radius: 6px; }
PageGroup QLabel { color: %1; background: transparent; }
PageGroup QLabel#group_title { font-weight: bold; }
QFrame#eq_curve { background: %2; border: 1px solid %3; border-radius: 6px; }
NyEqGrid { qproperty-colorText: %1; qproperty-colorBorder: %12; }
QFrame[eqArea="true"] { background: %2; border: 1px dashed %3; border-radius: 6px; }
QFrame[eqArea="true"] QLabel { color: %1; background: transparent; }
QPushButton[pageButton="true"] {
    color: %4; background: %5; border: 1px solid %7; border-radius: 4px; padding: 2px 6px; }
QPushButton[pageButton="true"]:hover { background: %6; }
QPushButton[pageButton="true"]:focus { border-color: %8; }
SkinComboBox { color: %4; background: %5; border: 1px solid %7; border-radius: 4px; padding: 1px 6px; }
SkinComboBox:focus { border-color: %8; }
SkinComboBox::drop-down { border: none; width: 16px; }
SkinComboBox::down-arrow { image: none; }
SkinComboBox:disabled { color: %7; }
SkinComboBox QAbstractItemView { color: %4; background: %9; selection-background-color: %10;
    selection-color: %11; border: 1px solid %7; }
SEdit2[bandField="true"] { qproperty-backgroundColor: %9; background: %9; color: %4; border: none; }
EqQSpin QToolButton { color: %4; border: none; background: transparent; }
QFrame[eqArea="true"] QAbstractSpinBox { background: %9; color: %4; border: 1px solid %7; border-radius: 2px; }
QTabWidget#micparam_tab::pane { border: none; }
QTabWidget#micparam_tab QTabBar::tab { color: %4; background: %5; border: 1px solid %7;
    padding: 3px 14px; margin-right: 2px; border-top-left-radius: 4px; border-top-right-radius: 4px; }
QTabWidget#micparam_tab QTabBar::tab:selected { background: %9; border-bottom-color: %9; font-weight: bold; }
)";

} // namespace

QString PageStyleSheet(const SkinTextColours& colours)
{
    const bool dark = DarkBody(colours);
    const QRgb panel = dark ? qRgba(255, 255, 255, 14) : qRgba(255, 255, 255, 110);
    const QRgb panelBorder = dark ? qRgba(255, 255, 255, 40) : qRgba(0, 0, 0, 40);
    const QRgb list = dark ? qRgb(0x2a, 0x2f, 0x37) : qRgb(0xff, 0xff, 0xff);
    const QRgb selection = dark ? qRgb(0x4a, 0x55, 0x66) : qRgb(0xd6, 0xe2, 0xf2);
    const QRgb gridLine = dark ? qRgb(0x4a, 0x50, 0x5a) : qRgb(0xc8, 0xd0, 0xda);
    return QString::fromLatin1(kTemplate)
        .arg(Css(colours.body), Css(panel), Css(panelBorder), Css(colours.buttonText),
            Css(colours.buttonFace), Css(colours.buttonFaceHover), Css(colours.buttonBorder),
            Css(colours.buttonFocusBorder), Css(list))
        .arg(Css(selection), Css(colours.buttonText), Css(gridLine));
}
