/*
 * Builds the main window widget: a caption row with logo, title and a menu button, whose menu
 * holds language, skin, About and Exit. Each action carries its shell command id in its data.
 * Triggering an action passes that id to the shared command object, and Retranslate and
 * RefreshMenuChecks find actions by the same ids. InitDialog creates the tray and applies the
 * saved skin. Closing through the window or CloseHandler runs the shutdown once and quits. Tray
 * notifications arrive through the nested Queue.
 */
#include "app/PlaceholderMainWindow.h"

#include "app/AppContext.h"
#include "app/Autostart.h"
#include "app/ShellIds.h"
#include "app/TrayIcon.h"
#include "ui/dialogs/Tr.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using vlxui::Tr;

namespace {

// Translation context for the window's own texts; the menu items use "main_menu" or none.
constexpr const char* kContext = "mainWindow";
constexpr const char* kLogo = ":/velvox/icons/velvox.svg";

} // namespace

std::unique_ptr<IMainWindow> CreatePlaceholderMainWindow(AppContext& app)
{
    return std::make_unique<CPlaceholderMainWindow>(app);
}

// Members are initialised in declaration order; the child widgets take this window as parent, so
// Qt deletes them with it.
CPlaceholderMainWindow::CPlaceholderMainWindow(AppContext& app)
    : QWidget(nullptr)
    , m_app(app)
    , m_queue(*this)
    , m_commands(app, *this)
    , m_logo(new QLabel(this))
    , m_caption(new QLabel(this))
    , m_menuButton(new QToolButton(this))
    , m_mainMenu(new QMenu(this))
{
    setObjectName("mainWindow");
    setWindowIcon(QIcon(kLogo));
    resize(kDefaultWidth, kDefaultHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    m_logo->setObjectName("img_logo");
    m_logo->setPixmap(QIcon(kLogo).pixmap(36, 36));
    m_caption->setObjectName("txt_caption");
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setStyleSheet("color: white; font-size: 16px; font-weight: bold;");
    m_menuButton->setObjectName("btn_mainmenu");
    m_menuButton->setProperty("id", 6000);
    m_menuButton->setText(QString::fromUtf8("\u2630"));
    m_menuButton->setAutoRaise(true);
    // InstantPopup opens the menu on any click, so the button has no action of its own.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_mainMenu);
    // The menu-indicator rule hides the arrow a menu button would otherwise draw.
    m_menuButton->setStyleSheet(
        "QToolButton { color: white; font-size: 20px; border: none; padding: 4px 10px; }"
        "QToolButton:hover { background: rgba(255,255,255,40); }"
        "QToolButton::menu-indicator { image: none; }");
    m_mainMenu->setObjectName("main_menu");

    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(14, 10, 14, 10);
    caption->setSpacing(10);
    caption->addWidget(m_logo);
    caption->addWidget(m_caption);
    caption->addStretch(1);
    caption->addWidget(m_menuButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(caption);
    layout->addStretch(1);

    BuildMainMenu();
    Retranslate();
}

CPlaceholderMainWindow::~CPlaceholderMainWindow()
{
    m_queue.Close();
}

void CPlaceholderMainWindow::BuildMainMenu()
{
    // Each action starts with empty text and its command id as data; Retranslate fills in the
    // texts afterwards.
    auto add = [this](QMenu* menu, int command, bool checkable, QActionGroup* group) {
        QAction* action = menu->addAction(QString());
        action->setData(command);
        action->setCheckable(checkable);
        if (group != nullptr)
            group->addAction(action);
        // The command id is captured by value, so each action keeps its own.
        connect(action, &QAction::triggered, this, [this, command] { m_commands.Execute(command); });
        return action;
    };
    m_languageMenu = m_mainMenu->addMenu(QString());
    m_languageMenu->setObjectName("menu_language");
    auto* languages = new QActionGroup(this);
    add(m_languageMenu, vlxshell::CmdLanguageEnglish, true, languages)->setObjectName("menu_english");
    add(m_languageMenu, vlxshell::CmdLanguageChinese, true, languages)->setObjectName("menu_chinese");
    m_skinMenu = m_mainMenu->addMenu(QString());
    m_skinMenu->setObjectName("menu_skin");
    auto* skins = new QActionGroup(this);
    // One checkable action per skin row, with command CmdSkinFirst plus the row index; row 2, for
    // example, gets CmdSkinFirst + 2.
    for (const SkinRow& row : SkinTable())
        add(m_skinMenu, vlxshell::CmdSkinFirst + row.index, true, skins);
    m_mainMenu->addSeparator();
    add(m_mainMenu, vlxshell::CmdAbout, false, nullptr)->setObjectName("menu_about");
    add(m_mainMenu, vlxshell::CmdExit, false, nullptr)->setObjectName("menu_exit");
    // Checks are refreshed each time the menu opens, so changes made through the tray's commands
    // also show.
    connect(m_mainMenu, &QMenu::aboutToShow, this, &CPlaceholderMainWindow::RefreshMenuChecks);
}

void CPlaceholderMainWindow::RefreshMenuChecks()
{
    // A non-zero LanguageIndex checks English and zero checks Chinese; index 1, for example, gives
    // CmdLanguageEnglish.
    const int language
        = m_app.LanguageIndex() != 0 ? vlxshell::CmdLanguageEnglish : vlxshell::CmdLanguageChinese;
    for (QAction* action : m_languageMenu->actions())
        action->setChecked(action->data().toInt() == language);
    for (QAction* action : m_skinMenu->actions())
        action->setChecked(action->data().toInt() == vlxshell::CmdSkinFirst + m_skin.SkinIndex());
}

void CPlaceholderMainWindow::InitDialog()
{
    // The tray gets two callbacks rather than the app: one reads the autostart state when asked,
    // and the other runs a command through the same object as the menu.
    m_tray = std::make_unique<CTrayController>(
        this, [this] { return m_app.Autostart().IsOn(); },
        [this](int command) { m_commands.Execute(command); });
    m_tray->Create();
    // The saved index is read from section "Config", key "colorIndex" (default 0) and narrowed to
    // int.
    ApplySkin(static_cast<int>(m_app.Settings().ReadInt("Config", "colorIndex", 0)));
}

void CPlaceholderMainWindow::Retranslate()
{
    const QString title = Tr(kContext, "Velvox");
    setWindowTitle(title);
    setAccessibleName(title);
    m_caption->setText(Tr(kContext, "Audio processor"));
    m_caption->setAccessibleName(m_caption->text());
    m_logo->setAccessibleName(title);
    m_menuButton->setAccessibleName(Tr(kContext, "Main Menu"));
    m_menuButton->setToolTip(m_menuButton->accessibleName());
    m_mainMenu->setTitle(m_menuButton->accessibleName());
    m_languageMenu->setTitle(Tr("main_menu", "Language"));
    m_skinMenu->setTitle(Tr("Skin"));
    for (QAction* action : m_languageMenu->actions()) {
        const bool english = action->data().toInt() == vlxshell::CmdLanguageEnglish;
        action->setText(english ? Tr("main_menu", "English") : Tr("main_menu", "\u4e2d\u6587\u7b80\u4f53"));
    }
    for (QAction* action : m_skinMenu->actions())
        action->setText(Tr(SkinFor(action->data().toInt() - vlxshell::CmdSkinFirst).menuText));
    // The top menu also lists the submenus and a separator; only the About and Exit ids get text
    // here.
    for (QAction* action : m_mainMenu->actions()) {
        if (action->data().toInt() == vlxshell::CmdAbout)
            action->setText(Tr("About"));
        else if (action->data().toInt() == vlxshell::CmdExit)
            action->setText(Tr("main_menu", "Exit"));
    }
}

void CPlaceholderMainWindow::ApplySkin(int skinIndex)
{
    m_skin.SetSkin(skinIndex);
    // update() schedules a repaint, so paintEvent draws with the new skin.
    update();
}

void CPlaceholderMainWindow::CloseHandler()
{
    // Runs once; any later call, for example from another close request, returns here.
    if (m_closing)
        return;
    m_closing = true;
    if (m_tray)
        m_tray->Remove();
    m_app.Settings().Save();
    // A hook that is not set is skipped.
    if (m_app.Hooks().closeLink)
        m_app.Hooks().closeLink();
    if (m_app.Hooks().stopServer)
        m_app.Hooks().stopServer();
    m_app.ReleaseInstance();
    hide();
    QCoreApplication::quit();
}

void CPlaceholderMainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_skin.Paint(painter, rect());
    // A faint mark where the channel pages go.
    const QPixmap mark = QIcon(kLogo).pixmap(160, 160);
    painter.setOpacity(0.12);
    painter.drawPixmap(rect().center() - QPoint(80, 80), mark);
}

void CPlaceholderMainWindow::closeEvent(QCloseEvent* event)
{
    // The close is refused: the window only hides inside CloseHandler, and quitting the
    // application ends the program.
    event->ignore();
    CloseHandler();
}

void CPlaceholderMainWindow::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange when a translator is installed or removed, so the texts follow a
    // switch made at run time.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

intptr_t CPlaceholderMainWindow::Queue::OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // Before InitDialog m_tray is null, and the message is only passed on to the base queue.
    if (msg == vlxshell::kTrayNotifyMessage && m_window.m_tray)
        m_window.m_tray->OnTrayNotify(lParam);
    return QtWindowMessageQueue::OnWindowMessage(msg, wParam, lParam);
}
