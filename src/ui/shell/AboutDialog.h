#pragma once
// The About window: program icon, product name and version, in a 360 x 150 tool window. Layout
// AboutDialog.ui (texts in the translation context "XML_ABOUT"); its handler fills the icon and
// the version, and the host closes the window (btn_close, id 2).

class QWidget;

// Nothing from the opener: the window shows the program's own icon, name and version (the
// project version, "1.2.0").
struct AboutDialogDeps
{
};

// Runs the window modally over `owner`; returns its result (2: closed).
int RunAboutDialog(QWidget* owner, const AboutDialogDeps& deps);
