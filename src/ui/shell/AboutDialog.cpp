/*
 * Runs the About window on the common dialog host. A handler bound to the XML_ABOUT layout sets
 * the logo and version text once the layout is built, and the host's shared button rules do
 * everything else, closing included.
 */
#include "ui/shell/AboutDialog.h"

#include "ui/shell/CommonDlg.h"
#include "ui/shell/Version.h"
#include "ui_AboutDialog.h"

#include <QIcon>

#include <memory>

namespace {

constexpr int kLogoSize = 64;

class AboutDialogHandler final : public CLayoutEventHandler<Ui::XML_ABOUT>
{
public:
    AboutDialogHandler() = default;
    Q_DISABLE_COPY_MOVE(AboutDialogHandler)

    void OnInitDialog(CommonDlgBase* dialog) override
    {
        // This stores the dialog pointer; without it the base OnEvent ignores every click,
        // btn_close included.
        CLayoutEventHandler::OnInitDialog(dialog);
        // Rendered at the shown size: the icon is a vector image.
        Ui().img_logo->setPixmap(
            QIcon(QStringLiteral(":/velvox/icons/velvox.svg")).pixmap(kLogoSize, kLogoSize));
        const QString version = QStringLiteral(VELVOX_VERSION);
        Ui().txt_version->setText(version);
        Ui().txt_version->setAccessibleName(version);
    }
};

} // namespace

int RunAboutDialog(QWidget* owner, const AboutDialogDeps&)
{
    // The dialog owns the handler and deletes it when it goes out of scope after exec returns.
    CCommonDlg<AboutDialogHandler, Ui::XML_ABOUT> dialog(std::make_unique<AboutDialogHandler>(), owner);
    return dialog.exec();
}
