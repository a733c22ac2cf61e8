#pragma once
// The help window "Detailed Description" of the network dialog: what "Set IP" on (manual) and off
// (automatic search) mean. A 360 x 180 modal tool window owned by the dialog; in English, whose
// texts are longer, it opens 35 pixels higher and 360 x 250.
// Layout DlgExplain.ui (translation context "XML_EXPLAIN"); no logic beyond the host's.

#include "ui/shell/CommonDlg.h"
#include "ui_DlgExplain.h"

using CDlgExplainEventHandler = CLayoutEventHandler<Ui::XML_EXPLAIN>;

class DlgExplain : public CCommonDlg<CDlgExplainEventHandler, Ui::XML_EXPLAIN>
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 180;
    static constexpr int kEnglishHeight = 250;
    static constexpr int kEnglishRaise = 35;

    explicit DlgExplain(QWidget* owner);

    // Centres the window over its owner (or the screen); for English (languageIndex != 0) moves it
    // kEnglishRaise pixels up and sizes it 360 x 250.
    void Place(int languageIndex);
};
