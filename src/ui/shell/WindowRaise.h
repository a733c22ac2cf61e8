#pragma once
// Keeping a top-level window above the others for a moment: at start (500 ms) and when a second
// start of the program asks the first copy to come forward (200 ms). The stays-on-top state is
// changed on the native window, so the window is neither re-created nor hidden on the way.

class QTimer;
class QWidget;

namespace vlxshell {

void SetTopmost(QWidget* window, bool topmost);
bool IsTopmost(const QWidget* window);
// Shows the window normally, brings it to the front and makes it topmost; `timer` (single shot)
// ends the topmost state after `ms`.
void RaiseTopmostFor(QWidget* window, QTimer& timer, int ms);

} // namespace vlxshell
