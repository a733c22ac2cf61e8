#include "ui/shell/Theme.h"

#include <QWidget>

#include <array>

namespace {

// Fields: caption top, caption bottom, caption text; window, text, heading, muted, error, success,
// link; base, base text, field border; button, button text; highlight, highlighted text; disabled.
constexpr std::array<ThemeColours, 6> kThemes {{
    // Default: the blue caption of the main window.
    {0xff2c4a78, 0xff1d3357, 0xffffffff, //
        0xfff3f6fb, 0xff1d3357, 0xff1d3357, 0xff5b6470, 0xffb00018, 0xff1d7a35, 0xff1d5fbf, //
        0xffffffff, 0xff1d1d1d, 0xff8ea3c2, 0xffe4e9f1, 0xff1d3357, 0xff2c5aa0, 0xffffffff, 0xff8c96a3},
    // Black: dark everywhere.
    {0xff3a3f47, 0xff25292f, 0xffffffff, //
        0xff24272d, 0xffe3e7ec, 0xffffffff, 0xffaab2bd, 0xffff8a80, 0xff7ed69a, 0xff8cc4ff, //
        0xff17191d, 0xfff0f2f5, 0xff5d6673, 0xff353a42, 0xffe3e7ec, 0xff3d6fb6, 0xffffffff, 0xff7b8491},
    // Grey.
    {0xff5c5c5c, 0xff3a3a3a, 0xffffffff, //
        0xfff4f4f4, 0xff262626, 0xff262626, 0xff5e5e5e, 0xffb00018, 0xff1d7a35, 0xff1d5fbf, //
        0xffffffff, 0xff1d1d1d, 0xff9a9a9a, 0xffe6e6e6, 0xff262626, 0xff4a4a4a, 0xffffffff, 0xff8f8f8f},
    // Pink.
    {0xff8e3a7c, 0xff5e1f50, 0xffffffff, //
        0xfffbf3f9, 0xff4d1240, 0xff4d1240, 0xff6b5566, 0xffb00018, 0xff1d7a35, 0xff1d5fbf, //
        0xffffffff, 0xff1d1d1d, 0xffb07aa3, 0xfff1e2ee, 0xff4d1240, 0xff8e3a7c, 0xffffffff, 0xff9a8a96},
    // Red.
    {0xff8e2a2a, 0xff5c1414, 0xffffffff, //
        0xfffcf4f4, 0xff4a0d0d, 0xff4a0d0d, 0xff6d5858, 0xffb00018, 0xff1d7a35, 0xff0b3f8a, //
        0xffffffff, 0xff1d1d1d, 0xffc07878, 0xfff3e2e2, 0xff4a0d0d, 0xff8e2a2a, 0xffffffff, 0xff9c8c8c},
    // Golden: the caption band is too light for white text.
    {0xffe8c25a, 0xffc89a2a, 0xff000000, //
        0xfffdf8ec, 0xff3d2b00, 0xff3d2b00, 0xff665a40, 0xffb00018, 0xff1d7a35, 0xff0b3f8a, //
        0xffffffff, 0xff1d1d1d, 0xffb8962e, 0xfff3e8cc, 0xff3d2b00, 0xff7a5a10, 0xffffffff, 0xff9c9280},
}};

int g_skin = 0;

// The drawn arrows (spin box steps, a list's expand arrows) come in two tones: light on the fields
// of a dark skin, dark on the others.
QString ArrowTone(const ThemeColours& c)
{
    return qGray(c.baseText) > 128 ? QStringLiteral("light") : QStringLiteral("dark");
}

QString Css(QRgb colour)
{
    return QColor::fromRgba(colour).name(QColor::HexRgb);
}

} // namespace

