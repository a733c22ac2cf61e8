#include "ui/main/MainDlg.h"

#include "common/HidDevice/DeviceManager.h"
#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "ui/main/UIEventHandler.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SEdit2.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using vlxui::Tr;

namespace {

constexpr const char* kContext = "mainWindow";
constexpr const char* kLogo = ":/velvox/icons/velvox.svg";
constexpr int kCaptionHeight = 56;
constexpr int kVolumeBarHeight = 64;
constexpr int kVolumeGroupWidth = 205;
constexpr int kModeGroupWidth = 360;

const char* const kVolumeGroupNames[4] = {"musicWnd", "micWnd", "effWnd", "modeWnd"};
const char* const kVolumeCaptions[3] = {"Music:", "MIC:", "Effect:"};

QToolButton* CaptionButton(QWidget* parent, const char* name, const QString& glyph)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(40, 32);
    button->setStyleSheet("QToolButton { color: white; font-size: 16px; border: none; }"
                          "QToolButton:hover { background: rgba(255,255,255,50); }"
                          "QToolButton::menu-indicator { image: none; }");
    return button;
}

const char* kModeButtonStyle = "QPushButton { color: #1f3550; background: rgba(255,255,255,150);"
                               " border: 1px solid #7d93ad; border-radius: 4px; padding: 4px 8px; }"
                               "QPushButton:hover { background: white; }"
                               "QPushButton:focus { border-color: #1f3550; }";
// Texts on the light part of the skin.
const char* kBarTextStyle = "color: #1f3550;";

} // namespace

std::unique_ptr<IMainWindow> CreateMainDlg(IShellHost& shell, MainDlgDevices devices)
{
    return std::make_unique<CMainDlg>(shell, devices);
}

CMainDlg::CMainDlg(IShellHost& shell, MainDlgDevices devices)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_app(shell)
    , m_devices(devices)
    , m_queue(*this)
    , m_commands(shell, *this)
{
    setObjectName("mainWindow");
    setWindowIcon(QIcon(kLogo));
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildCaption();
    BuildVolumeBar();
    BuildTabsAndPages();
    BuildMainMenu();

    layout->addWidget(m_widgets.captionBar);
    layout->addWidget(m_widgets.volumeBar);
    auto* strip = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(12, 4, 12, 0);
    stripLayout->addWidget(m_widgets.tabs, 1);
    stripLayout->addWidget(m_widgets.scanning);
    layout->addWidget(strip);
    layout->addWidget(m_widgets.pages, 1);
    auto* grip = new QSizeGrip(this);
    grip->setAccessibleName(Tr("Restore"));
    layout->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);

    m_handler = std::make_unique<CUIEventHandler>(*this);

    // Widget events go to the handler.
    for (int row = 0; row < 3; ++row) {
        connect(m_widgets.volumeSliders[static_cast<size_t>(row)], &NySlider::EventSliderPos, this,
            [this, row](int value) { m_handler->OnVolumeSlider(row, value); });
    }
    connect(m_widgets.usb, &QAbstractButton::clicked, this, [this] { m_handler->OnUsbClicked(); });
    connect(m_widgets.wireless, &QAbstractButton::clicked, this, [this] { m_handler->OnWirelessClicked(); });
    connect(m_widgets.deviceMode, &QPushButton::clicked, this, [this] { m_handler->OnDeviceModeClicked(); });
    connect(m_widgets.pcMode, &QPushButton::clicked, this, [this] { m_handler->OnPcModeClicked(); });
    connect(m_widgets.help, &QPushButton::clicked, this, [this] { m_handler->OnHelpClicked(); });
    connect(m_widgets.close, &QToolButton::clicked, this, [this] { CloseHandler(); });
    connect(m_widgets.minimise, &QToolButton::clicked, this, [this] { showMinimized(); });
    connect(m_widgets.maximise, &QToolButton::clicked, this, [this] { showMaximized(); });
    connect(m_widgets.restore, &QToolButton::clicked, this, [this] { showNormal(); });
    connect(m_widgets.tabs, &SChromeTabCtrl::EventChromeTabSelChanged, this,
        [this](int oldPosition, int newPosition) {
            m_handler->OnChromeTabSelChanged(oldPosition, newPosition);
        });
    connect(m_widgets.tabs, &SChromeTabCtrl::EventChromeTabDbClick, this,
        [this](int, int position) { m_handler->OnChromeTabDbClick(position); });

    Retranslate();
    qApp->installEventFilter(this);
}

