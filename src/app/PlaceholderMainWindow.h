#pragma once
// A stand-in main window so the program runs before the real one (CMainDlg) is plugged in: the
// skinned background, the caption texts, a main-menu button with the shell's items (language, skin,
// About, Exit) and the tray. Everything the shell needs is behind IMainWindow; replacing this class
// means giving AppContext another factory.

#include "app/IMainWindow.h"
#include "app/QtWindowMessageQueue.h"
#include "app/ShellCommands.h"
#include "app/Skins.h"

#include <QWidget>

#include <memory>

class AppContext;
class QLabel;
class QMenu;
class QToolButton;

class CPlaceholderMainWindow : public QWidget, public IMainWindow
{
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1200;
    static constexpr int kDefaultHeight = 630;
    static constexpr int kMinimumWidth = 1024;
    static constexpr int kMinimumHeight = 630;

    explicit CPlaceholderMainWindow(AppContext& app);
    ~CPlaceholderMainWindow() override;

    QWidget* Window() override { return this; }
    QtWindowMessageQueue* MessageQueue() override { return &m_queue; }
    CTrayController* Tray() override { return m_tray.get(); }
    void InitDialog() override;
    void Retranslate() override;
    void ApplySkin(int skinIndex) override;
    void CloseHandler() override;

    CShellCommands& Commands() { return m_commands; }
    int SkinIndex() const { return m_skin.SkinIndex(); }
    QMenu* MainMenu() const { return m_mainMenu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Queue : public QtWindowMessageQueue
    {
    public:
        explicit Queue(CPlaceholderMainWindow& window)
            : m_window(window)
        { }

    protected:
        intptr_t OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

    private:
        CPlaceholderMainWindow& m_window;
    };

    void BuildMainMenu();
    void RefreshMenuChecks();

    AppContext& m_app;
    Queue m_queue;
    CShellCommands m_commands;
    CSkinPainter m_skin;
    std::unique_ptr<CTrayController> m_tray;
    QLabel* m_logo;
    QLabel* m_caption;
    QToolButton* m_menuButton;
    QMenu* m_mainMenu;
    QMenu* m_languageMenu = nullptr;
    QMenu* m_skinMenu = nullptr;
    bool m_closing = false;
};

std::unique_ptr<IMainWindow> CreatePlaceholderMainWindow(AppContext& app);
