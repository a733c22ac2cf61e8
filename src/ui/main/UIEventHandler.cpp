#include "ui/main/UIEventHandler.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/Frame.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "common/NetWork/WirelessWorkThread.h"
#include "model/Log.h"
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/main/MainDlg.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SEdit2.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include <string>

using vlxui::Tr;

namespace {

constexpr const char* kContext = "mainWindow";
constexpr const char* kTabIdProperty = "tabId";

} // namespace

const std::array<VolumeBarRow, 3>& VolumeBarRows()
{
    static const std::array<VolumeBarRow, 3> rows {{
        {2000, 4000, 84, epi_Musicvolume, epi_SysMusicLimterVolume},
        {2001, 4001, 84, epi_Micvolume, epi_SysMicLimterVolume},
        {2002, 4002, 70, epi_Effectvolume, epi_SysEffLimterVolume},
    }};
    return rows;
}

const std::array<PageRow, 7>& PageRows()
{
    static const std::array<PageRow, 7> rows {{
        {"tab_page_music", "Music"},
        {"tab_page_mic", "MIC"},
        {"tab_page_effect", "Effect"},
        {"tab_page_main", "Main output"},
        {"tab_page_center", "Center"},
        {"tab_page_sub", "SUB output"},
        {"tab_page_sur", "SUR output"},
    }};
    return rows;
}

CUIEventHandler::CUIEventHandler(CMainDlg& window)
    : m_window(window)
{
    for (size_t i = 0; i < m_tabNames.size(); ++i)
        m_tabNames[i] = QString::fromUtf8(PageRows()[i].defaultTabName);
}

CUIEventHandler::~CUIEventHandler()
{
    if (m_worker)
        m_worker->Stop();
}

ParamModel& CUIEventHandler::Model() const
{
    return *m_window.m_devices.model;
}

MainWidgets& CUIEventHandler::W() const
{
    return m_window.m_widgets;
}

bool CUIEventHandler::IsConnected() const
{
    const MainDlgDevices& devices = m_window.m_devices;
    return devices.facade != nullptr ? devices.facade->IsLinkOpen() : Model().IsLinkOpen();
}

// --- initialisation and close -------------------------------------------------------------------

void CUIEventHandler::OnInitDialog()
{
    m_initialising = true;
    const MainDlgDevices& devices = m_window.m_devices;
    if (devices.facade != nullptr) {
        devices.facade->SetWindowSink(&m_window);
        devices.facade->Sender().Configure(&m_window);
    }
    W().scanning->hide();
    // A screen narrower than the window: the window takes the screen's width and the volume bar
    // its percentage positions.
    if (QScreen* screen = m_window.screen()) {
        const int screenWidth = screen->availableGeometry().width();
        if (screenWidth >= CMainDlg::kMinimumWidth && screenWidth < m_window.width())
            m_window.resize(screenWidth, m_window.height());
    }
    BuildTabStrip();
    LayoutVolumeBar(m_window.width());
    RefreshAll();
    m_window.ApplySkin(static_cast<int>(m_window.m_app.Settings().ReadInt("Config", "colorIndex", 0)));
    m_initialising = false;
}

void CUIEventHandler::BuildTabStrip()
{
    SettingsStore& settings = m_window.m_app.Settings();
    SChromeTabCtrl* tabs = W().tabs;
    const int selected = static_cast<int>(settings.ReadInt("TabSel", "index", 0));
    std::vector<long> inserted; // positions of the tabs inserted so far
    for (int id = 0; id < kPageCount; ++id) {
        const std::string key = std::to_string(id);
        const long position = settings.ReadInt("TabOrder", key.c_str(), id);
        const std::string name = settings.ReadText("TabName", key.c_str());
        m_tabNames[static_cast<size_t>(id)] = name.empty()
            ? QString::fromUtf8(PageRows()[static_cast<size_t>(id)].defaultTabName)
            : QString::fromStdString(name);
        int at = 0;
        for (long other : inserted) {
            if (other < position)
                ++at;
        }
        inserted.push_back(position);
        SChromeTab* tab = tabs->InsertTab(QString(), at);
        tab->setProperty(kTabIdProperty, id);
        tab->setProperty("id", 0); // tabs carry their page in tabId; no widget id
        if (position == selected)
            m_currentPage = id;
    }
    for (int position = 0; position < tabs->GetTabCount(); ++position)
        SetTabText(position);
    tabs->SetCurSel(selected);
    W().pages->setCurrentIndex(m_currentPage);
}

