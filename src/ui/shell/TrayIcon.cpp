/*
 * Builds the tray icon and its menu, and turns tray clicks into showing and hiding the main
 * window. SShellNotifyIcon wraps QSystemTrayIcon and reports its activations as left- or
 * right-button mouse messages. TrayController owns the menu and passes each chosen item's command
 * id to the handler it was given. Each time the menu opens, it refreshes the autostart check mark
 * and the menu's style sheet. Retranslate renews the item texts and the tip.
 */
#include "ui/shell/TrayIcon.h"

#include "ui/shell/Theme.h"

#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

using vlxui::Tr;

namespace {

// Tips are cut to this many characters before they reach the tray.
constexpr int kTipMaxChars = 127;

struct MenuRow
{
    int command;
    const char* context;
    const char* text;
    const char* objectName;
};

constexpr MenuRow kTrayMenu[] = {
    {vlxshell::CmdShow, "main_menu", "Show", "menu_show"},
    {vlxshell::CmdRunOnStartup, "main_menu", "Run on startup", "menu_autorun"},
    {vlxshell::CmdAbout, vlxui::kNoContext, "About", "menu_about"},
    {vlxshell::CmdExit, "main_menu", "Exit", "menu_exit"},
};

} // namespace

SShellNotifyIcon::SShellNotifyIcon(QObject* parent)
    : QObject(parent)
{
    // Only a click (Trigger) and a context request are mapped; double clicks and middle clicks
    // emit nothing.
    connect(&m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit notify(vlxshell::kMouseLeftDown);
        else if (reason == QSystemTrayIcon::Context)
            emit notify(vlxshell::kMouseRightDown);
    });
}

SShellNotifyIcon::~SShellNotifyIcon()
{
    Remove();
}

bool SShellNotifyIcon::Create(const QIcon& icon, const QString& tip, bool trayAvailable)
{
    m_tray.setIcon(icon);
    m_tray.setToolTip(tip.left(kTipMaxChars));
    // Without a tray, the icon and tip are still set but the icon is not shown, and m_added keeps
    // whatever value it had.
    if (trayAvailable) {
        m_tray.show();
        m_added = true;
    }
    return m_added;
}

void SShellNotifyIcon::SetTip(const QString& tip)
{
    m_tray.setToolTip(tip.left(kTipMaxChars));
}

void SShellNotifyIcon::SetIcon(const QIcon& icon)
{
    m_tray.setIcon(icon);
}

void SShellNotifyIcon::SetContextMenu(QMenu* menu)
{
    m_tray.setContextMenu(menu);
}

void SShellNotifyIcon::Remove()
{
    // Because of m_added, Remove can be called repeatedly, both from the destructor and from
    // TrayController's Remove, and hides the icon at most once.
    if (m_added) {
        m_tray.hide();
        m_added = false;
    }
}

TrayController::TrayController(
    QWidget* window, AutostartQuery autostartIsOn, CommandHandler onCommand, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_autostartIsOn(std::move(autostartIsOn))
    , m_onCommand(std::move(onCommand))
    , m_menu(new QMenu(window))
{
    m_menu->setObjectName("menu_tray");
    for (const MenuRow& row : kTrayMenu) {
        // Texts start empty and are filled by Retranslate at the end of the constructor; the data
        // holds the command id that Action searches for.
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(row.objectName);
        action->setData(row.command);
        // Only Run on startup is checkable, and its mark is reset from the autostart query each
        // time the menu opens.
        action->setCheckable(row.command == vlxshell::CmdRunOnStartup);
        // The command id is captured by value so each action reports its own row; when there is no
        // handler, a click does nothing.
        connect(action, &QAction::triggered, this, [this, command = row.command] {
            if (m_onCommand)
                m_onCommand(command);
        });
    }
    connect(m_menu, &QMenu::aboutToShow, this, &TrayController::RefreshAutostartCheck);
    // The menu is the connection's context, so the connection is dropped when the menu is
    // destroyed.
    connect(m_menu, &QMenu::aboutToShow, m_menu, [menu = m_menu] { vlxtheme::DressMenu(*menu); });
    connect(&m_icon, &SShellNotifyIcon::notify, this, &TrayController::OnTrayNotify);
    Retranslate();
}

TrayController::~TrayController()
{
    Remove();
}

bool TrayController::Create(bool trayAvailable)
{
    // The window's own icon is preferred; the program's resource icon is used when there is no
    // window or the window has no icon.
    QIcon icon = m_window != nullptr ? m_window->windowIcon() : QIcon();
    if (icon.isNull())
        icon = QIcon(QString::fromLatin1(vlxshell::kProgramIcon));
    // The menu is attached before the icon is shown.
    m_icon.SetContextMenu(m_menu);
    return m_icon.Create(icon, Tr("Velvox"), trayAvailable);
}

void TrayController::Remove()
{
    m_icon.Remove();
}

void TrayController::Retranslate()
{
    m_icon.SetTip(Tr("Velvox"));
    for (const MenuRow& row : kTrayMenu) {
        if (QAction* action = Action(row.command))
            action->setText(Tr(row.context, row.text));
    }
}

QAction* TrayController::Action(int command) const
{
    // Searches the menu's actions linearly by their data value and returns null for a command that
    // is not in the menu.
    const auto actions = m_menu->actions();
    for (QAction* action : actions) {
        if (action->data().toInt() == command)
            return action;
    }
    return nullptr;
}

void TrayController::OnTrayNotify(intptr_t mouseMessage)
{
    if (m_window == nullptr)
        return;
    if (mouseMessage == vlxshell::kMouseLeftDown) {
        // A left click shows a minimized or hidden window and hides a visible one, so repeated
        // clicks toggle the window.
        if (m_window->isMinimized() || !m_window->isVisible()) {
            m_window->showNormal();
            m_window->raise();
            m_window->activateWindow();
        } else {
            m_window->hide();
        }
    } else if (mouseMessage == vlxshell::kMouseRightDown) {
        // The tray host shows the menu itself; keep its check mark current and the window in front.
        RefreshAutostartCheck();
        if (m_window->isVisible())
            m_window->activateWindow();
    }
}

void TrayController::RefreshAutostartCheck()
{
    if (QAction* action = Action(vlxshell::CmdRunOnStartup))
        action->setChecked(m_autostartIsOn && m_autostartIsOn());
}
