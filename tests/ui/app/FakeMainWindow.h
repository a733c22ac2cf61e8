#pragma once
// A stand-in for the main window in the shell's tests: title, tray, skin and the close path, all
// the shell drives, and nothing of the real window's device handling.

#include "app/AppContext.h"
#include "common/Ini/SettingsStore.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/QtWindowMessageQueue.h"
#include "ui/shell/ShellCommands.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <memory>

// The smallest main window the shell can drive: title, tray, skin and the close path.
class FakeMainWindow : public QWidget, public IMainWindow
{
public:
    explicit FakeMainWindow(AppContext& app)
        : m_app(app)
        , m_commands(app, *this)
    {
        resize(vlxshell::kMainWindowWidth, vlxshell::kMainWindowHeight);
        setMinimumSize(vlxshell::kMainWindowMinimumWidth, vlxshell::kMainWindowMinimumHeight);
        Retranslate();
        connect(&m_queue, &QtWindowMessageQueue::windowMessage, this,
            [this](uint32_t msg, uintptr_t, intptr_t lParam) {
                if (msg == vlxshell::kTrayNotifyMessage && m_tray)
                    m_tray->OnTrayNotify(lParam);
            });
    }

    QWidget* Window() override { return this; }
    QtWindowMessageQueue* MessageQueue() override { return &m_queue; }
    TrayController* Tray() override { return m_tray.get(); }
    void InitDialog() override
    {
        m_tray = std::make_unique<TrayController>(
            this, [this] { return m_app.IsAutostartOn(); },
            [this](int command) { m_commands.Execute(command); });
        m_tray->Create();
        ApplySkin(static_cast<int>(m_app.Settings().ReadInt("Config", "colorIndex", 0)));
    }
    void Retranslate() override { setWindowTitle(vlxui::Tr("mainWindow", "Velvox")); }
    void ApplySkin(int skinIndex) override { m_skin = SkinFor(skinIndex).index; }
    void CloseHandler() override
    {
        if (m_tray)
            m_tray->Remove();
        m_app.Settings().Save();
        m_app.ReleaseInstance();
        hide();
        QCoreApplication::quit();
    }

    ShellCommands& Commands() { return m_commands; }
    int SkinIndex() const { return m_skin; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        CloseHandler();
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            Retranslate();
        QWidget::changeEvent(event);
    }

private:
    AppContext& m_app;
    QtWindowMessageQueue m_queue;
    ShellCommands m_commands;
    std::unique_ptr<TrayController> m_tray;
    int m_skin = 0;
};

// Makes AppContext build the stand-in as its main window.
inline void UseFakeMainWindow(AppContext& app)
{
    app.SetMainWindowFactory([](AppContext& context) { return std::make_unique<FakeMainWindow>(context); });
}