int CUIEventHandler::TabIdAt(int position) const
{
    SChromeTab* tab = W().tabs->GetTab(position);
    return tab != nullptr ? tab->property(kTabIdProperty).toInt() : -1;
}

void CUIEventHandler::SetTabText(int position)
{
    SChromeTab* tab = W().tabs->GetTab(position);
    const int id = TabIdAt(position);
    if (tab == nullptr || id < 0 || id >= kPageCount)
        return;
    const QByteArray source = m_tabNames[static_cast<size_t>(id)].toUtf8();
    tab->SetText(Tr(kContext, source.constData()));
    tab->setAccessibleName(tab->GetText());
}

void CUIEventHandler::OnClose()
{
    if (m_closed)
        return;
    m_closed = true;
    VLX_LOG(vlxlog::Info, "closing the main window");
    IShellHost& app = m_window.m_app;
    CTipWnd::HideTip();
    CloseLoading(); // a connect in progress is abandoned below
    if (TrayController* tray = m_window.m_tray.get())
        tray->Remove();
    m_window.KillTimer(TIMER_SCANNING);
    m_window.KillTimer(TIMER_HIDE_RENAME);
    m_window.KillTimer(TIMER_FOCUS_BAND);

    SettingsStore& settings = app.Settings();
    SChromeTabCtrl* tabs = W().tabs;
    for (int position = 0; position < tabs->GetTabCount(); ++position) {
        const int id = TabIdAt(position);
        if (id < 0 || id >= kPageCount)
            continue;
        const std::string key = std::to_string(id);
        settings.WriteInt("TabOrder", key.c_str(), position);
        settings.WriteText("TabName", key.c_str(), m_tabNames[static_cast<size_t>(id)].toStdString());
    }
    settings.WriteInt("TabSel", "index", tabs->GetCurSel());
    // The in-memory settings go out with the rest, so nothing the user chose is lost.
    settings.WriteInt("Config", "Lang", app.LanguageIndex());
    settings.WriteInt("Config", "colorIndex", m_window.SkinIndex());
    settings.Save();

    if (m_worker) {
        m_worker->Stop();
        m_worker.reset();
    }
    const MainDlgDevices& devices = m_window.m_devices;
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

// --- messages and timers -----------------------------------------------------------------------

intptr_t CUIEventHandler::OnMessage(uint32_t msg, uintptr_t wParam, intptr_t)
{
    if (m_closed)
        return 0;
    switch (msg) {
    case UM_UI_UPDATE:
        if (wParam == UPDATE_ALL)
            RefreshAll();
        // UPDATE_EQ_CURVE and UPDATE_SPDIF concern the channel pages.
        return 0;
    case UM_RESERVED:
        return 0;
    case UM_WIRELESS_ACCEPTED: {
        StopScanning();
        QPointer<CMainDlg> window(&m_window);
        QTimer::singleShot(m_acceptSettleMs, &m_window, [this, window] {
            if (window.isNull() || m_closed)
                return;
            const MainDlgDevices& devices = m_window.m_devices;
            if (IsConnected()) {
                // The box came back while the link is open: tell it so, without waiting.
                if (devices.wireless != nullptr) {
                    Frame request = MakeLinkRequest(LINK_OPEN);
                    devices.wireless->Server().SendNotReceive(request);
                }
                return;
            }
            StartWirelessConnect();
        });
        return 0;
    }
    case UM_WIRELESS_RESULT: {
        if (m_worker) {
            m_worker->Stop();
            m_worker.reset();
        }
        CloseLoading();
        if (wParam == 0) {
            VLX_LOG(vlxlog::Warn, "wireless connect failed");
            ShowTip("Connect Fail");
            RefreshIndicators();
            return 0;
        }
        VLX_LOG(vlxlog::Info, "wireless connect succeeded");
        ShowTip("Connect Success");
        RefreshAll();
        if (m_window.m_devices.facade != nullptr)
            m_window.m_devices.facade->Sender().StartWirelessSender();
        return 0;
    }
    case UM_LINK_STATE:
        RefreshIndicators();
        return 0;
    case UM_USB_STATE:
        if (W().usb->isChecked() && m_window.m_devices.facade != nullptr
            && m_window.m_devices.facade->CloseLink())
            RefreshIndicators();
        return 0;
    case UM_EQ_DISPLAY:
        return 0; // no curve overlay on this window yet
    case UM_VERSION_MISMATCH:
        vlxui::ShowMessageBox(&m_window,
            Tr(kContext, "Connect Fail,Device version does not match the current software version"),
            vlxui::MsgCaption::Prompt);
        return 0;
    default:
        return 0;
    }
}

void CUIEventHandler::OnTimer(uint32_t id)
{
    m_handling = true;
    switch (id) {
    case TIMER_FOCUS_BAND:
        m_window.KillTimer(id); // the band sliders live on the channel pages
        break;
    case TIMER_HIDE_RENAME:
        m_window.KillTimer(id);
        W().renameEdit->hide();
        break;
    case TIMER_SCANNING: {
        QString text = Tr(kContext, "Scanning Device");
        if (m_scanningCounter > 3)
            m_scanningCounter = 0;
        text += QString(m_scanningCounter, QChar('.'));
        W().scanning->setText(text);
        W().scanning->setAccessibleName(text);
        W().scanning->show();
        ++m_scanningCounter;
        break;
    }
    default:
        m_window.KillTimer(id);
        break;
    }
    m_handling = false;
}

// --- refresh -----------------------------------------------------------------------------------

void CUIEventHandler::RefreshAll()
{
    RefreshIndicators();
    RefreshVolumeBar();
}

void CUIEventHandler::RefreshIndicators()
{
    const bool connected = IsConnected();
    W().connectState->setChecked(connected);
    W().connectState->setAccessibleName(Tr(connected ? "Connected" : "Disconnected"));
    const LinkFacade* facade = m_window.m_devices.facade;
    if (facade == nullptr || facade->Session().Kind() == LinkKind::Usb)
        W().usb->setChecked(connected);
    else
        W().wireless->setChecked(connected);
}

void CUIEventHandler::RefreshVolumeBar()
{
    const auto& rows = VolumeBarRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int value = Model().GetParam(rows[i].param);
        W().volumeSliders[i]->SetValue(value);
        W().volumeTexts[i]->setText(QString::number(value));
    }
}

