#pragma once
// One table of colours per skin for everything outside the main window's own painting: the
// dialogs (their caption bars, bodies, labels and fields), the message boxes, the main menu and the
// tray menu. A skin's row is chosen with the skin (ApplyTheme); each menu takes the row's rules
// when it opens (DressMenu), and each dialog and message box adds the rules of
// DialogStyleSheet to its own layout's sheet. Everything goes through style sheets, not palettes:
// under a style sheet (the main window has one, and its dialogs are its children) a palette set on
// a widget does not hold. The main window keeps its own sheets; the application palette is left
// alone. "Black" is dark everywhere; the
// other skins are light with their own accent. Every text colour reaches 4.5 : 1 against the
// background it is drawn on.
//
// A dialog opened over a themed one (a small question of its own) takes the same body: the rules
// name every QDialog, not only the dialog they were made for.
//
// The arrows a dialog's controls draw (a spin box's steps, a list's expand arrows) are images in
// one of two tones, light on a dark skin's fields and dark on the others, and grey when the box is
// disabled or a step goes no further: under a sheet that gives a spin box its colours, the style's
// own arrows would not show.
//
// A dialog's label marks its kind with the dynamic property "role" instead of a colour of its own:
// "heading", "muted", "error", "success" or "link".

#include <QRgb>
#include <QString>

class QWidget;

struct ThemeColours
{
    QRgb captionTop; // the dialogs' caption bars: a gradient from top to bottom
    QRgb captionBottom;
    QRgb captionText;
    QRgb window; // dialog bodies, menus, message boxes
    QRgb text; // labels and menu items
    QRgb heading; // a dialog's headings
    QRgb muted; // secondary texts
    QRgb error;
    QRgb success;
    QRgb link;
    QRgb base; // fields and lists
    QRgb baseText;
    QRgb fieldBorder;
    QRgb button;
    QRgb buttonText;
    QRgb highlight; // a selection, a hovered menu item
    QRgb highlightedText;
    QRgb disabledText;
};

namespace vlxtheme {

// The row of a skin index (0 … 5); any other index gives the default skin's row.
const ThemeColours& ThemeFor(int skinIndex);
// The rules a dialog whose object name is `dialog` adds to its layout's sheet.
QString DialogStyleSheet(const ThemeColours& colours, const QString& dialog);

// The skin whose row the application takes now (set by ApplyTheme; 0 until then).
int CurrentSkin();
const ThemeColours& Current();
// Makes a skin's row the one windows take from now on.
void ApplyTheme(int skinIndex);
// The rules of a menu (the main menu, its sub-menus, the tray menu).
QString MenuStyleSheet(const ThemeColours& colours);
// Gives a menu the current row's rules (each time it opens: the skin may have changed).
void DressMenu(QWidget& menu);

} // namespace vlxtheme
