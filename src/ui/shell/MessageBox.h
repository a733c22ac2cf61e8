#pragma once
// The program's message box: a plain-text message, one of the captions the windows use, and an
// OK or Yes/No button row whose texts go through the translator. Results use the classic codes.

#include <QString>

class QMessageBox;
class QWidget;

namespace vlxui {

enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };

enum class MsgCaption {
    None, // no caption
    Prompt, // "prompt", translated in the context "messagebox"
    Error, // "Error", translated
    ErrorFixed // "ERROR", shown as it is (before any translator is installed)
};

inline constexpr const char* kMessageBoxName = "XML_MSGBOX";

QString CaptionText(MsgCaption caption);

// Builds the box without showing it; the caller owns it. The text is always plain text.
QMessageBox* CreateMessageBox(
    QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons);
// The button the user chose, as an ID* code; closing the box counts as its escape button.
int ResultOf(const QMessageBox& box);

// Runs the box modally and returns the chosen ID* code.
int ShowMessageBox(
    QWidget* owner, const QString& text, MsgCaption caption, MsgButtons buttons = MsgButtons::Ok);
// The same for a source text of the context without a name, translated here.
int ShowMessageBoxTr(
    QWidget* owner, const char* sourceText, MsgCaption caption, MsgButtons buttons = MsgButtons::Ok);

} // namespace vlxui
