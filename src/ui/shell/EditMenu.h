#pragma once
// The edit menu of every text field: Cut, Copy, Paste, Delete and Select All in the interface
// language, in place of Qt's own menu, whose texts the program's translators do not carry.

#include <QMenu>

class QApplication;
class QLineEdit;

namespace vlxui {

// Builds the menu for `edit`, its entries enabled as the field's state allows (a password field
// neither copies nor cuts). The caller owns the menu.
QMenu* CreateEditMenu(QLineEdit& edit, QWidget* parent);

// Shows that menu on every line edit of the application, the spin boxes' included, from now on.
void InstallEditMenu(QApplication& app);

} // namespace vlxui
