/*
 * Supplies the help window's handler, whose only work beyond the host's setup is placing the
 * window once the layout is built; RunWirelessConnectDialog creates the handler and runs the
 * dialog modally.
 */
#include "ui/dialogs/DlgWirelessConnect.h"

#include "ui/shell/CommonDlg.h"
#include "ui_DlgWirelessConnect.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

using namespace wirelesshelp;

// Places the window when it is built.
class WirelessConnectHandler final : public CLayoutEventHandler<Ui::XML_WIRELESSCONNECT>
{
public:
    explicit WirelessConnectHandler(const WirelessConnectDialogDeps& deps)
        : m_languageIndex(deps.languageIndex)
    { }
    Q_DISABLE_COPY_MOVE(WirelessConnectHandler)

    void OnInitDialog(CommonDlgBase* dialog) override
    {
        CLayoutEventHandler::OnInitDialog(dialog);
        Place(*dialog);
    }

private:
    void Place(QDialog& dialog) const
    {
        // The window is centred over the owner's top-level frame if there is one, otherwise over
        // the primary screen's available area; with neither, the area stays an empty QRect and the
        // window lands near the origin.
        const QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
        QRect area;
        if (owner != nullptr)
            area = owner->frameGeometry();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        // Worked example: an owner frame QRect(0,0,1000,600) has its centre at (499,299), so the
        // top-left is (339,209), and for English it is (339,189).
        QPoint topLeft = area.center() - QPoint(kWidth / 2, kHeight / 2);
        if (m_languageIndex != 0) {
            topLeft.ry() -= kEnglishRaise;
            // Only the English case sets the size explicitly; for Chinese the window keeps the
            // size the layout gives it.
            dialog.resize(kWidth, kHeight);
        }
        dialog.move(topLeft);
    }

    int m_languageIndex;
};

} // namespace

int RunWirelessConnectDialog(QWidget* owner, const WirelessConnectDialogDeps& deps)
{
    CCommonDlg<WirelessConnectHandler, Ui::XML_WIRELESSCONNECT> dialog(
        std::make_unique<WirelessConnectHandler>(deps), owner);
    return dialog.exec();
}
