/*
 * Builds an edit's display name from its page tab name, its band or group, and its caption. Each
 * part is translated in the main window context. Part cleans up each caption before it is joined
 * with spaces.
 */
#include "ui/commands/EditNameText.h"

#include "model/PageBindings.h"
#include "ui/shell/Tr.h"

#include <QStringList>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

QString Part(const char* source)
{
    QString text = Tr(kMainWindowContext, source);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // The loop removes repeated colons too: "Gain::" becomes "Gain".
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) // ASCII or full-width colon
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString EditNameText(const EditName& name)
{
    if (!name.Known())
        return {};
    QStringList parts;
    // Only a valid page index contributes its default tab name.
    if (IsPageIndex(name.page))
        parts << Part(PageAt(name.page).defaultTabName);
    // Bands are stored from 0 and shown from 1: band 2 reads "Band 3". A band takes the place of
    // the group.
    if (name.band >= 0)
        parts << Tr(kMainWindowContext, "Band %1").arg(name.band + 1);
    else if (name.group != nullptr && name.page != kNoPage)
        parts << Part(name.group);
    // The caption is always added, even when other parts are missing.
    parts << Part(name.caption);
    // A control of no page says what it is after its caption: "Music Volume".
    if (name.group != nullptr && name.page == kNoPage)
        parts << Part(name.group);
    return parts.join(QLatin1Char(' '));
}
