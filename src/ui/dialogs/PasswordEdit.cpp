#include "ui/dialogs/PasswordEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

// Turns a line edit into a hidden, digits-only field whose validator accepts zero up to `digits`
// digits; for example, 6 gives the pattern "[0-9]{0,6}".
void MakeDigitPasswordEdit(QLineEdit* edit, int digits)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setInputMethodHints(
        Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    const QRegularExpression upToDigits(QStringLiteral("[0-9]{0,%1}").arg(digits));
    edit->setValidator(new QRegularExpressionValidator(upToDigits, edit));
}