namespace vlxtheme {

const ThemeColours& ThemeFor(int skinIndex)
{
    if (skinIndex < 0 || skinIndex >= static_cast<int>(kThemes.size()))
        skinIndex = 0;
    return kThemes[static_cast<size_t>(skinIndex)];
}

QString DialogStyleSheet(const ThemeColours& c, const QString& dialog)
{
    // Only the dialog's own rule names it: the rest stay as specific as a layout's own rules, which
    // come first in the sheet, so a layout's rule for one of its controls (a padding) still holds.
    return QStringLiteral(R"(
#%1 { background: %2; border: 1px solid %3; }
QLabel { color: %4; }
QLabel[role="heading"] { color: %5; font-weight: bold; }
QLabel[role="muted"] { color: %6; }
QLabel[role="error"] { color: %7; }
QLabel[role="success"] { color: %8; }
[role="link"] { color: %9; text-decoration: underline; border: none; padding: 0; background: transparent; }
QLineEdit { background: %10; color: %11; border: 1px solid %12; border-radius: 3px; padding: 2px 4px; }
QLineEdit:focus { border-color: %13; }
QPushButton { color: %14; background: %15; border: 1px solid %12; border-radius: 3px; padding: 3px 12px; }
QPushButton:hover, QPushButton:focus { border-color: %13; }
QPushButton:disabled { color: %16; }
QComboBox { background: %10; color: %11; border: 1px solid %12; border-radius: 3px; padding: 2px 6px; }
QComboBox:focus { border-color: %13; }
QComboBox:disabled { color: %16; }
QAbstractItemView { background: %10; color: %11; alternate-background-color: %15;
    selection-background-color: %13; selection-color: %17; }
QCheckBox, QRadioButton, QGroupBox { color: %4; }
QDialog, QMessageBox { background: %2; }
QHeaderView::section { background: %15; color: %14; border: none; border-right: 1px solid %12; padding: 2px 4px; }
QCheckBox::indicator, QAbstractItemView::indicator { width: 12px; height: 12px; border: 1px solid %4;
    border-radius: 2px; background: %10; }
QCheckBox::indicator:checked, QAbstractItemView::indicator:checked {
    background: %13; image: url(:/velvox/icons/check.svg); }
QCheckBox::indicator:indeterminate, QAbstractItemView::indicator:indeterminate {
    background: %13; image: url(:/velvox/icons/partial.svg); }
QCheckBox::indicator:disabled, QAbstractItemView::indicator:disabled { border-color: %16; }
QAbstractSpinBox { background: %10; color: %11; border: 1px solid %12; border-radius: 3px; padding: 2px 4px; }
QAbstractSpinBox:focus { border-color: %13; }
QAbstractSpinBox:disabled { color: %16; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { subcontrol-origin: border; width: 16px;
    background: %15; border-left: 1px solid %12; }
QAbstractSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 3px; }
QAbstractSpinBox::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 3px; }
QAbstractSpinBox::up-arrow { image: url(:/velvox/icons/arrow-up-%18.svg); width: 8px; height: 8px; }
QAbstractSpinBox::down-arrow { image: url(:/velvox/icons/arrow-down-%18.svg); width: 8px; height: 8px; }
QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::up-arrow:off {
    image: url(:/velvox/icons/arrow-up-disabled.svg); }
QAbstractSpinBox::down-arrow:disabled, QAbstractSpinBox::down-arrow:off {
    image: url(:/velvox/icons/arrow-down-disabled.svg); }
QTreeView::branch:has-children:closed { image: url(:/velvox/icons/arrow-right-%18.svg); }
QTreeView::branch:has-children:open { image: url(:/velvox/icons/arrow-down-%18.svg); }
)")
        .arg(dialog, Css(c.window), Css(c.captionBottom), Css(c.text), Css(c.heading), Css(c.muted),
            Css(c.error), Css(c.success), Css(c.link))
        .arg(Css(c.base), Css(c.baseText), Css(c.fieldBorder), Css(c.highlight), Css(c.buttonText),
            Css(c.button), Css(c.disabledText), Css(c.highlightedText))
        .arg(ArrowTone(c));
}

int CurrentSkin()
{
    return g_skin;
}

const ThemeColours& Current()
{
    return ThemeFor(g_skin);
}

void ApplyTheme(int skinIndex)
{
    g_skin = skinIndex >= 0 && skinIndex < static_cast<int>(kThemes.size()) ? skinIndex : 0;
}

QString MenuStyleSheet(const ThemeColours& c)
{
    return QStringLiteral(R"(
QMenu { background: %1; color: %2; border: 1px solid %3; padding: 3px 0; }
QMenu::item { padding: 4px 28px 4px 24px; background: transparent; }
QMenu::item:selected { background: %4; color: %5; }
QMenu::item:disabled { color: %6; }
QMenu::separator { height: 1px; background: %3; margin: 3px 8px; }
)")
        .arg(Css(c.window), Css(c.text), Css(c.fieldBorder), Css(c.highlight), Css(c.highlightedText),
            Css(c.disabledText));
}

void DressMenu(QWidget& menu)
{
    // A new sheet polishes the menu again: only when the skin has changed since.
    const QString sheet = MenuStyleSheet(Current());
    if (menu.styleSheet() != sheet)
        menu.setStyleSheet(sheet);
}

} // namespace vlxtheme