void CUIEventHandler::OnVolumeSlider(int row, int position)
{
    if (row < 0 || row >= 3)
        return;
    const VolumeBarRow& bar = VolumeBarRows()[static_cast<size_t>(row)];
    NySlider* slider = W().volumeSliders[static_cast<size_t>(row)];
    const int limit = Model().GetParam(bar.limit);
    if (position > limit) {
        position = limit;
        slider->SetValue(position);
    }
    Model().SetParam(bar.param, static_cast<uint16_t>(position));
    W().volumeTexts[static_cast<size_t>(row)]->setText(QString::number(position));
}

void CUIEventHandler::LayoutVolumeBar(int windowWidth)
{
    const auto& groups = W().volumeGroups;
    // Translated captions may need more room than the layout's default width.
    for (QWidget* group : groups) {
        const int wanted = group->layout() != nullptr ? group->layout()->sizeHint().width() : 0;
        if (wanted > group->width())
            group->resize(wanted, group->height());
    }
    const int barWidth = W().volumeBar->width() > 0 ? W().volumeBar->width() : windowWidth;
    auto percent = [barWidth](int p) { return barWidth * p / 100; };
    std::array<int, 4> x {m_volumeX[0], m_volumeX[1], m_volumeX[2], 0};
    if (windowWidth < 1100) {
        x = {percent(2), percent(23), percent(44), percent(64)};
    } else if (windowWidth <= 1200) {
        x[3] = percent(64);
    } else {
        x = {50, 280, 510, 0};
        x[3] = 510 + groups[2]->width() + 100; // 100 pixels after the effect group
    }
    for (size_t i = 0; i < 3; ++i)
        m_volumeX[i] = x[i];
    for (size_t i = 0; i < 4; ++i)
        groups[i]->move(x[i], (W().volumeBar->height() - groups[i]->height()) / 2);
}

