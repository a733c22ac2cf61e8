/*
 * Builds the caption's main menu again from a state snapshot each time it is about to show, and
 * turns each item's trigger into its command id handed to the Execute callback. Rebuild asks the
 * StateSource for the state, clears the old actions, adds the sections through the Add helpers,
 * then Retranslate sets every text. Each item and sub-menu entry keeps its command id in data()
 * and its untranslated text in a property; Action searches by the first and TranslateItems
 * translates from the second. MainMenuStateOf derives the state from a link facade.
 */
#include "ui/main/MainMenu.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "ui/main/DocumentCommands.h"
#include "ui/main/VenueCommands.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/shell/Theme.h"
#include "ui/shell/Tr.h"

#include <QActionGroup>

using vlxui::Tr;

namespace {

constexpr const char* kContext = "main_menu";
// TranslateItems skips actions without this property, such as separators, so their empty text
// stays.
constexpr const char* kSourceText = "sourceText"; // an item's source text, kept for a new language

} // namespace

// With the link closed every flag stays false, document and venueMode included; this function
// never sets those two.
MainMenuState MainMenuStateOf(const LinkFacade& facade)
{
    MainMenuState state;
    if (!facade.IsLinkOpen())
        return state;
    state.connected = true;
    state.administrator = facade.IsAdminMode();
    state.keyLocked = facade.IsKeyLocked();
    state.usb = facade.Session().Kind() == LinkKind::Usb;
    return state;
}

MainMenu::MainMenu(IShellHost& shell, StateSource state, Execute execute, QWidget* parent)
    : QMenu(parent)
    , m_shell(shell)
    , m_state(std::move(state))
    , m_execute(std::move(execute))
{
    // Rebuilding on aboutToShow makes the checks follow the box. The constructor also builds once,
    // so Action finds items before the first show.
    connect(this, &QMenu::aboutToShow, this, [this] { Rebuild(); });
    Rebuild();
}

void MainMenu::Rebuild()
{
    // Without a state source the menu is built as disconnected with no document open.
    const MainMenuState state = m_state ? m_state() : MainMenuState {};
    // An administrator flag counts only while connected, so a stale flag never gives the
    // administrator menu offline.
    m_administrator = state.connected && state.administrator;
    setObjectName(m_administrator ? "menu_main_admin" : "menu_main");
    ClearItems();
    vlxtheme::DressMenu(*this);

    AddLanguages();
    addSeparator();
    if (m_administrator || state.document)
        AddItem(this, {vlxmenu::CmdVolumeLimit, "Volume Limit", "menu_volume_limit"});
    if (!state.document) { // the document's box has no keys and no users
        QAction* keyLock = AddItem(this, {vlxmenu::CmdKeyLock, "Enable Key Lock", "menu_key_lock"});
        keyLock->setCheckable(true);
        // Checked only while connected, whatever the stale keyLocked flag says.
        keyLock->setChecked(state.connected && state.keyLocked);
        AddUserMode();
    }
    if (m_administrator)
        AddPasswordChange();
    addSeparator();
    AddSkins();
    AddEqText();
    AddDocument(state.document);
    if (state.connected && state.usb)
        AddItem(this, {vlxmenu::CmdNetworkSetting, "NetWork Setting", "menu_network_setting"});
    AddVenue(state.venueMode);
    AddItem(this, {vlxmenu::CmdCompare, "Compare settings…", "menu_compare"});
    AddItem(this, {vlxmenu::CmdHistory, "History…", "menu_history"});
    AddItem(this, {vlxshell::CmdAbout, "About", "menu_about"});
    // Comes last because every item is added with an empty text.
    Retranslate();
}

void MainMenu::AddDocument(bool open)
{
    addSeparator();
    AddItem(this, {vlxdoc::CmdOpen, "Open settings file…", "menu_document_open"});
    AddItem(this, {vlxdoc::CmdNewFactory, "New from factory settings", "menu_document_new"});
    if (open) {
        AddItem(this, {vlxdoc::CmdSave, "Save settings", "menu_document_save"});
        AddItem(this, {vlxdoc::CmdSaveAs, "Save settings as…", "menu_document_save_as"});
        AddItem(this, {vlxdoc::CmdClose, "Close settings file", "menu_document_close"});
    }
    addSeparator();
}

void MainMenu::AddVenue(bool on)
{
    QAction* venue = AddItem(this, {vlxvenuemenu::CmdVenueMode, "Venue mode", "menu_venue_mode"});
    venue->setCheckable(true);
    venue->setChecked(on);
    if (on)
        AddItem(this, {vlxvenuemenu::CmdRooms, "Rooms…", "menu_rooms"});
}

void MainMenu::ClearItems()
{
    // Later, not now: the menu may be rebuilt while one of its items is still being triggered.
    const QList<QAction*> items = actions();
    for (QAction* item : items) {
        removeAction(item);
        if (QMenu* subMenu = item->menu())
            subMenu->deleteLater();
        // Only actions whose parent is this menu are deleted here; any other action is just
        // removed.
        if (item->parent() == this)
            item->deleteLater();
    }
}

