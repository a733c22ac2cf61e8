#pragma once
// The window and dialog tests answer every message box once, from a timer inside its modal loop.
// A box is marked on itself, not remembered by its address: a new box may be allocated where a
// deleted one was, and would then never be answered.

#include <QMessageBox>
#include <QVariant>

namespace testwait {

// True the first time a visible `box` is seen; marks it answered.
inline bool TakeUnansweredBox(QMessageBox* box)
{
    if (box == nullptr || !box->isVisible() || box->property("answeredByTest").toBool())
        return false;
    box->setProperty("answeredByTest", true);
    return true;
}

} // namespace testwait
