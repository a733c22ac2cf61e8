#pragma once
// The help window "Wireless Connection Operation": how to bring the box into its search mode.
// A 320 x 180 modal tool window with a caption bar (title, close button id 2) and one grey text.
// Layout DlgWirelessConnect.ui (translation context "XML_WIRELESSCONNECT"); it needs no logic of its
// own beyond the host's, so its handler is the plain layout handler.

#include "ui/shell/CommonDlg.h"
#include "ui_DlgWirelessConnect.h"

using CDlgWirelessConnectEventHandler = CLayoutEventHandler<Ui::XML_WIRELESSCONNECT>;

class DlgWirelessConnect : public CCommonDlg<CDlgWirelessConnectEventHandler, Ui::XML_WIRELESSCONNECT>
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    // English texts are longer: the window then opens this much higher.
    static constexpr int kEnglishRaise = 20;

    explicit DlgWirelessConnect(QWidget* owner = nullptr);

    // Centres the window over its owner (or the screen), then for English (languageIndex != 0)
    // moves it kEnglishRaise pixels up and sizes it 320 x 180.
    void Place(int languageIndex);

    // Opens the window over the active window and runs it modally.
    static int Show(int languageIndex);
};
