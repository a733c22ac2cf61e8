#pragma once

#include <QLineEdit>

// One field of an SIPAddressCtrl: up to three digits. A third digit or "." moves the focus
// to the next field; a value above 255 becomes 255 when the field loses the focus.
class SEditIP : public QLineEdit
{
    Q_OBJECT
public:
    explicit SEditIP(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FocusNextField();
};
