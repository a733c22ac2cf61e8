#pragma once
// The About window: program icon, product name and version, in a 360 x 150 tool window. Layout
// AboutDialog.ui (texts in the translation context "XML_ABOUT"), handler AboutDialogHandler.

#include "ui/shell/CommonDlg.h"
#include "ui_AboutDialog.h"

// Fills the icon and the version; the host closes the window (btn_close, id 2).
class AboutDialogHandler : public CLayoutEventHandler<Ui::XML_ABOUT>
{
public:
    void OnInitDialog(CommonDlgBase* dialog) override;

    QString ProductName() const;
};

class AboutDialog : public CCommonDlg<AboutDialogHandler, Ui::XML_ABOUT>
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 150;

    explicit AboutDialog(QWidget* owner = nullptr);

    static QString VersionText(); // "1.2.0", from the project version
    QString ProductName() const { return EventHandler().ProductName(); }
};
