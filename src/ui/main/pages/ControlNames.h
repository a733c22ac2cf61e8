#pragma once
// The names a screen-reader user hears for the controls of the channel pages, and the texts the
// buttons show, from the binding table's source texts (translated in context "mainWindow").
//
// A control is named by its caption, with its group where captions repeat on a page:
//   "Compressor Attack Time", "HPF Frequency", "Noise(Expander) Limit Level", "Source Input 1"
// A few groups read better after the caption: "Music Level Polarity", "MIC A Volume".
// The controls of the page switch that every page repeats carry the page's name:
//   "Music L Channel", "MIC A&B", "Effect Reverb", "Main output EQ PASS"
// Trailing colons are dropped ("Input Gain:" → "Input Gain") and "&&" reads "&".

#include "model/PageBindings.h"

#include <QString>

// The translated source text with the mnemonic escape "&&" shown as "&".
QString DisplayText(const char* source);
// The accessible name of a bound control; `pageName` is the translated name of its page.
QString ControlAccessibleName(const Binding& binding, const QString& pageName);
// A name of the page switch's own controls ("EQ Reset"): the page's name before the caption.
QString PageControlName(const QString& pageName, const char* caption);
