/*
 * Keeps one address field to digits and '.', and hands the focus on to the next sibling field
 * after a third character or a dot. Keys that yield no single printable character go straight to
 * QLineEdit, so Backspace, the arrows and shortcuts still work. Leaving the field clamps a value
 * above 255 to 255.
 */
#include "ui/widgets/SEditIP.h"

#include <QKeyEvent>

SEditIP::SEditIP(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, QColor(0x50, 0x50, 0x50));
    setPalette(pal);
}

void SEditIP::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event); // editing and navigation keys
        return;
    }
    const QChar c = typed.at(0);
    const bool dot = c == QLatin1Char('.');
    // Other printable characters are accepted but dropped, so they reach neither the text nor the
    // parent.
    if (!dot && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
        event->accept();
        return;
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Text, QColor(0x50, 0x50, 0x50, 0xff));
    setPalette(pal);
    // A dot is never inserted; it only moves the focus on.
    if (!dot)
        QLineEdit::keyPressEvent(event);
    event->accept();
    // For example, typing 1, 9, 2 hops to the next field after the 2. The maximum length of 3 also
    // blocks a fourth digit.
    if (dot || text().size() > 2)
        FocusNextField();
}

void SEditIP::FocusNextField()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QObjectList& siblings = parent->children();
    // The next field is the next child of the parent. If that child is not an SEditIP, no hop
    // happens.
    const qsizetype i = siblings.indexOf(this);
    if (i < 0 || i + 1 >= siblings.size())
        return;
    if (auto* next = qobject_cast<SEditIP*>(siblings.at(i + 1))) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
}

void SEditIP::focusInEvent(QFocusEvent* event)
{
    // Digits only: no input method composition while the field has the focus.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QLineEdit::focusInEvent(event);
}

void SEditIP::focusOutEvent(QFocusEvent* event)
{
    setAttribute(Qt::WA_InputMethodEnabled, true);
    bool ok = false;
    // The ok flag skips non-numeric text. For example, "300" becomes "255", while "12" and "" stay
    // as they are.
    if (text().toInt(&ok) > 255 && ok)
        setText(QStringLiteral("255"));
    QLineEdit::focusOutEvent(event);
}
