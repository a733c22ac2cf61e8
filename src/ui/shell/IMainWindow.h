#pragma once
// What the application shell needs of the main window. The program's real window (CMainDlg with
// its CUIEventHandler) implements this; CPlaceholderMainWindow is a stand-in with the same
// contract. AppContext::RunMainWindow drives a window through its life:
//
//   factory(app)           construct the window (not shown)
//   app publishes it       MainWindow() / MainWindowQueue() become non-null
//   InitDialog()           window initialisation: create the tray (TrayController), apply the
//                          stored skin, look up its widgets, refresh from the parameter block
//   shown or hidden        the shell centres it and shows it topmost for 500 ms ("-hide": hidden)
//   ... event loop ...     messages from other threads arrive through MessageQueue()
//   CloseHandler()         the window's close path (close button, WM close, tray "Exit"): remove
//                          the tray icon, save the settings, close the link, stop the wireless
//                          server, AppContext::ReleaseInstance(), hide and quit the event loop
//   app unpublishes it     pointers reset to null, the queue closed
//   destroyed
//
// The shell calls Retranslate() after a language switch and ApplySkin() for a skin command; menu
// commands of the shell (tray menu, language, skin, About) go through ShellCommands.

#include <cstdint>

class TrayController;
class QtWindowMessageQueue;
class QWidget;

class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    // The top-level widget.
    virtual QWidget* Window() = 0;
    // Where other threads post and send the window's messages; lives as long as the window.
    virtual QtWindowMessageQueue* MessageQueue() = 0;
    // The tray of the window, null before InitDialog and after the close handler removed it.
    virtual TrayController* Tray() = 0;

    virtual void InitDialog() = 0;
    virtual void Retranslate() = 0;
    // Any index; outside 0..5 the default skin shows.
    virtual void ApplySkin(int skinIndex) = 0;
    virtual void CloseHandler() = 0;
};
