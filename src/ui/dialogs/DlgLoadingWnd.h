#pragma once
// The wait window: a small tool window with a spinning "loading" picture and the text "txt_wait"
// ("Connecting,Please wait" unless the opener gives another). At most one is open.
// ShowLoadingDialog opens it application-modal and returns at once, without a nested event loop
// under the caller (the device job runner's way); CloseLoading (or its close button) ends it, and it
// deletes itself.
// Layout DlgLoadingWnd.ui (translation context "XML_LOADING"), handler LoadingWindowHandler.

#include "ui/shell/CommonDlg.h"

#include <QString>

namespace Ui {
class XML_LOADING;
}

// What the opener gives the window.
struct LoadingDialogDeps
{
    QString text; // empty: the default text, in every language
};

// Shows the opener's text instead of the layout's default one, in every language.
class LoadingWindowHandler final : public CLayoutEventHandler<Ui::XML_LOADING>
{
public:
    explicit LoadingWindowHandler(QString text);
    Q_DISABLE_COPY_MOVE(LoadingWindowHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    void OnRetranslate() override { ShowText(); }

    QString Text() const;

private:
    void ShowText();

    QString m_text;
};

class CDlgLoadingWnd final : public CCommonDlg<LoadingWindowHandler, Ui::XML_LOADING>
{
    Q_OBJECT
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 180;
    static constexpr const char* kDefaultText = "Connecting,Please wait";

    ~CDlgLoadingWnd() override;
    Q_DISABLE_COPY_MOVE(CDlgLoadingWnd)

    // The open loading window, or null.
    static CDlgLoadingWnd* Current();

    QString Text() const { return EventHandler().Text(); }

private:
    friend CDlgLoadingWnd* ShowLoadingDialog(QWidget* owner, const LoadingDialogDeps& deps);
    CDlgLoadingWnd(const LoadingDialogDeps& deps, QWidget* owner);
};

// Opens the loading window over the owner, application-modal, and returns at once; it deletes
// itself when it ends. Returns the window, or null when one is open already (that one stays).
CDlgLoadingWnd* ShowLoadingDialog(QWidget* owner, const LoadingDialogDeps& deps);
// Ends the open loading window with result 2; does nothing when none is open.
void CloseLoading();
