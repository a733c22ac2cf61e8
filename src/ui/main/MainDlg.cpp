#include "ui/main/MainDlg.h"

#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/PageBindings.h"
#include "ui/dialogs/DlgFRFShowSetting.h"
#include "ui/main/AdminCommands.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/DocumentCommands.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MainWindowStyle.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/SnapshotKeeper.h"
#include "ui/main/StatusStrip.h"
#include "ui/main/TabStripController.h"
#include "ui/main/UIEventHandler.h"
#include "ui/main/VenueCommands.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/WindowServices.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/eq/EqTextCommands.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/MainScrollView.h"
#include "ui/main/pages/PageStyle.h"
#include "ui/shell/LinkEvents.h"
#include "ui/shell/ParamWatch.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Theme.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SEdit2.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

constexpr int kScanningMinimumWidth = 150;
// The skin's lower band, which the page scroll bar and the size grip sit on.
constexpr int kBottomBandHeight = 40;
constexpr int kSideMargin = 12;

} // namespace

std::unique_ptr<IMainWindow> CreateMainDlg(IShellHost& shell, WindowServices& services)
{
    return std::make_unique<CMainDlg>(shell, services);
}

CMainDlg::CMainDlg(IShellHost& shell, WindowServices& services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_app(shell)
    , m_services(services)
    , m_queue(*this)
    , m_commands(shell, *this)
    , m_caption(new MainCaptionBar(this))
    , m_menu(new MainMenu(
          shell,
          [this] {
              MainMenuState state;
              if (!m_services.document.IsOpen())
                  state = MainMenuStateOf(m_services.facade);
              else
                  state.document = true;
              state.venueMode = m_services.venue.IsOn();
              return state;
          },
          [this](int command) { OnMenuCommand(command); }, this))
    , m_modes(new ModeGroup(this))
    , m_volumes(new VolumeBar(m_modes, this))
    , m_pages(new QStackedWidget(this))
    , m_scanning(new QLabel(this))
    , m_status(new StatusStrip(this))
    , m_events(new LinkEvents(this))
{
    setObjectName("mainWindow");
    setWindowIcon(QIcon(QString::fromLatin1(vlxshell::kProgramIcon)));
    resize(vlxshell::kMainWindowWidth, vlxshell::kMainWindowHeight);
    setMinimumSize(vlxshell::kMainWindowMinimumWidth, vlxshell::kMainWindowMinimumHeight);

    m_caption->MainMenuButton()->setMenu(m_menu);
    m_scanning->setObjectName("scanningdevice_txt");
    m_scanning->setTextFormat(Qt::PlainText);
    m_scanning->setMinimumWidth(kScanningMinimumWidth);
    m_scanning->hide();
    BuildPages();
    m_tabs = std::make_unique<TabStripController>(*this, *m_pages, *this);
    m_tabs->SetFocusParking(m_modes->UsbButton());
    m_services.jobs.SetLoadingOwner(this);
    m_connection = std::make_unique<ConnectionController>(
        ConnectionController::Parts {*this, *m_modes, *m_scanning, *this, *m_events},
        ConnectionController::Devices {m_services.facade, m_services.wireless, m_services.jobs});
    m_snapshots = std::make_unique<SnapshotKeeper>(m_services.model, m_services.snapshotFolder);
    m_handler = std::make_unique<CUIEventHandler>(CUIEventHandler::Parts {
        *this, m_skin, m_app, m_services, *this, *m_events, *m_connection, *m_tabs, *m_volumes, *m_channels});
    m_admin = new AdminCommands(AdminCommands::Parts {*this, m_app, m_services}, this);
    m_documents = new DocumentCommands(DocumentCommands::Parts {*this, m_services, *m_connection,
                                           [this](const vlxcompare::Settings& settings, const QString& name) {
                                               m_admin->CompareWithBox(settings, name);
                                           }},
        this);
    m_venue = new VenueCommands(VenueCommands::Parts {*this, m_services, *m_connection}, this);
    m_eqText = new EqTextCommands(EqTextCommands::Parts {*this, m_eq->Graph(), m_services.model,
                                      m_services.editor, [this] { return m_eq->CurrentPage(); }},
        this);

    LayOut();
    ConnectEvents();
    InstallKeyboardRules();
    Retranslate();
}

CMainDlg::~CMainDlg()
{
    // The services outlive the window: nothing of it may stay plugged into them.
    m_services.jobs.Cancel(); // a dialog's job on a worker; its dialog goes with the window
    m_queue.Close();
    m_events->Close();
    // The EQ part works on the pages' widgets: it goes first, and the pages stop calling it.
    m_channels->SetEqHooks(nullptr);
    m_eq.reset();
    LinkFacade& facade = m_services.facade;
    if (facade.WindowSink() == m_events)
        facade.SetWindowSink(nullptr);
    if (facade.Sender().Throttle().window == this)
        facade.Sender().Configure(nullptr);
    // The commands that plug into the connection go before it (the document unplugs its gate; the
    // venue's Rooms window ends its reads and runs).
    delete m_venue;
    m_venue = nullptr;
    delete m_documents;
    m_documents = nullptr;
    m_connection.reset(); // cancels a connect in progress; says nothing to the handler any more
    m_handler.reset();
    for (auto& [id, timer] : m_timers)
        timer->stop();
    m_timerCallbacks.clear();
}

void CMainDlg::BuildPages()
{
    m_pages->setObjectName("vlx_tab");
    m_pages->setProperty("id", 999);
    m_pages->setContentsMargins(kSideMargin, 0, kSideMargin, 4);
    m_channels = new ChannelPages(ChannelPages::Parts {*this, *m_pages, *m_volumes}, m_services.model,
        m_services.editor, [this] { return m_handler && m_handler->IsInitialising(); });
    BuildEq();
}

void CMainDlg::BuildEq()
{
    // The pages' EQ areas come with the pages, each when its page is built.
    const EqCoordinator::Places places {*m_channels->EqCurveArea(), {}};
    m_eq = std::make_unique<EqCoordinator>(places, m_services.model, m_services.editor, m_services.settings);
    m_eq->SetPageBuilder([this](int page) { m_channels->BuildPage(page); });
    m_channels->SetEqHooks(m_eq.get());
    connect(m_channels, &ChannelPages::frfSettingClicked, this, [this] { OpenCurveShowSetting(); });
}

void CMainDlg::OpenCurveShowSetting()
{
    RunFRFShowSettingDialog(this, FRFShowSettingDialogDeps {m_app.Settings(), *m_events});
}

QWidget* CMainDlg::BottomBand()
{
    auto* band = new QWidget(this);
    band->setObjectName("bottom_band");
    band->setFixedHeight(kBottomBandHeight);
    // The pages' scroll bar above the status strip, the size grip in the corner.
    auto* layout = new QGridLayout(band);
    layout->setContentsMargins(kSideMargin, 2, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_channels->MainScroll(), 0, 0, Qt::AlignVCenter);
    layout->addWidget(m_status, 1, 0);
    auto* grip = new QSizeGrip(band);
    grip->setAccessibleName(Tr("Restore"));
    layout->addWidget(grip, 1, 1, Qt::AlignBottom | Qt::AlignRight);
    return band;
}

void CMainDlg::LayOut()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_volumes);
    auto* strip = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(12, 4, 12, 0);
    stripLayout->addWidget(m_tabs->Strip(), 1);
    stripLayout->addWidget(m_scanning);
    layout->addWidget(strip);
    // The graph first and large: of the height beyond what the pages need, it takes three fifths
    // and the pages' band rows the rest.
    layout->addWidget(m_channels->EqRow(), 3);
    layout->addWidget(m_pages, 2);
    layout->addWidget(BottomBand());
}

