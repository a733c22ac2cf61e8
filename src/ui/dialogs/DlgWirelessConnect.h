#pragma once
// The help window "Wireless Connection Operation": how to bring the box into its search mode.
// A 320 x 180 modal tool window with a caption bar (title, close button id 2) and one grey text.
// Layout DlgWirelessConnect.ui (translation context "XML_WIRELESSCONNECT"); no logic of its own
// beyond the host's and where the window opens.

class QWidget;

namespace wirelesshelp {
inline constexpr int kWidth = 320;
inline constexpr int kHeight = 180;
// English texts are longer: the window then opens this much higher.
inline constexpr int kEnglishRaise = 20;
} // namespace wirelesshelp

struct WirelessConnectDialogDeps
{
    int languageIndex = 0; // 0 Chinese, anything else English
};

// Runs the window modally, centred over its owner (or the screen), for English kEnglishRaise pixels
// higher and 320 x 180. Returns its result (2: closed).
int RunWirelessConnectDialog(QWidget* owner, const WirelessConnectDialogDeps& deps);
