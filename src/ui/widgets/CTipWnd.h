#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class SkinImage;

// The process's floating hint window (connection results, preset saved/recalled). One at a
// time: a new hint replaces the text of the shown one and restarts its timer. The window
// never takes the focus and hides itself after the given time.
class CTipWnd : public QWidget
{
    Q_OBJECT
public:
    // Where the anchor point sits on the window.
    enum AnchorMode { AnchorTopLeft = 0, AnchorBottomLeft = 1, AnchorTopRight = 2, AnchorBottomRight = 3 };

    // Shows `text` with the window's `corner` (bottom-left unless told) at the screen point (x, y)
    // for `durationMs` milliseconds.
    static void ShowTip(
        int x, int y, const QString& text, int durationMs, AnchorMode corner = AnchorBottomLeft);
    // Shows `text` for one second above the middle of `host`'s child whose "id" property is
    // `childId`, or at the mouse when there is no such child. Empty text shows nothing.
    static void ShowTipAt(QWidget* host, const QString& text, int childId);
    // Destroys the tip window at once.
    static void HideTip();
    // The tip window if one is shown.
    static CTipWnd* Instance();

    QString Text() const;
    void SetAnchor(const QPoint& anchor, AnchorMode mode);
    QPoint GetAnchor() const { return m_anchor; }
    AnchorMode GetAnchorMode() const { return m_mode; }
    bool IsTimerActive() const { return m_timer.isActive(); }
    int DurationMs() const { return m_timer.interval(); }

    ~CTipWnd() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CTipWnd();
    void Reposition();

    QLabel* m_label = nullptr;
    const SkinImage* m_background = nullptr;
    QTimer m_timer;
    QPoint m_anchor;
    AnchorMode m_mode = AnchorBottomLeft;
};
