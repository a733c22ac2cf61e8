#pragma once
// The help window "Wireless Connection Operation": how to bring the box into its search mode.
// A 320 x 180 modal tool window with a caption bar (title, close button id 2) and one grey text.

#include <QDialog>

class CaptionBar;
class QLabel;

class DlgWirelessConnect : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    // English texts are longer: the window then opens this much higher.
    static constexpr int kEnglishRaise = 20;
    static constexpr const char* kTitle = "Wireless Connection Operation";
    static constexpr const char* kText
        = "The wireless connection requires the computer and the device to be connected to the same wireless "
          "hotspot, and then press and hold the device MODE3 button, it will enter the device search mode, "
          "wait "
          "a few seconds, the computer APP will prompt to detect the device";

    explicit DlgWirelessConnect(QWidget* owner = nullptr);

    // Centres the window over its owner (or the screen), then for English (languageIndex != 0)
    // moves it kEnglishRaise pixels up and sizes it 320 x 180.
    void Place(int languageIndex);

    // Opens the window over the active window and runs it modally.
    static int Show(int languageIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    CaptionBar* m_caption;
    QLabel* m_text;
};
