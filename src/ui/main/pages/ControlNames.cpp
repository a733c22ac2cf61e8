/*
 * Builds the names screen readers hear for the channel pages' controls from the binding table's
 * source texts. Each text is translated in the main window's context and its "&&" turned into "&".
 * Trailing colons are trimmed, then the caption is joined with its page's name or its group's
 * name.
 */
#include "ui/main/pages/ControlNames.h"

#include "ui/shell/Tr.h"

#include <cstring>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

// Groups that name what the control does to the thing its caption names.
bool GroupGoesAfter(const char* group)
{
    // Compares the untranslated source text, so the order is the same in every language: group
    // "Volume" with caption "MIC A" gives "MIC A Volume".
    return std::strcmp(group, "Polarity") == 0 || std::strcmp(group, "Volume") == 0;
}

QString WithoutColon(QString text)
{
    // Chops ASCII and full-width (U+FF1A) colons in a loop, so "Input Gain::" also loses both;
    // trimmed() then drops whitespace left at either end.
    while (!text.isEmpty() && (text.endsWith(QChar(':')) || text.endsWith(QChar(0xff1a))))
        text.chop(1);
    return text.trimmed();
}

QString Joined(const QString& first, const QString& second)
{
    // An empty first part gives the second alone, with no leading space.
    return first.isEmpty() ? second : first + QChar(' ') + second;
}

} // namespace

QString DisplayText(const char* source)
{
    QString text = Tr(kMainWindowContext, source);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

QString ControlAccessibleName(const Binding& binding, const QString& pageName)
{
    const QString caption = WithoutColon(DisplayText(binding.caption));
    // Channel selection and "EQ PASS" repeat on every page, so the page name tells them apart:
    // "Main output" with "EQ PASS" gives "Main output EQ PASS".
    if (binding.rule == BindingRule::ChannelSelect || binding.rule == BindingRule::EqPass)
        return Joined(pageName, caption);
    if (binding.group == nullptr)
        return caption;
    const QString group = WithoutColon(DisplayText(binding.group));
    return GroupGoesAfter(binding.group) ? Joined(caption, group) : Joined(group, caption);
}

QString PageControlName(const QString& pageName, const char* caption)
{
    return Joined(pageName, WithoutColon(DisplayText(caption)));
}
