#pragma once
// The notification-area icon and its menu.
//
// SShellNotifyIcon wraps QSystemTrayIcon: the icon is shown only where a tray exists (never under
// Xvfb or offscreen); without one the program simply runs without it. Clicks arrive as the mouse
// messages of the tray callback (left / right button down).
//
// TrayController is the main window's tray: left click shows a hidden or minimised window and hides
// a shown one; right click opens the menu "Show" (7), "Run on startup" (8, checked when autostart is
// on), "About" (63), "Exit" (10), whose commands go to the window's command handler.

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QWidget;

class SShellNotifyIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SShellNotifyIcon)
public:
    explicit SShellNotifyIcon(QObject* parent = nullptr);
    ~SShellNotifyIcon() override;

    // Adds the icon when a system tray is there. Returns whether it was added.
    bool Create(const QIcon& icon, const QString& tip, bool trayAvailable);
    bool IsAdded() const { return m_added; }
    // The tip and icon change on screen only while the icon is added; the values are kept anyway.
    void SetTip(const QString& tip);
    QString Tip() const { return m_tray.toolTip(); }
    void SetIcon(const QIcon& icon);
    void SetContextMenu(QMenu* menu);
    void Remove();

signals:
    // The tray callback: the mouse message of the click (vlxshell::kMouseLeftDown / kMouseRightDown).
    void notify(intptr_t mouseMessage);

private:
    QSystemTrayIcon m_tray;
    bool m_added = false;
};

class TrayController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayController)
public:
    using AutostartQuery = std::function<bool()>;
    using CommandHandler = std::function<void(int)>;

    TrayController(
        QWidget* window, AutostartQuery autostartIsOn, CommandHandler onCommand, QObject* parent = nullptr);
    ~TrayController() override;

    // Creates the icon with the tip "Velvox" (translated) and the menu.
    bool Create(bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable());
    void Remove();
    // Re-reads the tip and the menu texts through the translator.
    void Retranslate();

    // The tray callback (lParam = mouse message); other messages are ignored.
    void OnTrayNotify(intptr_t mouseMessage);

    SShellNotifyIcon& Icon() { return m_icon; }
    QMenu* Menu() const { return m_menu; }
    QAction* Action(int command) const;

private:
    void RefreshAutostartCheck();

    QWidget* m_window;
    AutostartQuery m_autostartIsOn;
    CommandHandler m_onCommand;
    SShellNotifyIcon m_icon;
    QMenu* m_menu;
};
