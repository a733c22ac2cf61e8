#pragma once
// The help window "Detailed Description" of the network dialog: what "Set IP" on (manual) and off
// (automatic search) mean. A 360 x 180 modal tool window over its owner; in English, whose texts
// are longer, it opens 35 pixels higher and 360 x 250.
// Layout DlgExplain.ui (translation context "XML_EXPLAIN"); no logic beyond the host's and where the
// window opens.

class QWidget;

namespace explaindlg {
inline constexpr int kWidth = 360;
inline constexpr int kHeight = 180;
inline constexpr int kEnglishHeight = 250;
inline constexpr int kEnglishRaise = 35;
} // namespace explaindlg

struct ExplainDialogDeps
{
    int languageIndex = 0; // 0 Chinese, anything else English
};

// Runs the window modally, centred over its owner (or the screen); for English kEnglishRaise
// pixels higher and 360 x 250. Returns its result (2: closed).
int RunExplainDialog(QWidget* owner, const ExplainDialogDeps& deps);
