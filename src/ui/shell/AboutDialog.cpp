#include "ui/shell/AboutDialog.h"

#include "ui/shell/Version.h"

#include <QIcon>

namespace {
constexpr int kLogoSize = 64;
}

void AboutDialogHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    // Rendered at the shown size: the icon is a vector image.
    Ui().img_logo->setPixmap(QIcon(QStringLiteral(":/velvox/icons/velvox.svg")).pixmap(kLogoSize, kLogoSize));
    Ui().txt_version->setText(AboutDialog::VersionText());
    Ui().txt_version->setAccessibleName(AboutDialog::VersionText());
}

QString AboutDialogHandler::ProductName() const
{
    return Ui().txt_name->text();
}

AboutDialog::AboutDialog(QWidget* owner)
    : CCommonDlg(nullptr, owner)
{ }

QString AboutDialog::VersionText()
{
    return QStringLiteral(VELVOX_VERSION);
}
