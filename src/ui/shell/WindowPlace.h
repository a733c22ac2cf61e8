#pragma once
// Where the main window was and how large, kept in config.ini ([Window] X, Y, Width, Height,
// Maximized) from one run to the next.

class QWidget;
class SettingsStore;

namespace vlxui {

// Writes the window's place (its normal geometry when maximised) into the document; the caller
// saves the file.
void SaveWindowPlace(const QWidget& window, SettingsStore& settings);
// Puts the window back where it was. False, and the window left alone, when nothing is stored or
// the stored place would be out of reach (no screen shows its top edge any more).
bool RestoreWindowPlace(QWidget& window, const SettingsStore& settings);

} // namespace vlxui
