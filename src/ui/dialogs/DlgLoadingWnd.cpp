#include "ui/dialogs/DlgLoadingWnd.h"

#include <QPointer>

namespace {
CDlgLoadingWnd* g_loading = nullptr;
}

void LoadingWindowHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    ShowText();
}

void LoadingWindowHandler::SetText(const QString& text)
{
    m_text = text;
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

CDlgLoadingWnd::CDlgLoadingWnd(const QString& text, QWidget* owner)
    : CCommonDlg(nullptr, owner)
{
    EventHandler().SetText(text);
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

void ShowLoading(QWidget* owner, const QString& text)
{
    if (g_loading != nullptr)
        return;
    QPointer<CDlgLoadingWnd> dialog = new CDlgLoadingWnd(text, owner);
    dialog->exec();
    delete dialog.data(); // null when the owner took it down with itself
}

CDlgLoadingWnd* OpenLoading(QWidget* owner, const QString& text)
{
    if (g_loading != nullptr)
        return nullptr;
    auto* dialog = new CDlgLoadingWnd(text, owner);
    // Ended: no longer the open one, at once (another may open before this one is deleted).
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        if (g_loading == dialog)
            g_loading = nullptr;
        dialog->deleteLater();
    });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

void CloseLoading()
{
    if (g_loading != nullptr)
        g_loading->done(2);
}
