#include "ui/shell/WindowRaise.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vlxshell {

void SetTopmost(QWidget* window, bool topmost)
{
    if (window == nullptr)
        return;
    // QWidget::setWindowFlags would re-create (and hide) a shown window; the native window takes the
    // change in place, and the widget's copy of the flags is brought in line without side effects.
    if (QWindow* handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    window->overrideWindowFlags(flags);
}

bool IsTopmost(const QWidget* window)
{
    return window != nullptr && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void RaiseTopmostFor(QWidget* window, QTimer& timer, int ms)
{
    if (window == nullptr)
        return;
    window->showNormal();
    window->raise();
    window->activateWindow();
    SetTopmost(window, true);
    timer.setSingleShot(true);
    timer.disconnect();
    QObject::connect(&timer, &QTimer::timeout, window, [window] { SetTopmost(window, false); });
    timer.start(ms);
}

} // namespace vlxshell
