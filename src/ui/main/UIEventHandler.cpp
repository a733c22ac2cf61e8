#include "ui/main/UIEventHandler.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgDeviceMode.h"
#include "ui/dialogs/DlgPcMode.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/PresetContext.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/WindowServices.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/LinkEvents.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/shell/WindowPlace.h"
#include "ui/widgets/CTipWnd.h"

#include <QCoreApplication>
#include <QScreen>

using vlxui::kMainWindowContext;
using vlxui::Tr;

CUIEventHandler::CUIEventHandler(Parts parts)
    : m_parts(parts)
{ }

QWidget& CUIEventHandler::Window() const
{
    return *m_parts.window.Window();
}

// --- initialisation and close -------------------------------------------------------------------

void CUIEventHandler::OnInitDialog()
{
    m_initialising = true;
    LinkFacade& facade = m_parts.services.facade;
    facade.SetWindowSink(&m_parts.events);
    facade.Sender().Configure(&m_parts.timers);
    FitNarrowScreen();
    SettingsStore& settings = m_parts.shell.Settings();
    m_parts.tabs.Load(settings);
    m_parts.volumes.LayoutFor(Window().width());
    RefreshAll();
    m_parts.window.ApplySkin(static_cast<int>(settings.ReadInt("Config", "colorIndex", 0)));
    // The page the window opens on, polished once under the skin's sheet; the others are built
    // when first shown.
    m_parts.channels.BuildCurrentPage();
    m_initialising = false;
}

void CUIEventHandler::FitNarrowScreen()
{
    // A screen narrower than the window: the window takes the screen's width (and the volume bar
    // its percentage positions).
    QWidget& window = Window();
    QScreen* screen = window.screen();
    if (screen == nullptr)
        return;
    const int screenWidth = screen->availableGeometry().width();
    if (screenWidth >= vlxshell::kMainWindowMinimumWidth && screenWidth < window.width())
        window.resize(screenWidth, window.height());
}

void CUIEventHandler::OnClose()
{
    if (m_closed)
        return;
    m_closed = true;
    VLX_LOG(vlxlog::Info, "closing the main window");
    // Nothing the link says reaches the window any more.
    m_parts.events.Close();
    // A job on the runner's worker is cancelled before anything here takes the link: the network
    // dialog's load from a Wi-Fi module that does not answer holds its turn for a minute, and
    // closing the link would wait behind it. Only the job's own exchange ends; one of the
    // parameter sender's goes on.
    m_parts.services.jobs.Cancel();
    IShellHost& app = m_parts.shell;
    CTipWnd::HideTip();
    if (TrayController* tray = m_parts.window.Tray())
        tray->Remove();
    m_parts.connection.Stop();
    m_parts.tabs.StopTimers();

    SettingsStore& settings = app.Settings();
    m_parts.tabs.Save(settings);
    // The in-memory settings go out with the rest, so nothing the user chose is lost.
    settings.WriteInt("Config", "Lang", app.LanguageIndex());
    settings.WriteInt("Config", "colorIndex", m_parts.skin.SkinIndex());
    vlxui::SaveWindowPlace(Window(), settings);
    settings.Save();

    m_parts.services.facade.CloseLink();
    WirelessLink& wireless = m_parts.services.wireless;
    wireless.StopAnnouncer();
    wireless.Server().StopServer();
    app.ReleaseInstance();
    Window().hide();
    QCoreApplication::quit();
}

// --- refresh -----------------------------------------------------------------------------------

void CUIEventHandler::RefreshAll()
{
    m_parts.connection.RefreshIndicators();
    m_parts.channels.RefreshAll();
}

void CUIEventHandler::Retranslate()
{
    m_parts.connection.Retranslate();
}

// --- the mode buttons and the help link ----------------------------------------------------------

void CUIEventHandler::OnDeviceModeClicked()
{
    if (!m_parts.connection.IsConnected()) {
        vlxui::ShowMessageBox(
            &Window(), Tr(kMainWindowContext, "Device not connected"), vlxui::MsgCaption::None);
        return;
    }
    RunDeviceModeDialog(&Window(), DeviceModeDepsOf(m_parts.services));
}

void CUIEventHandler::OnPcModeClicked()
{
    RunPcModeDialog(&Window(), PcModeDepsOf(m_parts.services));
}

void CUIEventHandler::OnHelpClicked()
{
    RunWirelessConnectDialog(&Window(), WirelessConnectDialogDeps {m_parts.shell.LanguageIndex()});
}
