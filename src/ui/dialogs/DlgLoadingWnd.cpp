/*
 * Keeps at most one wait window, through the file-level pointer g_loading. The constructor sets
 * it, and the finished handler and the destructor clear it only while it still names that window.
 * The handler puts the opener's text over the layout's default on opening and after every
 * retranslation, then copies the shown text into the accessible names and the title.
 */
#include "ui/dialogs/DlgLoadingWnd.h"

#include "ui_DlgLoadingWnd.h"

#include <utility>

namespace {
CDlgLoadingWnd* g_loading = nullptr;
}

LoadingWindowHandler::LoadingWindowHandler(QString text)
    : m_text(std::move(text))
{ }

void LoadingWindowHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    ShowText();
}

QString LoadingWindowHandler::Text() const
{
    return Ui().txt_wait->text();
}

void LoadingWindowHandler::ShowText()
{
    // The layout (re)sets the translated default; the opener's text replaces it.
    if (!m_text.isEmpty())
        Ui().txt_wait->setText(m_text);
    const QString shown = Ui().txt_wait->text();
    Ui().txt_wait->setAccessibleName(shown);
    Dialog()->setAccessibleName(shown);
    Dialog()->setWindowTitle(shown);
}

CDlgLoadingWnd::CDlgLoadingWnd(const LoadingDialogDeps& deps, QWidget* owner)
    : CCommonDlg(std::make_unique<LoadingWindowHandler>(deps.text), owner)
{
    g_loading = this;
}

CDlgLoadingWnd::~CDlgLoadingWnd()
{
    if (g_loading == this)
        g_loading = nullptr;
}

CDlgLoadingWnd* CDlgLoadingWnd::Current()
{
    return g_loading;
}

CDlgLoadingWnd* ShowLoadingDialog(QWidget* owner, const LoadingDialogDeps& deps)
{
    // A second request while one window is open gets null, and the open window is left alone.
    if (g_loading != nullptr)
        return nullptr;
    auto* dialog = new CDlgLoadingWnd(deps, owner);
    // Ended: no longer the open one, at once (another may open before this one is deleted).
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        if (g_loading == dialog)
            g_loading = nullptr;
        dialog->deleteLater();
    });
    // show() is used rather than exec(), so the call returns at once while the window still blocks
    // input to the application's other windows.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

void CloseLoading()
{
    if (g_loading != nullptr)
        g_loading->done(2);
}