CMainDlg::~CMainDlg()
{
    qApp->removeEventFilter(this);
    m_queue.Close();
    if (m_devices.facade != nullptr && m_devices.facade->WindowSink() == this)
        m_devices.facade->SetWindowSink(nullptr);
    if (m_devices.facade != nullptr && m_devices.facade->Sender().Throttle().window == this)
        m_devices.facade->Sender().Configure(nullptr);
    m_handler.reset();
    for (auto& [id, timer] : m_timers)
        timer->stop();
}

void CMainDlg::BuildCaption()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("caption");
    bar->setFixedHeight(kCaptionHeight);
    bar->installEventFilter(this);
    m_widgets.captionBar = bar;

    m_widgets.logo = new QLabel(bar);
    m_widgets.logo->setObjectName("img_logo");
    m_widgets.logo->setPixmap(QIcon(kLogo).pixmap(32, 32));
    m_widgets.captionTitle = new QLabel(bar);
    m_widgets.captionTitle->setObjectName("txt_title");
    m_widgets.captionTitle->setTextFormat(Qt::PlainText);
    m_widgets.captionTitle->setStyleSheet("color: white; font-size: 16px; font-weight: bold;");
    m_widgets.captionSub = new QLabel(bar);
    m_widgets.captionSub->setObjectName("txt_subtitle");
    m_widgets.captionSub->setTextFormat(Qt::PlainText);
    m_widgets.captionSub->setStyleSheet("color: rgba(255,255,255,190); font-size: 13px;");

    m_widgets.mainMenu = CaptionButton(bar, "btn_mainmenu", QString::fromUtf8("\u2630"));
    m_widgets.mainMenu->setProperty("id", 6000);
    m_widgets.mainMenu->setPopupMode(QToolButton::InstantPopup);
    m_widgets.minimise = CaptionButton(bar, "btn_min", QString::fromUtf8("\u2013"));
    m_widgets.maximise = CaptionButton(bar, "btn_max", QString::fromUtf8("\u25a1"));
    m_widgets.restore = CaptionButton(bar, "btn_restore", QString::fromUtf8("\u2752"));
    m_widgets.close = CaptionButton(bar, "btn_close", QString::fromUtf8("\u2715"));
    m_widgets.restore->hide();

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 0, 6, 0);
    layout->setSpacing(8);
    layout->addWidget(m_widgets.logo);
    layout->addWidget(m_widgets.captionTitle);
    layout->addSpacing(12);
    layout->addWidget(m_widgets.captionSub);
    layout->addStretch(1);
    layout->setSpacing(2);
    for (QToolButton* button :
        {m_widgets.mainMenu, m_widgets.minimise, m_widgets.maximise, m_widgets.restore, m_widgets.close})
        layout->addWidget(button);
}

