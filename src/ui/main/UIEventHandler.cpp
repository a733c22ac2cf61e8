#include "ui/main/UIEventHandler.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"
#include "ui/dialogs/DlgDeviceMode.h"
#include "ui/dialogs/DlgPcMode.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainDlg.h"
#include "ui/main/PresetContext.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/shell/LinkEvents.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/CTipWnd.h"

#include <QCoreApplication>
#include <QScreen>

using vlxui::kMainWindowContext;
using vlxui::Tr;

CUIEventHandler::CUIEventHandler(CMainDlg& window)
    : m_window(window)
{ }

// --- initialisation and close -------------------------------------------------------------------

void CUIEventHandler::OnInitDialog()
{
    m_initialising = true;
    if (LinkFacade* facade = m_window.Devices().facade) {
        facade->SetWindowSink(&m_window.Events());
        facade->Sender().Configure(&m_window);
    }
    FitNarrowScreen();
    m_window.Tabs().Load(m_window.Shell().Settings());
    m_window.Volumes().LayoutFor(m_window.width());
    RefreshAll();
    m_window.ApplySkin(static_cast<int>(m_window.Shell().Settings().ReadInt("Config", "colorIndex", 0)));
    m_initialising = false;
}

void CUIEventHandler::FitNarrowScreen()
{
    // A screen narrower than the window: the window takes the screen's width (and the volume bar
    // its percentage positions).
    QScreen* screen = m_window.screen();
    if (screen == nullptr)
        return;
    const int screenWidth = screen->availableGeometry().width();
    if (screenWidth >= vlxshell::kMainWindowMinimumWidth && screenWidth < m_window.width())
        m_window.resize(screenWidth, m_window.height());
}

void CUIEventHandler::OnClose()
{
    if (m_closed)
        return;
    m_closed = true;
    VLX_LOG(vlxlog::Info, "closing the main window");
    // Nothing the link says reaches the window any more.
    m_window.Events().Close();
    IShellHost& app = m_window.Shell();
    CTipWnd::HideTip();
    if (TrayController* tray = m_window.Tray())
        tray->Remove();
    m_window.Connection().Stop();
    m_window.Tabs().StopTimers();

    SettingsStore& settings = app.Settings();
    m_window.Tabs().Save(settings);
    // The in-memory settings go out with the rest, so nothing the user chose is lost.
    settings.WriteInt("Config", "Lang", app.LanguageIndex());
    settings.WriteInt("Config", "colorIndex", m_window.SkinIndex());
    settings.Save();

    const MainDlgDevices& devices = m_window.Devices();
    if (devices.facade != nullptr)
        devices.facade->CloseLink();
    if (devices.wireless != nullptr) {
        devices.wireless->StopAnnouncer();
        devices.wireless->Server().StopServer();
    }
    app.ReleaseInstance();
    m_window.hide();
    QCoreApplication::quit();
}

// --- refresh -----------------------------------------------------------------------------------

void CUIEventHandler::RefreshAll()
{
    m_window.Connection().RefreshIndicators();
    m_window.Channels().RefreshAll();
}

void CUIEventHandler::Retranslate()
{
    m_window.Connection().Retranslate();
}

// --- the mode buttons and the help link ----------------------------------------------------------

void CUIEventHandler::OnDeviceModeClicked()
{
    if (!m_window.Connection().IsConnected()) {
        vlxui::ShowMessageBox(
            &m_window, Tr(kMainWindowContext, "Device not connected"), vlxui::MsgCaption::None);
        return;
    }
    RunDeviceModeDialog(&m_window, DeviceModeDepsOf(m_window));
}

void CUIEventHandler::OnPcModeClicked()
{
    if (m_window.Jobs() == nullptr)
        return; // a window built without a link has nothing to hand the dialog
    RunPcModeDialog(&m_window, PcModeDepsOf(m_window));
}

void CUIEventHandler::OnHelpClicked()
{
    RunWirelessConnectDialog(&m_window, WirelessConnectDialogDeps {m_window.Shell().LanguageIndex()});
}