void CMainDlg::ConnectEvents()
{
    CUIEventHandler* handler = m_handler.get();
    ConnectionController* connection = m_connection.get();
    connect(
        m_modes->UsbButton(), &QAbstractButton::clicked, this, [connection] { connection->OnUsbClicked(); });
    connect(m_modes->WirelessButton(), &QAbstractButton::clicked, this,
        [connection] { connection->OnWirelessClicked(); });
    connect(connection, &ConnectionController::blockReadIn, this, [handler] { handler->RefreshAll(); });
    connect(m_venue, &VenueCommands::roomRead, this, [handler] { handler->RefreshAll(); });
    connect(connection, &ConnectionController::boxSettingsRead, this, [this](LinkKind kind) {
        // A venue's room is known by its box's address, as the Rooms window's snapshots know it.
        const std::string room = m_venue->ChosenRoom();
        m_snapshots->Keep(kind, room.empty() ? m_services.wireless.Server().BoxAddress() : room);
    });
    connect(
        connection, &ConnectionController::indicatorsRefreshed, m_channels, &ChannelPages::ShowSpdifState);
    connect(m_events, &LinkEvents::blockChanged, this, [this, handler](LinkEvents::BlockUpdate what) {
        if (what == LinkEvents::BlockUpdate::All)
            handler->RefreshAll();
        else if (what == LinkEvents::BlockUpdate::Spdif)
            m_channels->ShowSpdifState();
        else if (what == LinkEvents::BlockUpdate::EqCurve)
            m_eq->OnEqCurveUpdate();
    });
    connect(m_events, &LinkEvents::eqDisplayChanged, this, [this] { m_eq->ReloadCurveShowSetting(); });
    ConnectStatusStrip();
    connect(&m_services.document, &OfflineDocument::stateChanged, this, [this] { ShowDocumentState(); });
    connect(m_tabs.get(), &TabStripController::firstBandFocusDue, this, [this] { m_eq->FocusFirstBand(); });
    connect(m_modes->DeviceModeButton(), &QPushButton::clicked, this,
        [handler] { handler->OnDeviceModeClicked(); });
    connect(m_modes->PcModeButton(), &QPushButton::clicked, this, [handler] { handler->OnPcModeClicked(); });
    connect(m_modes->HelpLink(), &QPushButton::clicked, this, [handler] { handler->OnHelpClicked(); });
    connect(m_caption, &MainCaptionBar::closeClicked, this, [this] { CloseHandler(); });
    m_services.history.AttachButtons(m_caption->UndoButton(), m_caption->RedoButton());
    // A drag, a held key or a wheel burst on a bound slider is one step of the history: the
    // volume bar's now, a page's when the page is built.
    TrackSliders(*this);
    connect(m_channels, &ChannelPages::pageBuilt, this,
        [this](int, QWidget* content) { TrackSliders(*content); });
    // So is a drag on the EQ graph (a band, a filter, a Q marker) or on a band row's widgets.
    connect(m_eq.get(), &EqCoordinator::gestureBegin, &m_services.history,
        [this] { m_services.history.BeginGesture(); });
    connect(m_eq.get(), &EqCoordinator::gestureEnd, &m_services.history,
        [this] { m_services.history.EndGesture(); });
}

