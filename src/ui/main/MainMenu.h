#pragma once
// The main menu of the caption's menu button (6000): "Language" with Simplified Chinese (51) and
// English (52), "Skin" with the six skins (71 + index), and "About" (63). Each item hands its
// command id on; the checks follow the current language and the stored skin whenever the menu opens.

#include <QMenu>

#include <functional>

class IShellHost;

class MainMenu : public QMenu
{
    Q_OBJECT
public:
    using Execute = std::function<void(int command)>;

    MainMenu(IShellHost& shell, Execute execute, QWidget* parent);

    // The action of a command id, or null.
    QAction* Action(int command) const;
    void Retranslate();

private:
    QAction* AddItem(QMenu* menu, int command, QActionGroup* group, const char* name);
    void UpdateChecks();

    IShellHost& m_shell;
    Execute m_execute;
    QMenu* m_languages;
    QMenu* m_skins;
};
