/*
 * A two-arrow column, twelve pixels wide, steps an integer index within [m_min, m_max] and writes
 * the index's Q text into the buddy edit field. Only the arrows, through StepBy, emit stepped;
 * SetValue and SetRange change the value and the text without a signal.
 */
#include "ui/main/eq/EqQSpin.h"

#include "model/ValueText.h"
#include "ui/widgets/SEdit2.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

EqQSpin::EqQSpin(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setArrowType(arrow == m_up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(12, 10);
        arrow->setAutoRaise(true);
        layout->addWidget(arrow);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepBy(-1); });
    setFixedWidth(12);
}

void EqQSpin::SetBuddy(SEdit2* buddy)
{
    m_buddy = buddy;
    ShowText();
}

void EqQSpin::SetArrowNames(const QString& up, const QString& down)
{
    m_up->setAccessibleName(up);
    m_down->setAccessibleName(down);
}

void EqQSpin::SetRange(int min, int max)
{
    m_min = min;
    // An inverted range collapses onto min, so std::clamp always gets min ≤ max: SetRange(5, 2)
    // leaves 5..5, and the value becomes 5.
    m_max = std::max(min, max);
    SetValue(m_value);
}

void EqQSpin::SetValue(int value)
{
    m_value = std::clamp(value, m_min, m_max);
    ShowText();
}

void EqQSpin::StepBy(int steps)
{
    // At a bound a step does nothing: with m_max = 10 and value 10, StepBy(1) returns without a
    // signal.
    const int next = std::clamp(m_value + steps, m_min, m_max);
    if (next == m_value)
        return;
    m_value = next;
    ShowText();
    emit stepped(m_value);
}

void EqQSpin::ShowText()
{
    if (m_buddy != nullptr)
        m_buddy->setText(QString::fromStdString(QFieldText(m_value)));
}
