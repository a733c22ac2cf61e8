#include "ui/dialogs/DlgWirelessConnect.h"

#include <QApplication>
#include <QScreen>

DlgWirelessConnect::DlgWirelessConnect(QWidget* owner)
    : CCommonDlg(nullptr, owner)
{ }

void DlgWirelessConnect::Place(int languageIndex)
{
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner != nullptr)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QPoint topLeft = area.center() - QPoint(kWidth / 2, kHeight / 2);
    if (languageIndex != 0) {
        topLeft.ry() -= kEnglishRaise;
        resize(kWidth, kHeight);
    }
    move(topLeft);
}

int DlgWirelessConnect::Show(int languageIndex)
{
    DlgWirelessConnect dialog(QApplication::activeWindow());
    dialog.Place(languageIndex);
    return dialog.exec();
}
