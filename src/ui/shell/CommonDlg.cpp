/*
 * Implements the dialog host's event path. WireControls turns each button click into a Command
 * event carrying the button's object name and "id" property, and RouteEvent offers that event to
 * the handler before falling back to the id rule. The base handler takes the shared window buttons
 * by object name, but only after OnInitDialog has set its dialog, and only for senders inside that
 * dialog.
 */
#include "ui/shell/CommonDlg.h"

#include "ui/shell/Theme.h"

#include <QAbstractButton>
#include <QEvent>

namespace {

constexpr const char* kIdProperty = "id";

} // namespace

bool CCommonEventHandler::OnEvent(const DlgEvent& event)
{
    // Before OnInitDialog nothing is taken here, so clicks fall through to the host's id rule.
    if (m_dialog == nullptr)
        return false;
    auto* widget = qobject_cast<QWidget*>(event.sender);
    if (widget == nullptr || (widget != m_dialog && !m_dialog->isAncestorOf(widget)))
        return false;
    if (event.kind != DlgEvent::Kind::Command)
        return false;
    if (event.name == QLatin1String("btn_close")) {
        // Ends the modal run; a close button with an id (the caption bars' has 2) gives it as the
        // result, like the id rule.
        m_dialog->done(event.id != 0 ? event.id : int(QDialog::Rejected));
    } else if (event.name == QLatin1String("btn_min")) {
        m_dialog->showMinimized();
    } else if (event.name == QLatin1String("btn_max")) {
        m_dialog->showMaximized();
    } else if (event.name == QLatin1String("btn_restore")) {
        m_dialog->showNormal();
    } else if (event.name == QLatin1String("btnOK")) {
        m_dialog->done(1);
    } else if (event.name == QLatin1String("btnCancel")) {
        m_dialog->done(2);
    } else {
        return false;
    }
    return true;
}

intptr_t CCommonEventHandler::OnMessage(uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

// The program's dialogs are frameless tool windows: their layouts bring a caption bar of their own.
CommonDlgBase::CommonDlgBase(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{ }

void CommonDlgBase::ApplyTheme()
{
    // The theme rules are appended to the sheet, so rules set in the layout stay in force.
    setStyleSheet(styleSheet() + vlxtheme::DialogStyleSheet(vlxtheme::Current(), objectName()));
}

void CommonDlgBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The layout's texts are re-read first, so texts the handler sets in OnRetranslate
        // overwrite the generated ones.
        RetranslateLayout();
        if (CCommonEventHandler* handler = Handler())
            handler->OnRetranslate();
    }
    QDialog::changeEvent(event);
}

void CommonDlgBase::RouteEvent(const DlgEvent& event)
{
    CCommonEventHandler* handler = Handler();
    if (handler != nullptr && handler->OnEvent(event))
        return;
    if (event.kind != DlgEvent::Kind::Command)
        return;
    // For example, an untaken button with id 2 ends the dialog with 2; with id 0 or 3 the click
    // does nothing.
    if (event.id == 1)
        done(1);
    else if (event.id == 2)
        done(2);
}

intptr_t CommonDlgBase::HandleMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    CCommonEventHandler* handler = Handler();
    return handler != nullptr ? handler->OnMessage(msg, wParam, lParam) : 0;
}

void CommonDlgBase::WireControls()
{
    // Only buttons existing at this call are wired; the constructor calls it right after setupUi,
    // so buttons added later get no routing.
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            DlgEvent event;
            event.kind = DlgEvent::Kind::Command;
            event.sender = button;
            event.name = button->objectName();
            // A button without the property reads as 0, which the id rule ignores.
            event.id = button->property(kIdProperty).toInt();
            RouteEvent(event);
        });
    }
}
