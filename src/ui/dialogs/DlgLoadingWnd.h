#pragma once
// The modal wait window: a small tool window with a spinning "loading" picture and the text
// "txt_wait" ("Connecting,Please wait" unless the opener gives another). At most one is open;
// ShowLoading runs it modally and returns when CloseLoading (or its close button) ends it;
// OpenLoading shows it just as modally but returns at once (the device job runner's way: no nested
// event loop under the caller).
// Layout DlgLoadingWnd.ui (translation context "XML_LOADING"), handler LoadingWindowHandler.

#include "ui/shell/CommonDlg.h"
#include "ui_DlgLoadingWnd.h"

// Shows the opener's text instead of the layout's default one, in every language.
class LoadingWindowHandler : public CLayoutEventHandler<Ui::XML_LOADING>
{
public:
    void OnInitDialog(CommonDlgBase* dialog) override;
    void OnRetranslate() override { ShowText(); }

    // An empty text shows the default one.
    void SetText(const QString& text);
    QString Text() const;

private:
    void ShowText();

    QString m_text;
};

class CDlgLoadingWnd : public CCommonDlg<LoadingWindowHandler, Ui::XML_LOADING>
{
    Q_OBJECT
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 180;
    static constexpr const char* kDefaultText = "Connecting,Please wait";

    // An empty text shows the default one.
    explicit CDlgLoadingWnd(const QString& text, QWidget* owner = nullptr);
    ~CDlgLoadingWnd() override;

    // The open loading window, or null.
    static CDlgLoadingWnd* Current();

    QString Text() const { return EventHandler().Text(); }
};

// Opens the loading window over the owner and runs it until it is closed; does nothing when one is
// open already.
void ShowLoading(QWidget* owner, const QString& text = {});
// Opens the loading window over the owner, application-modal, and returns at once; it deletes
// itself when it ends. Returns the window, or null when one is open already (that one stays).
CDlgLoadingWnd* OpenLoading(QWidget* owner, const QString& text = {});
// Ends the open loading window with result 2; does nothing when none is open.
void CloseLoading();
