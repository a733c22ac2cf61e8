#pragma once
// The password edits of the login and the password dialogs: the characters are hidden, and only
// digits can be typed or pasted, at most `digits` of them; the input method is told the text is
// secret (no prediction, no history). The limit is the validator's, not a maximum length: a text
// longer than that (set by code or assistive technology) stays whole, so the dialog's own checks
// see it as it is and say why it is refused.

class QLineEdit;

void MakeDigitPasswordEdit(QLineEdit* edit, int digits);