void CMainDlg::BuildVolumeBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("main_volume");
    bar->setFixedHeight(kVolumeBarHeight);
    bar->installEventFilter(this);
    m_widgets.volumeBar = bar;

    const auto& rows = VolumeBarRows();
    for (size_t i = 0; i < 4; ++i) {
        auto* group = new QWidget(bar);
        group->setObjectName(kVolumeGroupNames[i]);
        group->resize(i < 3 ? kVolumeGroupWidth : kModeGroupWidth, kVolumeBarHeight);
        m_widgets.volumeGroups[i] = group;
        auto* layout = new QHBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        if (i == 3)
            continue;
        auto* caption = new QLabel(group);
        caption->setTextFormat(Qt::PlainText);
        caption->setStyleSheet(kBarTextStyle);
        auto* slider = new NySlider(group);
        slider->setProperty("id", rows[i].sliderId);
        slider->setObjectName(QStringLiteral("slider_%1").arg(rows[i].sliderId));
        slider->SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_slider_pos_png"),
            QStringLiteral("skin_slider_thumb_png"));
        slider->SetRange(0, rows[i].maximum);
        slider->setFixedWidth(110);
        auto* text = new QLabel(group);
        text->setProperty("id", rows[i].textId);
        text->setObjectName(QStringLiteral("txt_%1").arg(rows[i].textId));
        text->setTextFormat(Qt::PlainText);
        text->setFixedWidth(26);
        text->setStyleSheet(kBarTextStyle);
        layout->addWidget(caption);
        layout->addWidget(slider);
        layout->addWidget(text);
        layout->addStretch(1);
        m_widgets.volumeCaptions[i] = caption;
        m_widgets.volumeSliders[i] = slider;
        m_widgets.volumeTexts[i] = text;
    }

    QWidget* mode = m_widgets.volumeGroups[3];
    auto* layout = static_cast<QHBoxLayout*>(mode->layout());
    m_widgets.deviceMode = new QPushButton(mode);
    m_widgets.deviceMode->setProperty("id", 9002);
    m_widgets.deviceMode->setObjectName("btn_devicemode");
    m_widgets.pcMode = new QPushButton(mode);
    m_widgets.pcMode->setProperty("id", 9003);
    m_widgets.pcMode->setObjectName("btn_pcmode");
    for (QPushButton* button : {m_widgets.deviceMode, m_widgets.pcMode})
        button->setStyleSheet(kModeButtonStyle);
    m_widgets.usb = new NyCheckButton(mode);
    m_widgets.usb->setProperty("id", 1000);
    m_widgets.usb->setObjectName("btn_usb");
    m_widgets.usb->SetCaption(QStringLiteral("USB"));
    m_widgets.wireless = new NyCheckButton(mode);
    m_widgets.wireless->setProperty("id", 1001);
    m_widgets.wireless->setObjectName("btn_wireless");
    m_widgets.wireless->SetCaption(QStringLiteral("Wireless"));
    for (NyCheckButton* button : {m_widgets.usb, m_widgets.wireless}) {
        button->SetTranslationContext(QByteArray()); // their texts are shared ones
        button->SetAutoCheck(false);
        button->setMinimumWidth(64);
        button->SetTextColors(QColor(0xdf, 0xe6, 0xee), QColor(255, 255, 255));
        button->SetMultiColor(true);
    }
    m_widgets.help = new QPushButton(QStringLiteral("?"), mode);
    m_widgets.help->setObjectName("link_description");
    m_widgets.help->setFlat(true);
    m_widgets.help->setCursor(Qt::PointingHandCursor);
    m_widgets.help->setFixedWidth(22);
    m_widgets.help->setStyleSheet(
        "QPushButton { color: #1565c0; font-weight: bold; text-decoration: underline;"
        " border: none; }"
        "QPushButton:focus { color: #0d3c78; }");
    m_widgets.connectState = new NyCheckButton(mode);
    m_widgets.connectState->setObjectName("dev_connect_state");
    m_widgets.connectState->SetAutoCheck(false);
    m_widgets.connectState->setFixedSize(18, 18);
    m_widgets.connectState->setFocusPolicy(Qt::NoFocus);
    m_widgets.connectState->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_widgets.connectState->SetTranslationContext(QByteArray());
    m_widgets.connectState->SetMultiTip(true);
    m_widgets.connectState->SetTips(QStringLiteral("Disconnected"), QStringLiteral("Connected"));
    layout->addWidget(m_widgets.deviceMode);
    layout->addWidget(m_widgets.pcMode);
    layout->addSpacing(6);
    layout->addWidget(m_widgets.usb);
    layout->addWidget(m_widgets.wireless);
    layout->addWidget(m_widgets.help);
    layout->addWidget(m_widgets.connectState);
    layout->addStretch(1);
}

void CMainDlg::BuildTabsAndPages()
{
    m_widgets.tabs = new SChromeTabCtrl(this);
    m_widgets.tabs->setObjectName("vlx_chromeTab");
    m_widgets.tabs->setProperty("id", 997);
    m_widgets.tabs->SetTabDesiredSize(130);
    m_widgets.tabs->setFixedHeight(34);

    m_widgets.scanning = new QLabel(this);
    m_widgets.scanning->setObjectName("scanningdevice_txt");
    m_widgets.scanning->setTextFormat(Qt::PlainText);
    m_widgets.scanning->setStyleSheet("color: #b35900; font-weight: bold;");
    m_widgets.scanning->setMinimumWidth(150);
    m_widgets.scanning->hide();

    m_widgets.renameEdit = new SEdit2(this);
    m_widgets.renameEdit->setProperty("id", 4003);
    m_widgets.renameEdit->setObjectName("edit_tabname");
    m_widgets.renameEdit->hide();
    m_widgets.renameEdit->installEventFilter(this);

    m_widgets.pages = new QStackedWidget(this);
    m_widgets.pages->setObjectName("vlx_tab");
    m_widgets.pages->setProperty("id", 999);
    m_widgets.pages->setContentsMargins(12, 0, 12, 8);
    const auto& pages = PageRows();
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* page = new QWidget(m_widgets.pages);
        page->setObjectName(pages[i].pageName);
        m_widgets.pages->addWidget(page);
        m_widgets.pageWidgets[i] = page;
    }
}

