#pragma once
// The volume bar's mode group ("modeWnd"): the buttons "Device Mode" (9002) and "PC Mode" (9003),
// the link buttons "USB" (1000) and "Wireless" (1001), the "?" link ("link_description") and the
// connection light ("dev_connect_state"). The link buttons never check themselves: the window
// decides from the link's state and shows it with ShowLinkState.

#include "ui/widgets/NyCheckButton.h"

#include <QWidget>

class QPushButton;

// The connection light: a ring in the body's text colour (the style sheet's colour), filled while
// connected.
class ConnectionLight final : public NyCheckButton
{
public:
    static constexpr QRgb kConnectedFill = 0xff2fbf4a;
    explicit ConnectionLight(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ModeGroup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeGroup)
public:
    explicit ModeGroup(QWidget* parent);

    QPushButton* DeviceModeButton() const { return m_deviceMode; }
    QPushButton* PcModeButton() const { return m_pcMode; }
    NyCheckButton* UsbButton() const { return m_usb; }
    NyCheckButton* WirelessButton() const { return m_wireless; }
    QPushButton* HelpLink() const { return m_help; }
    NyCheckButton* ConnectState() const { return m_connectState; }

    // The light follows `connected`, and so does the button of the link kind in use; the other
    // link button keeps its state.
    void ShowLinkState(bool connected, bool wireless);
    void Retranslate();

private:
    QPushButton* m_deviceMode;
    QPushButton* m_pcMode;
    NyCheckButton* m_usb;
    NyCheckButton* m_wireless;
    QPushButton* m_help;
    NyCheckButton* m_connectState;
};