void CUIEventHandler::Retranslate()
{
    for (int position = 0; position < W().tabs->GetTabCount(); ++position)
        SetTabText(position);
    RefreshIndicators();
    if (W().scanning->isVisible()) {
        const int dots = m_scanningCounter == 0 ? 3 : m_scanningCounter - 1;
        W().scanning->setText(Tr(kContext, "Scanning Device") + QString(dots, QChar('.')));
        W().scanning->setAccessibleName(W().scanning->text());
    }
    LayoutVolumeBar(m_window.width());
}

// --- connection buttons ------------------------------------------------------------------------

void CUIEventHandler::OnUsbClicked()
{
    const MainDlgDevices& devices = m_window.m_devices;
    LinkFacade* facade = devices.facade;
    if (facade == nullptr)
        return;
    if (W().usb->isChecked()) {
        if (facade->CloseLink())
            RefreshIndicators();
        return;
    }
    if (IsConnected()) {
        // Connected over Wi-Fi: leave that link first.
        if (W().wireless->isChecked()) {
            W().wireless->setChecked(false);
            W().connectState->setChecked(false);
            facade->CloseLink();
        }
        facade->SetLinkKind(LinkKind::Usb);
        if (facade->OpenLink()) {
            // Another box may be on USB: show what it holds, as a first connection does.
            W().usb->setChecked(true);
            if (!facade->ReadAll())
                VLX_LOG(vlxlog::Warn, "USB block read incomplete");
            RefreshAll();
        }
        return;
    }
    StopScanning();
    if (devices.wireless != nullptr)
        devices.wireless->StopAnnouncer();
    facade->SetLinkKind(LinkKind::Usb);
    if (facade->OpenLink()) {
        VLX_LOG(vlxlog::Info, "USB link open");
        W().usb->setChecked(true);
        if (!facade->ReadAll())
            VLX_LOG(vlxlog::Warn, "USB block read incomplete");
        RefreshAll();
    }
}

void CUIEventHandler::OnWirelessClicked()
{
    const MainDlgDevices& devices = m_window.m_devices;
    LinkFacade* facade = devices.facade;
    if (facade == nullptr || devices.wireless == nullptr)
        return;
    if (W().wireless->isChecked()) {
        if (facade->CloseLink())
            RefreshIndicators();
        return;
    }
    if (IsConnected() && W().usb->isChecked()) {
        W().usb->setChecked(false);
        if (facade->CloseLink())
            RefreshIndicators();
    }
    if (devices.wireless->Server().IsDeviceConnected()) {
        StartWirelessConnect();
        return;
    }
    devices.wireless->StartWireless();
    m_scanningCounter = 0;
    ShowScanningText();
    m_window.SetTimer(TIMER_SCANNING, kScanningPeriodMs);
}

