/*
 * Holds the helpers of the preset dialogs that need no template: wording a failed link result, a
 * one-second tip, a message box without a caption, and the post that makes the main window redraw
 * recalled settings.
 */
#include "ui/dialogs/PresetDialogs.h"

#include "common/Link/LinkFacade.h"
#include "common/Link/WindowMessages.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/CTipWnd.h"

#include <QAbstractButton>

namespace presetdlg {

QString FailureText(LinkResult result, const char* failureText)
{
    // Only LinkClosed gets a text of its own; every other failure uses the caller's text.
    return vlxui::Tr(result == LinkStatus::LinkClosed ? "Device not connected" : failureText);
}

void ShowTipAbove(QAbstractButton* button, const char* sourceText)
{
    const QPoint at = button->mapToGlobal(QPoint(button->width() / 2, 0));
    CTipWnd::ShowTip(at.x(), at.y(), vlxui::Tr(sourceText), kTipMs);
}

void ShowNotice(QWidget* owner, const char* sourceText)
{
    vlxui::ShowMessageBoxTr(owner, sourceText, vlxui::MsgCaption::None);
}

void ShowRecalledSettings(LinkFacade& facade, intptr_t lParam)
{
    // If the facade has no window sink, nothing is posted and the window is not told.
    if (IWindowSink* window = facade.WindowSink())
        window->Post(UM_UI_UPDATE, UPDATE_ALL, lParam);
}

} // namespace presetdlg
