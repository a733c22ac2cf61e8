#include "ui/main/MainMenu.h"

#include "common/Ini/SettingsStore.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/shell/Tr.h"

#include <QActionGroup>

#include <array>

using vlxui::Tr;

MainMenu::MainMenu(IShellHost& shell, Execute execute, QWidget* parent)
    : QMenu(parent)
    , m_shell(shell)
    , m_execute(std::move(execute))
    , m_languages(addMenu(QString()))
    , m_skins(nullptr)
{
    setObjectName("main_menu");
    m_languages->setObjectName("menu_language");
    auto* languages = new QActionGroup(this);
    AddItem(m_languages, vlxshell::CmdLanguageChinese, languages, "menu_chinese");
    AddItem(m_languages, vlxshell::CmdLanguageEnglish, languages, "menu_english");
    addSeparator();
    m_skins = addMenu(QString());
    m_skins->setObjectName("menu_skin");
    auto* skins = new QActionGroup(this);
    for (const SkinRow& row : SkinTable())
        AddItem(m_skins, vlxshell::CmdSkinFirst + row.index, skins, "menu_skin_item");
    AddItem(this, vlxshell::CmdAbout, nullptr, "menu_about");
    connect(this, &QMenu::aboutToShow, this, [this] { UpdateChecks(); });
}

QAction* MainMenu::AddItem(QMenu* menu, int command, QActionGroup* group, const char* name)
{
    QAction* action = menu->addAction(QString());
    action->setData(command);
    action->setCheckable(group != nullptr);
    action->setObjectName(name);
    if (group != nullptr)
        group->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { m_execute(command); });
    return action;
}

QAction* MainMenu::Action(int command) const
{
    const std::array<const QMenu*, 3> menus {this, m_languages, m_skins};
    for (const QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (action->menu() == nullptr && action->data().toInt() == command)
                return action;
        }
    }
    return nullptr;
}

void MainMenu::UpdateChecks()
{
    const int language = vlxshell::CmdLanguageChinese + (m_shell.LanguageIndex() != 0 ? 1 : 0);
    for (QAction* action : m_languages->actions())
        action->setChecked(action->data().toInt() == language);
    const int skin = static_cast<int>(m_shell.Settings().ReadInt("Config", "colorIndex", 0));
    for (QAction* action : m_skins->actions())
        action->setChecked(action->data().toInt() == vlxshell::CmdSkinFirst + skin);
}

void MainMenu::Retranslate()
{
    setTitle(Tr(vlxui::kMainWindowContext, "Main Menu"));
    m_languages->setTitle(Tr("main_menu", "Language"));
    for (QAction* item : m_languages->actions()) {
        item->setText(item->data().toInt() == vlxshell::CmdLanguageEnglish
                ? Tr("main_menu", "English")
                : Tr("main_menu", "\u4e2d\u6587\u7b80\u4f53"));
    }
    m_skins->setTitle(Tr("Skin"));
    for (QAction* item : m_skins->actions())
        item->setText(Tr(SkinFor(item->data().toInt() - vlxshell::CmdSkinFirst).menuText));
    if (QAction* about = Action(vlxshell::CmdAbout))
        about->setText(Tr("About"));
}
