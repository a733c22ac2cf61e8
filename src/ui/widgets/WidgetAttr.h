#pragma once

#include <QColor>
#include <QString>

// Parsing of the attribute strings the layouts give the widgets.
namespace WidgetAttr {

// A decimal or "0x"-prefixed hexadecimal integer; `fallback` when it is neither.
inline int ParseInt(const QString& text, int fallback = 0)
{
    bool ok = false;
    const QString t = text.trimmed();
    const int v
        = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok, 10);
    return ok ? v : fallback;
}

// The layouts' colours: "#RRGGBB" or "#RRGGBBAA", or "rgb(r,g,b)" / "rgba(r,g,b,a)".
inline QColor ParseColor(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')) && t.size() == 9) {
        bool ok = false;
        const uint v = t.mid(1).toUInt(&ok, 16);
        if (ok)
            return QColor((v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    if (t.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive)) {
        const int open = t.indexOf(QLatin1Char('('));
        const int close = t.lastIndexOf(QLatin1Char(')'));
        const QStringList parts = t.mid(open + 1, close - open - 1).split(QLatin1Char(','));
        if (parts.size() >= 3) {
            const int a = parts.size() > 3 ? parts[3].trimmed().toInt() : 255;
            return QColor(
                parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt(), a);
        }
    }
    return QColor(t);
}

// Switch attributes whose value turns a feature off only when it is exactly "0".
inline bool ParseSwitch(const QString& text)
{
    return text != QLatin1String("0");
}

} // namespace WidgetAttr
