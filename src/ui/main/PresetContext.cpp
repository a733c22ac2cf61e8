#include "ui/main/PresetContext.h"

#include "ui/main/WindowServices.h"

PresetDialogContext PresetContextOf(WindowServices& services)
{
    PresetDialogContext context;
    context.model = &services.model;
    context.facade = &services.facade;
    context.jobs = &services.jobs;
    context.settings = &services.settings;
    context.modeFolder = services.modeFolder;
    return context;
}