void CMainDlg::TrackSliders(const QWidget& root)
{
    for (NySlider* slider : root.findChildren<NySlider*>()) {
        const int id = slider->property("id").toInt();
        if (FindBinding(id) != nullptr)
            m_services.history.Track(slider, id);
    }
}

void CMainDlg::ConnectStatusStrip()
{
    // The link's news, a read-in, the end of a device job (a recall, the mode names, the user mode
    // or key lock on Wi-Fi) and the model's scene, user-mode and key-lock rows.
    connect(m_events, &LinkEvents::linkStateChanged, this, [this] { RefreshStatus(); });
    connect(m_events, &LinkEvents::usbStateClosed, this, [this] { RefreshStatus(); });
    connect(m_events, &LinkEvents::wirelessAccepted, this, [this] { RefreshStatus(); });
    connect(m_events, &LinkEvents::blockChanged, this, [this] { RefreshStatus(); });
    connect(m_connection.get(), &ConnectionController::blockReadIn, this, [this] { RefreshStatus(); });
    connect(
        m_connection.get(), &ConnectionController::indicatorsRefreshed, this, [this] { RefreshStatus(); });
    connect(&m_services.jobs, &DeviceJobRunner::jobEnded, this, [this] { RefreshStatus(); });
    auto* watch = new ParamWatch(
        m_services.model, {epi_MainWorkMode, epi_SysControl_Mode, epi_SysAutoKeyLockMode}, this);
    connect(watch, &ParamWatch::changed, this, [this] { RefreshStatus(); });
    // Venue mode: the link field names the room the window tunes and opens the Rooms window.
    connect(m_venue, &VenueCommands::roomChanged, this, [this] { ShowDocumentState(); });
    connect(m_venue, &VenueCommands::roomRead, this, [this] { RefreshStatus(); });
    connect(m_venue, &VenueCommands::venueModeChanged, this, [this] { ShowDocumentState(); });
    connect(m_status, &StatusStrip::roomsRequested, m_venue, [this] { m_venue->OpenRooms(); });
    RefreshStatus();
}

void CMainDlg::RefreshStatus()
{
    if (ParamWatchHold::IsHeld(m_services.model))
        return; // a job on a worker is writing the model: its end refreshes the strip
    StatusFacts facts
        = StatusFactsOf(m_services.facade, m_services.model, m_services.wireless.Server().BoxAddress());
    facts.document = m_services.document.CaptionText().toStdString();
    facts.venue = m_services.venue.IsOn();
    if (m_venue != nullptr) {
        facts.room = m_venue->RoomCaption().toStdString();
        facts.roomOnline = m_venue->RoomOnline();
    }
    m_status->Show(facts);
}

void CMainDlg::ShowDocumentState()
{
    const QString document = m_services.document.CaptionText();
    const QString title = Tr(kMainWindowContext, "Velvox");
    setWindowTitle(document.isEmpty() ? title : document + QStringLiteral(" – ") + title);
    // A venue's room the window tunes stands in the subtitle's place too.
    m_caption->ShowDocument(document.isEmpty() && m_venue != nullptr ? m_venue->RoomCaption() : document);
    m_connection->RefreshIndicators();
    RefreshStatus();
}