void CMainDlg::BuildMainMenu()
{
    m_mainMenu = new QMenu(this);
    m_mainMenu->setObjectName("main_menu");
    m_widgets.mainMenu->setMenu(m_mainMenu);
    auto add = [this](QMenu* menu, int command, QActionGroup* group, const char* name) {
        QAction* action = menu->addAction(QString());
        action->setData(command);
        action->setCheckable(group != nullptr);
        action->setObjectName(name);
        if (group != nullptr)
            group->addAction(action);
        connect(action, &QAction::triggered, this, [this, command] { m_commands.Execute(command); });
        return action;
    };
    QMenu* language = m_mainMenu->addMenu(QString());
    language->setObjectName("menu_language");
    auto* languages = new QActionGroup(this);
    add(language, vlxshell::CmdLanguageChinese, languages, "menu_chinese");
    add(language, vlxshell::CmdLanguageEnglish, languages, "menu_english");
    m_mainMenu->addSeparator();
    QMenu* skins = m_mainMenu->addMenu(QString());
    skins->setObjectName("menu_skin");
    auto* skinGroup = new QActionGroup(this);
    for (const SkinRow& row : SkinTable())
        add(skins, vlxshell::CmdSkinFirst + row.index, skinGroup, "menu_skin_item");
    add(m_mainMenu, vlxshell::CmdAbout, nullptr, "menu_about");

    // Built each time: the checks follow the language and the stored skin.
    connect(m_mainMenu, &QMenu::aboutToShow, this, [this, language, skins] {
        const int languageCommand = vlxshell::CmdLanguageChinese + (m_app.LanguageIndex() != 0 ? 1 : 0);
        for (QAction* action : language->actions())
            action->setChecked(action->data().toInt() == languageCommand);
        const int skin = static_cast<int>(m_app.Settings().ReadInt("Config", "colorIndex", 0));
        for (QAction* action : skins->actions())
            action->setChecked(action->data().toInt() == vlxshell::CmdSkinFirst + skin);
    });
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
    const QString title = Tr(kContext, "Velvox");
    setWindowTitle(title);
    setAccessibleName(title);
    m_widgets.logo->setAccessibleName(title);
    m_widgets.captionTitle->setText(Tr(kContext, "Audio processor"));
    m_widgets.captionSub->setText(Tr(kContext, "System Setting"));
    const std::pair<QToolButton*, const char*> captionButtons[]
        = {{m_widgets.mainMenu, "Main Menu"}, {m_widgets.minimise, "Minimize"},
            {m_widgets.maximise, "Maximize"}, {m_widgets.restore, "Restore"}, {m_widgets.close, "Close"}};
    for (const auto& [button, text] : captionButtons) {
        button->setAccessibleName(Tr(kContext, text));
        button->setToolTip(button->accessibleName());
    }
    for (size_t i = 0; i < 3; ++i) {
        m_widgets.volumeCaptions[i]->setText(Tr(kContext, kVolumeCaptions[i]));
        QString name = m_widgets.volumeCaptions[i]->text();
        name.remove(QChar(':')).remove(QChar(0xff1a));
        m_widgets.volumeSliders[i]->setAccessibleName(name.trimmed());
        m_widgets.volumeTexts[i]->setAccessibleName(name.trimmed());
    }
    m_widgets.deviceMode->setText(Tr(kContext, "Device Mode"));
    m_widgets.pcMode->setText(Tr(kContext, "PC Mode"));
    m_widgets.deviceMode->setAccessibleName(m_widgets.deviceMode->text());
    m_widgets.pcMode->setAccessibleName(m_widgets.pcMode->text());
    // At once, not when the widgets' own language-change events arrive.
    m_widgets.usb->SetCaption(QStringLiteral("USB"));
    m_widgets.wireless->SetCaption(QStringLiteral("Wireless"));
    m_widgets.usb->setAccessibleName(Tr(kContext, "USB"));
    m_widgets.wireless->setAccessibleName(Tr(kContext, "Wireless"));
    m_widgets.help->setAccessibleName(Tr(kContext, "Wireless Connection Operation"));
    m_widgets.help->setToolTip(m_widgets.help->accessibleName());
    m_widgets.renameEdit->setAccessibleName(Tr(kContext, "Modify Name"));
    m_widgets.tabs->setAccessibleName(Tr(kContext, "Channel pages"));
    m_mainMenu->setTitle(m_widgets.mainMenu->accessibleName());
    for (QAction* action : m_mainMenu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (sub->objectName() == QLatin1String("menu_language")) {
                sub->setTitle(Tr("main_menu", "Language"));
                for (QAction* item : sub->actions()) {
                    item->setText(item->data().toInt() == vlxshell::CmdLanguageEnglish
                            ? Tr("main_menu", "English")
                            : Tr("main_menu", "\u4e2d\u6587\u7b80\u4f53"));
                }
            } else {
                sub->setTitle(Tr("Skin"));
                for (QAction* item : sub->actions())
                    item->setText(Tr(SkinFor(item->data().toInt() - vlxshell::CmdSkinFirst).menuText));
            }
        } else if (action->data().toInt() == vlxshell::CmdAbout) {
            action->setText(Tr("About"));
        }
    }
    for (int i = 0; i < kPageCount; ++i)
        m_widgets.pageWidgets[static_cast<size_t>(i)]->setAccessibleName(
            Tr(kContext, PageRows()[i].defaultTabName));
    m_handler->Retranslate();
}

