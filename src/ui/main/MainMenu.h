#pragma once
// The main menu of the caption's menu button (6000), built again each time it opens from the state
// of the link and the box:
//
//   user menu "menu_main"                  administrator menu "menu_main_admin"
//   5  Language ▸ 51 中文简体, 52 English   the same, plus
//   ─                                      16 Volume Limit (before 3)
//   3  Enable Key Lock                     20 Change Password ▸ 1 Change Key Password,
//   4  User Mode ▸ 40 User, 41 Administrators                     2 Change Admin Password
//   ─                                         (after 4)
//   70 Skin ▸ 71 … 76
//   90 EQ Text File ▸ 91 Import EQ from text file…, 92 Export EQ to text file…
//   80 NetWork Setting (connected over USB only)
//   95 Open settings file…, 96 New from factory settings, and with a document open 97 Save
//      settings, 98 Save settings as…, 99 Close settings file (DocumentCommands)
//   100 Venue mode (checked while on), and while on 101 Rooms… (VenueCommands)
//   93 Compare settings…  (also without a box)
//   94 History…           (the compare window with the newest box snapshot)
//   63 About
//
// The administrator menu is the one when the box is connected and in administrator mode. With the
// offline document open, the menu has 16 Volume Limit (the document's limits) and neither the key
// lock nor the user mode. Checks:
// 3 when the connected box's keys are locked; the language (51 + index); 40, or 41 in the
// administrator menu; the stored skin (71 + "Config"/"colorIndex"). Each item hands its command id
// on; texts translate in "main_menu" (falling back to the shared context).

#include <QMenu>

#include <functional>
#include <vector>

class IShellHost;
class LinkFacade;

namespace vlxmenu {

// The commands of the main menu that are not the shell's (ShellIds.h has language, skin, About).
enum Command : int {
    CmdChangeKeyPassword = 1,
    CmdChangeAdminPassword = 2,
    CmdKeyLock = 3,
    CmdUserModeMenu = 4,
    CmdLanguageMenu = 5,
    CmdVolumeLimit = 16,
    CmdChangePasswordMenu = 20,
    CmdUserMode = 40, // "User": 40 + 0
    CmdAdministratorMode = 41, // "Administrators": 40 + 1
    CmdSkinMenu = 70,
    CmdNetworkSetting = 80,
    CmdEqTextMenu = 90,
    CmdEqTextImport = 91, // the displayed channel of the current page (EqTextCommands)
    CmdEqTextExport = 92,
    CmdCompare = 93,
    CmdHistory = 94,
};

} // namespace vlxmenu

// What the menu is built from.
struct MainMenuState
{
    bool connected = false; // the link is open
    bool administrator = false; // the box is in administrator mode
    bool keyLocked = false; // the box's keys are locked
    bool usb = false; // the link in use is USB
    bool document = false; // the offline document is open (then nothing above is set)
    bool venueMode = false; // venue mode is on (with or without a box or document)
};
// The state of a link facade.
MainMenuState MainMenuStateOf(const LinkFacade& facade);

class MainMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainMenu)
public:
    using Execute = std::function<void(int command)>;
    using StateSource = std::function<MainMenuState()>;

    MainMenu(IShellHost& shell, StateSource state, Execute execute, QWidget* parent);

    // Builds the items for the current state (each time the menu is about to show).
    void Rebuild();
    // The item of a command id in the menu or its sub-menus (a sub-menu's own id finds its entry),
    // or null.
    QAction* Action(int command) const;
    bool IsAdministratorMenu() const { return m_administrator; }
    // Texts again in the current language.
    void Retranslate();

private:
    struct Item
    {
        int command;
        const char* text; // source text
        const char* name; // object name
    };

    QMenu* AddSubMenu(const Item& item);
    QAction* AddItem(QMenu* menu, const Item& item, QActionGroup* group = nullptr);
    void AddLanguages();
    void AddUserMode();
    void AddPasswordChange();
    void AddSkins();
    void AddEqText();
    void AddDocument(bool open);
    void AddVenue(bool on);
    void ClearItems();
    void TranslateItems(const QMenu* menu);

    IShellHost& m_shell;
    StateSource m_state;
    Execute m_execute;
    bool m_administrator = false;
};
