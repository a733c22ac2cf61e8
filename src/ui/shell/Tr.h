#pragma once
// Translation with the contexts the program's texts are filed under. A text not found in its own
// context is looked up in the context without a name, where the shared texts live.

#include <QString>

namespace vlxui {

inline constexpr const char* kNoContext = "";
// The main window's own texts.
inline constexpr const char* kMainWindowContext = "mainWindow";

QString Tr(const char* context, const char* sourceText);
// Shorthand for the context without a name.
inline QString Tr(const char* sourceText)
{
    return Tr(kNoContext, sourceText);
}

} // namespace vlxui
