#pragma once
// The style sheet of the channel pages, the EQ row beside them and the page switch, in a skin:
// captions, value texts and group titles in the skin's body colour on translucent group panels,
// the page buttons and drop-down lists like the mode buttons, the mic page's sub-tabs. Selectors
// name the pages' own classes and object names, so nothing else of the window changes.

#include <QString>

struct SkinTextColours;

QString PageStyleSheet(const SkinTextColours& colours);