void CUIEventHandler::StartWirelessConnect()
{
    const MainDlgDevices& devices = m_window.m_devices;
    if (devices.wireless == nullptr || devices.facade == nullptr)
        return;
    devices.facade->SetLinkKind(LinkKind::Wireless);
    if (!m_worker)
        m_worker = devices.wireless->MakeWorker();
    if (!m_worker->Start(&m_window, WORK_CONNECT)) {
        VLX_LOG(vlxlog::Warn, "wireless connect task did not start");
        return;
    }
    ShowLoading(&m_window, QString());
}

void CUIEventHandler::ShowScanningText()
{
    W().scanning->setText(Tr(kContext, "Scanning Device"));
    W().scanning->setAccessibleName(W().scanning->text());
    W().scanning->show();
}

void CUIEventHandler::StopScanning()
{
    m_window.KillTimer(TIMER_SCANNING);
    W().scanning->hide();
}

void CUIEventHandler::ShowTip(const char* sourceText)
{
    // Above the middle of the "Wireless" button, for one second.
    NyCheckButton* anchor = W().wireless;
    const QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    CTipWnd::ShowTip(at.x(), at.y(), Tr(kContext, sourceText), 1000);
}

void CUIEventHandler::OnDeviceModeClicked()
{
    if (!IsConnected())
        vlxui::ShowMessageBox(&m_window, Tr(kContext, "Device not connected"), vlxui::MsgCaption::None);
    // Connected: the device mode dialog belongs here once it exists.
}

void CUIEventHandler::OnPcModeClicked()
{
    // The PC mode dialog belongs here once it exists.
}

void CUIEventHandler::OnHelpClicked()
{
    DlgWirelessConnect help(&m_window);
    help.Place(m_window.m_app.LanguageIndex());
    help.exec();
}

// --- tabs --------------------------------------------------------------------------------------

void CUIEventHandler::OnChromeTabSelChanged(int, int newPosition)
{
    const int id = TabIdAt(newPosition);
    if (id >= 0 && id < kPageCount)
        SelectPage(id);
}

void CUIEventHandler::SelectPage(int page)
{
    W().pages->setCurrentIndex(page);
    m_currentPage = page;
}

void CUIEventHandler::OnCtrlTab()
{
    SChromeTabCtrl* tabs = W().tabs;
    if (W().pages == nullptr || tabs->GetTabCount() == 0)
        return;
    tabs->SetCurSel((tabs->GetCurSel() + 1) % tabs->GetTabCount());
    m_window.SetTimer(TIMER_FOCUS_BAND, kFocusBandMs);
}

void CUIEventHandler::OnChromeTabDbClick(int position)
{
    SChromeTab* tab = W().tabs->GetTab(position);
    const int id = TabIdAt(position);
    if (tab == nullptr || id < 0 || id >= kPageCount)
        return;
    SEdit2* edit = W().renameEdit;
    m_window.KillTimer(TIMER_HIDE_RENAME);
    m_renamePosition = position;
    const QRect geometry = tab->geometry();
    const QPoint topLeft = W().tabs->mapTo(&m_window, geometry.topLeft());
    edit->setGeometry(topLeft.x() - 2, topLeft.y() + 5, geometry.width(), geometry.height() - 8);
    const QByteArray source = m_tabNames[static_cast<size_t>(id)].toUtf8();
    edit->setText(Tr(kContext, source.constData()));
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CUIEventHandler::OnRenameCommit()
{
    SEdit2* edit = W().renameEdit;
    if (m_renamePosition < 0 || !edit->isVisible())
        return;
    const int position = m_renamePosition;
    m_renamePosition = -1;
    const int id = TabIdAt(position);
    if (id >= 0 && id < kPageCount) {
        const QString text = edit->text();
        m_tabNames[static_cast<size_t>(id)]
            = text.isEmpty() ? QString::fromUtf8(PageRows()[static_cast<size_t>(id)].defaultTabName) : text;
        SetTabText(position);
    }
    m_window.SetTimer(TIMER_HIDE_RENAME, kHideRenameMs);
}
