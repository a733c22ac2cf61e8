#include "ui/main/PresetContext.h"

#include "ui/main/MainDlg.h"
#include "ui/shell/ShellHost.h"

PresetDialogContext PresetContextOf(CMainDlg& window)
{
    PresetDialogContext context;
    context.model = window.Devices().model;
    context.facade = window.Devices().facade;
    context.jobs = window.Jobs();
    context.settings = &window.Shell().Settings();
    context.modeFolder = window.Shell().AppDataFolder() / "mode";
    return context;
}
