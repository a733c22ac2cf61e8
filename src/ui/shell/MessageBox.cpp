/*
 * Builds and runs the program's modal message boxes. A MsgButtons value selects a fixed row of
 * ButtonSpec entries. Each entry becomes a QPushButton with a translated text, an object name and
 * an "id" property holding its ID* code. ResultOf reads that property back from the clicked
 * button, or from the escape button when the box was closed without a click. ShowMessageBox runs
 * the whole sequence: create, exec, read the result, delete.
 */
#include "ui/shell/MessageBox.h"

#include "ui/shell/Theme.h"

#include "ui/shell/Tr.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace vlxui {
namespace {

// One button of a row: its result code, its translation context and source text, its object name,
// and the role that places it in the box.
struct ButtonSpec
{
    int id;
    const char* context;
    const char* text;
    const char* objectName;
    QMessageBox::ButtonRole role;
};

// OK and Cancel are translated in the kNoContext context, the other buttons in "messagebox".
const ButtonSpec kOk {IDOK, kNoContext, "OK", "btnOK", QMessageBox::AcceptRole};
const ButtonSpec kCancel {IDCANCEL, kNoContext, "Cancel", "btnCancel", QMessageBox::RejectRole};
const ButtonSpec kYes {IDYES, "messagebox", "Yes", "btnYes", QMessageBox::YesRole};
const ButtonSpec kNo {IDNO, "messagebox", "No", "btnNo", QMessageBox::NoRole};
const ButtonSpec kAbort {IDABORT, "messagebox", "Abort", "btnAbort", QMessageBox::RejectRole};
const ButtonSpec kRetry {IDRETRY, "messagebox", "Retry", "btnRetry", QMessageBox::AcceptRole};
const ButtonSpec kIgnore {IDIGNORE, "messagebox", "Ignore", "btnIgnore", QMessageBox::DestructiveRole};

std::vector<ButtonSpec> Row(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return {kOk};
    case MsgButtons::OkCancel:
        return {kOk, kCancel};
    case MsgButtons::YesNo:
        return {kYes, kNo};
    case MsgButtons::YesNoCancel:
        return {kYes, kNo, kCancel};
    case MsgButtons::AbortRetryIgnore:
        return {kAbort, kRetry, kIgnore};
    case MsgButtons::RetryCancel:
        return {kRetry, kCancel};
    }
    // Reached only for a value outside the enum; it falls back to a single OK button.
    return {kOk};
}

constexpr const char* kIdProperty = "id";

} // namespace

QString CaptionText(MsgCaption caption)
{
    switch (caption) {
    case MsgCaption::None:
        return {};
    case MsgCaption::Prompt:
        return Tr("messagebox", "prompt");
    case MsgCaption::Error:
        return Tr("Error");
    case MsgCaption::ErrorFixed:
        return QStringLiteral("ERROR");
    }
    return {};
}

QMessageBox* CreateMessageBox(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons)
{
    auto* box = new QMessageBox(owner);
    box->setObjectName(kMessageBoxName);
    box->setStyleSheet(vlxtheme::DialogStyleSheet(vlxtheme::Current(), QString::fromLatin1(kMessageBoxName)));
    // Plain-text format keeps markup characters in a message from being rendered as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setWindowTitle(caption);
    box->setAccessibleName(caption.isEmpty() ? text : caption);
    box->setAccessibleDescription(text);
    box->setIcon(QMessageBox::NoIcon);
    const std::vector<ButtonSpec> row = Row(buttons);
    for (const ButtonSpec& spec : row) {
        QPushButton* button = box->addButton(Tr(spec.context, spec.text), spec.role);
        button->setObjectName(spec.objectName);
        button->setProperty(kIdProperty, spec.id);
        button->setAccessibleName(button->text());
    }
    // Closing the box picks Cancel, No or the only button, in that order of preference.
    QAbstractButton* escape = nullptr;
    // The first name found wins. For YesNoCancel, btnCancel is found first, so closing the box
    // picks Cancel. For AbortRetryIgnore, only btnIgnore matches.
    for (const char* name : {"btnCancel", "btnNo", "btnOK", "btnIgnore"}) {
        if (escape == nullptr)
            escape = box->findChild<QPushButton*>(name);
    }
    box->setEscapeButton(escape);
    // The default is the first entry of buttons(); value(0) yields null instead of failing on an
    // empty list.
    box->setDefaultButton(qobject_cast<QPushButton*>(box->buttons().value(0)));
    return box;
}

int ResultOf(const QMessageBox& box)
{
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        clicked = box.escapeButton();
    // With neither a clicked nor an escape button, the result is IDCANCEL.
    return clicked != nullptr ? clicked->property(kIdProperty).toInt() : IDCANCEL;
}

int ShowMessageBox(QWidget* owner, const QString& text, MsgCaption caption, MsgButtons buttons)
{
    QMessageBox* box = CreateMessageBox(owner, text, CaptionText(caption), buttons);
    box->exec();
    const int result = ResultOf(*box);
    // The box is deleted here, so its result has to be read first.
    delete box;
    return result;
}

int ShowMessageBoxTr(QWidget* owner, const char* sourceText, MsgCaption caption, MsgButtons buttons)
{
    return ShowMessageBox(owner, Tr(sourceText), caption, buttons);
}

} // namespace vlxui