void MainMenu::AddLanguages()
{
    QMenu* languages = AddSubMenu({vlxmenu::CmdLanguageMenu, "Language", "menu_language"});
    auto* group = new QActionGroup(languages);
    // Index 0 checks Chinese and any other index checks English, so index 2 also checks
    // CmdLanguageChinese + 1.
    const int checked = vlxshell::CmdLanguageChinese + (m_shell.LanguageIndex() != 0 ? 1 : 0);
    for (const Item& item : {Item {vlxshell::CmdLanguageChinese, "\u4e2d\u6587\u7b80\u4f53", "menu_chinese"},
             Item {vlxshell::CmdLanguageEnglish, "English", "menu_english"}}) {
        // The group keeps one language checked at a time; AddItem has already made the item
        // checkable.
        AddItem(languages, item, group)->setChecked(item.command == checked);
    }
}

void MainMenu::AddUserMode()
{
    QMenu* userMode = AddSubMenu({vlxmenu::CmdUserModeMenu, "User Mode", "menu_user_mode"});
    auto* group = new QActionGroup(userMode);
    // In the user menu User is checked; Administrators is checked only in the administrator menu.
    const int checked = m_administrator ? vlxmenu::CmdAdministratorMode : vlxmenu::CmdUserMode;
    for (const Item& item : {Item {vlxmenu::CmdUserMode, "User", "menu_user"},
             Item {vlxmenu::CmdAdministratorMode, "Administrators", "menu_administrators"}}) {
        AddItem(userMode, item, group)->setChecked(item.command == checked);
    }
}

void MainMenu::AddPasswordChange()
{
    QMenu* passwords
        = AddSubMenu({vlxmenu::CmdChangePasswordMenu, "Change Password", "menu_change_password"});
    AddItem(passwords, {vlxmenu::CmdChangeKeyPassword, "Change Key Password", "menu_change_key_password"});
    AddItem(
        passwords, {vlxmenu::CmdChangeAdminPassword, "Change Admin Password", "menu_change_admin_password"});
}

void MainMenu::AddSkins()
{
    QMenu* skins = AddSubMenu({vlxmenu::CmdSkinMenu, "Skin", "menu_skin"});
    auto* group = new QActionGroup(skins);
    // A stored colorIndex of 2 checks CmdSkinFirst + 2. An index that matches no row's index
    // leaves no skin checked.
    const int checked
        = vlxshell::CmdSkinFirst + static_cast<int>(m_shell.Settings().ReadInt("Config", "colorIndex", 0));
    for (const SkinRow& row : SkinTable()) {
        const int command = vlxshell::CmdSkinFirst + row.index;
        AddItem(skins, {command, row.menuText, "menu_skin_item"}, group)->setChecked(command == checked);
    }
}

void MainMenu::AddEqText()
{
    QMenu* eqText = AddSubMenu({vlxmenu::CmdEqTextMenu, "EQ Text File", "menu_eq_text"});
    AddItem(eqText, {vlxmenu::CmdEqTextImport, "Import EQ from text file...", "menu_eq_text_import"});
    AddItem(eqText, {vlxmenu::CmdEqTextExport, "Export EQ to text file...", "menu_eq_text_export"});
}

QMenu* MainMenu::AddSubMenu(const Item& item)
{
    QMenu* subMenu = addMenu(QString());
    subMenu->setObjectName(item.name);
    vlxtheme::DressMenu(*subMenu);
    QAction* entry = subMenu->menuAction();
    // The entry gets the sub-menu's id so Action can find it. Its triggered signal is not
    // connected, so opening a sub-menu executes nothing.
    entry->setData(item.command);
    entry->setProperty(kSourceText, QByteArray(item.text));
    return subMenu;
}

QAction* MainMenu::AddItem(QMenu* menu, const Item& item, QActionGroup* group)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(item.name);
    action->setData(item.command);
    action->setProperty(kSourceText, QByteArray(item.text));
    if (group != nullptr) {
        action->setCheckable(true);
        group->addAction(action);
    }
    const int command = item.command;
    // The id is captured by value. With this menu as the context object, the connection ends when
    // the menu is destroyed.
    connect(action, &QAction::triggered, this, [this, command] { m_execute(command); });
    return action;
}

QAction* MainMenu::Action(int command) const
{
    std::vector<const QMenu*> menus {this};
    // This is a breadth-first walk. It loops by index because push_back can reallocate the vector,
    // which would invalidate an iterator. Top-level items are checked before sub-menu items, and
    // the first match wins.
    for (size_t i = 0; i < menus.size(); ++i) {
        for (QAction* action : menus[i]->actions()) {
            // The isValid check matters because an item without data, such as a separator, has
            // toInt() equal to 0; without it, such an item could match command 0.
            if (action->data().isValid() && action->data().toInt() == command)
                return action;
            if (action->menu() != nullptr)
                menus.push_back(action->menu());
        }
    }
    return nullptr;
}

void MainMenu::Retranslate()
{
    // The title is translated in the shared main window context, while the items use kContext.
    setTitle(Tr(vlxui::kMainWindowContext, "Main Menu"));
    TranslateItems(this);
}

void MainMenu::TranslateItems(const QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        const QByteArray source = action->property(kSourceText).toByteArray();
        if (!source.isEmpty())
            action->setText(Tr(kContext, source.constData()));
        if (action->menu() != nullptr)
            TranslateItems(action->menu());
    }
}
