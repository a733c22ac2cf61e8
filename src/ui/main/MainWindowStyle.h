#pragma once
// The main window's style sheet in a skin: fonts, borders and layout of the caption, the volume
// bar, the mode buttons, the "?" link and the scanning text, coloured with the skin's text colours.
// Selectors name the main window's own classes, so dialogs the window owns (their caption bars have
// the same object names) keep their own look.

#include <QString>

struct SkinTextColours;

QString MainWindowStyleSheet(const SkinTextColours& colours);
