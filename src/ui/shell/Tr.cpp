/*
 * Looks a text up in its own context first, and falls back to the unnamed context when that lookup
 * returns the source text unchanged.
 */
#include "ui/shell/Tr.h"

#include <QCoreApplication>
#include <cstring>

namespace vlxui {

QString Tr(const char* context, const char* sourceText)
{
    const QString own = QCoreApplication::translate(context, sourceText);
    if (context == nullptr || *context == '\0' || own != QString::fromUtf8(sourceText))
        return own;
    return QCoreApplication::translate(kNoContext, sourceText);
}

} // namespace vlxui
