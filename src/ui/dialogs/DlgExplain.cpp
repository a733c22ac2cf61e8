#include "ui/dialogs/DlgExplain.h"

#include <QGuiApplication>
#include <QScreen>

DlgExplain::DlgExplain(QWidget* owner)
    : CCommonDlg(nullptr, owner)
{
    resize(kWidth, kHeight);
}

void DlgExplain::Place(int languageIndex)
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
        resize(kWidth, kEnglishHeight);
    } else {
        resize(kWidth, kHeight);
    }
    move(topLeft);
}
