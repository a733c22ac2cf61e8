/*
 * Runs the help window modally. The host sets up the layout first, then the handler sizes the
 * window and places it over its owner's frame, or over the primary screen's available area when
 * there is no owner.
 */
#include "ui/dialogs/DlgExplain.h"

#include "ui/shell/CommonDlg.h"
#include "ui_DlgExplain.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

using namespace explaindlg;

// Places the window when it is built.
class ExplainHandler final : public CLayoutEventHandler<Ui::XML_EXPLAIN>
{
public:
    explicit ExplainHandler(const ExplainDialogDeps& deps)
        : m_languageIndex(deps.languageIndex)
    { }
    Q_DISABLE_COPY_MOVE(ExplainHandler)

    void OnInitDialog(CommonDlgBase* dialog) override
    {
        CLayoutEventHandler::OnInitDialog(dialog);
        Place(*dialog);
    }

private:
    void Place(QDialog& dialog) const
    {
        // The owner's top-level window is used, so a dialog owned by a child widget still centres
        // on the whole window.
        const QWidget* owner = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
        QRect area;
        if (owner != nullptr)
            area = owner->frameGeometry();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        // Centres a kWidth x kHeight box: over an owner frame centred at (500, 400) the corner is
        // (320, 310). A non-zero language index lifts it by kEnglishRaise to (320, 275) and uses
        // kEnglishHeight, so the taller window is not centred.
        QPoint topLeft = area.center() - QPoint(kWidth / 2, kHeight / 2);
        if (m_languageIndex != 0) {
            topLeft.ry() -= kEnglishRaise;
            dialog.resize(kWidth, kEnglishHeight);
        } else {
            dialog.resize(kWidth, kHeight);
        }
        dialog.move(topLeft);
    }

    int m_languageIndex;
};

} // namespace

int RunExplainDialog(QWidget* owner, const ExplainDialogDeps& deps)
{
    CCommonDlg<ExplainHandler, Ui::XML_EXPLAIN> dialog(std::make_unique<ExplainHandler>(deps), owner);
    return dialog.exec();
}