void CMainDlg::ApplySkin(int skinIndex)
{
    m_skin.SetSkin(skinIndex);
    update();
}

void CMainDlg::CloseHandler()
{
    m_handler->OnClose();
}

void CMainDlg::Post(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    m_queue.PostMessage(msg, wParam, lParam);
}

intptr_t CMainDlg::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return m_queue.SendMessage(msg, wParam, lParam);
}

void CMainDlg::SetTimer(uint32_t id, uint32_t periodMs)
{
    SetTimer(id, periodMs, {});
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
    if (callback != m_timerCallbacks.end() && callback->second) {
        const std::function<void()> onExpiry = callback->second; // it may set or kill the timer
        onExpiry();
        return;
    }
    m_handler->OnTimer(id);
}

void CMainDlg::PostDeviceChange(bool arrived, const std::string& path, uint16_t vendorId, uint16_t productId)
{
    QMetaObject::invokeMethod(
        this,
        [this, arrived, path, vendorId, productId] {
            if (m_devices.manager != nullptr && !m_handler->IsClosed()) {
                m_devices.manager->OnDeviceChange(
                    arrived ? DeviceEvent::Arrival : DeviceEvent::RemoveComplete, path, vendorId, productId);
            }
        },
        Qt::QueuedConnection);
}

void CMainDlg::PostResume()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_devices.manager != nullptr && !m_handler->IsClosed())
                m_devices.manager->OnResume();
        },
        Qt::QueuedConnection);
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
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool maximised = isMaximized();
        m_widgets.restore->setVisible(maximised);
        m_widgets.maximise->setVisible(!maximised);
    }
    QWidget::changeEvent(event);
}

void CMainDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_handler->LayoutVolumeBar(width());
}

bool CMainDlg::FilterKey(QKeyEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    auto* edit = qobject_cast<QLineEdit*>(focus);
    switch (event->key()) {
    case Qt::Key_Tab:
        if ((event->modifiers() & Qt::ControlModifier) == 0)
            return false;
        m_handler->OnCtrlTab();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An edit commits its text when it loses the focus: take it away and give it back.
        if (edit != nullptr && edit != m_widgets.renameEdit) {
            m_widgets.usb->setFocus(Qt::OtherFocusReason);
            edit->setFocus(Qt::OtherFocusReason);
        }
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (edit != nullptr)
            return false; // the text cursor keeps its keys
        focusNextPrevChild(event->key() == Qt::Key_Right);
        return true;
    default:
        return false;
    }
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The window's keyboard rules come before the focused widget's own.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this && FilterKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_widgets.captionBar) {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle() != nullptr) {
            windowHandle()->startSystemMove();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            isMaximized() ? showNormal() : showMaximized();
            return true;
        }
    } else if (watched == m_widgets.renameEdit) {
        if (event->type() == QEvent::FocusOut) {
            m_handler->OnRenameCommit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving the focus away commits the name, as leaving the editor does.
                m_widgets.usb->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

intptr_t CMainDlg::Queue::OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == vlxshell::kTrayNotifyMessage) {
        if (m_window.m_tray)
            m_window.m_tray->OnTrayNotify(lParam);
        return 0;
    }
    const intptr_t result = m_window.m_handler ? m_window.m_handler->OnMessage(msg, wParam, lParam) : 0;
    QtWindowMessageQueue::OnWindowMessage(msg, wParam, lParam);
    return result;
}