void CMainDlg::InstallKeyboardRules()
{
    // Shortcuts of this window only. A text edit takes the arrows for its cursor: it accepts their
    // shortcut override, so the shortcuts below do not fire while it has the focus.
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    nextTab->setObjectName("shortcut_next_tab");
    connect(nextTab, &QShortcut::activated, this, [this] { m_tabs->SelectNextTab(); });
    for (const bool forward : {false, true}) {
        auto* arrow = new QShortcut(QKeySequence(forward ? Qt::Key_Right : Qt::Key_Left), this);
        arrow->setObjectName(forward ? "shortcut_focus_next" : "shortcut_focus_previous");
        connect(arrow, &QShortcut::activated, this, [this, forward] { focusNextPrevChild(forward); });
    }
    m_services.history.InstallShortcuts(this);
}

void CMainDlg::keyPressEvent(QKeyEvent* event)
{
    // An edit lets Enter through to its window after handling it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && qobject_cast<QLineEdit*>(focusWidget()) != nullptr && focusWidget() != m_tabs->RenameEditor()) {
        CommitEditByFocus(focusWidget());
        return;
    }
    QWidget::keyPressEvent(event);
}

void CMainDlg::CommitEditByFocus(QWidget* edit)
{
    m_modes->UsbButton()->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::OtherFocusReason);
}

void CMainDlg::OnMenuCommand(int command)
{
    if (!m_commands.Execute(command) && !m_eqText->Execute(command) && !m_documents->Execute(command)
        && !m_venue->Execute(command))
        m_admin->Execute(command);
}

void CMainDlg::InitDialog()
{
    m_tray = std::make_unique<TrayController>(
        this, [this] { return m_app.IsAutostartOn(); }, [this](int command) { m_commands.Execute(command); });
    m_tray->Create();
    m_handler->OnInitDialog();
}

void CMainDlg::Retranslate()
{
    const QString title = Tr(kMainWindowContext, "Velvox");
    setAccessibleName(title);
    m_caption->Retranslate();
    ShowDocumentState();
    m_services.history.Retranslate();
    m_menu->Retranslate();
    m_volumes->Retranslate();
    m_channels->Retranslate();
    m_eq->Retranslate();
    m_modes->Retranslate();
    m_status->Retranslate();
    m_tabs->Retranslate();
    for (int page = 0; page < kPageCount; ++page)
        m_pages->widget(page)->setAccessibleName(Tr(kMainWindowContext, PageAt(page).defaultTabName));
    m_handler->Retranslate();
}

void CMainDlg::ApplySkin(int skinIndex)
{
    m_skin.SetSkin(skinIndex);
    vlxtheme::ApplyTheme(skinIndex); // the dialogs, message boxes and menus take the skin's row
    // One sheet for the whole window, the pages built later included (they are polished under
    // it). A new sheet polishes every widget again: it is set only when the skin's differs.
    const QString sheet = MainWindowStyleSheet(m_skin.Row().text) + PageStyleSheet(m_skin.Row().text);
    if (sheet != styleSheet()) {
        setStyleSheet(sheet);
        if (m_channels != nullptr)
            m_channels->FollowPageHeights();
    }
    update();
}

void CMainDlg::CloseHandler()
{
    if (!m_handler->IsClosed() && !m_documents->MayQuit())
        return; // the user keeps the offline document's unsaved changes open
    m_handler->OnClose();
}

void CMainDlg::SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> onExpiry)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, id, periodMs, onExpiry] { SetTimer(id, periodMs, onExpiry); }, Qt::QueuedConnection);
        return;
    }
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("timer%1").arg(id));
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    m_timerCallbacks[id] = std::move(onExpiry);
    timer->start(static_cast<int>(periodMs));
}

void CMainDlg::KillTimer(uint32_t id)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, id] { KillTimer(id); }, Qt::QueuedConnection);
        return;
    }
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second->stop();
}

bool CMainDlg::IsTimerActive(uint32_t id) const
{
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

void CMainDlg::OnTimer(uint32_t id)
{
    auto callback = m_timerCallbacks.find(id);
    if (callback == m_timerCallbacks.end() || !callback->second) {
        KillTimer(id); // nobody listens to it
        return;
    }
    const std::function<void()> onExpiry = callback->second; // it may set or kill the timer
    onExpiry();
}

void CMainDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_skin.Paint(painter, rect());
}

void CMainDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    CloseHandler();
}

void CMainDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    else if (event->type() == QEvent::WindowStateChange)
        m_caption->ShowWindowState(isMaximized());
    QWidget::changeEvent(event);
}

intptr_t CMainDlg::Queue::OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // The shell's messages; the link's come through LinkEvents.
    if (msg == vlxshell::kTrayNotifyMessage) {
        if (m_window.m_tray)
            m_window.m_tray->OnTrayNotify(lParam);
        return 0;
    }
    return QtWindowMessageQueue::OnWindowMessage(msg, wParam, lParam);
}
