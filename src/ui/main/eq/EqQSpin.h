#pragma once

#include <QWidget>

class QToolButton;
class SEdit2;

// The small up/down spin button of an EQ band's Q (id 3P00 + b). Its value is a QTable index; its
// buddy, the "edit_spin" field (7P00 + b), shows the value as the Q text. The arrows step the value
// by one within the range and report it with stepped(); SetValue and SetRange from code move the
// value and the buddy's text and report nothing.
class EqQSpin final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EqQSpin)
public:
    explicit EqQSpin(QWidget* parent = nullptr);

    void SetBuddy(SEdit2* buddy);
    // Names the arrows for assistive technology ("up" and "down" of `name`).
    void SetArrowNames(const QString& up, const QString& down);
    SEdit2* Buddy() const { return m_buddy; }

    // Keeps the value inside the new range (without a report).
    void SetRange(int min, int max);
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }
    void SetValue(int value);
    int Value() const { return m_value; }

    // What an arrow does: one step up (+1) or down (−1), reported when the value moved.
    void StepBy(int steps);

signals:
    // The user moved the value (an arrow); the buddy already shows it.
    void stepped(int value);

private:
    void ShowText();

    QToolButton* m_up;
    QToolButton* m_down;
    SEdit2* m_buddy = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};
