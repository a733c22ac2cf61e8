#pragma once

#include "ui/widgets/AnimationTimeline.h"

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>

class SkinImage;

// A small round marker on the EQ graph (band thumbs, filter thumbs, Q markers). It never
// moves itself while dragged: it reports the place the user asks for in EventThumbMoving and
// the owner decides. Its place is also kept as a fraction of the parent rectangle, so a
// resize of the parent keeps it at the same relative spot until the owner re-places it.
//
// A drag is bracketed by EventGestureBegin (left press) and EventGestureEnd (its release, or
// the thumb being hidden or disabled before it, as when a visible window is destroyed), with
// every EventThumbMoving of the drag in between, so the owner can undo a drag as one step. Moves
// from code (CenterAt, the parent's layout, the pulse) fire none of the three.
class SMoveThumb : public QWidget, public ITimelineHandler
{
    Q_OBJECT
    Q_PROPERTY(float xFloat READ GetXFloat WRITE SetXFloat)
    Q_PROPERTY(float yFloat READ GetYFloat WRITE SetYFloat)
    Q_PROPERTY(bool canXMove READ GetCanXMove WRITE SetCanXMove)
    Q_PROPERTY(bool canYMove READ GetCanYMove WRITE SetCanYMove)
    Q_PROPERTY(QColor centerColor READ GetCenterColor WRITE SetCenterColor)
    Q_PROPERTY(int index READ GetIndex WRITE SetIndex)
    Q_PROPERTY(QString text READ GetText WRITE SetText)
    Q_PROPERTY(Qt::Alignment alignment READ GetAlignment WRITE SetAlignment)
    Q_PROPERTY(QString skin READ GetSkin WRITE SetSkin)
    Q_PROPERTY(QSize layoutSize READ GetLayoutSize WRITE SetLayoutSize)
    Q_PROPERTY(bool pulsing READ IsPulsing WRITE SetPulsing NOTIFY PulsingChanged)
public:
    static constexpr int kPulseFrames = 50;

    explicit SMoveThumb(QWidget* parent = nullptr);
    ~SMoveThumb() override;

    void SetXFloat(float x) { m_xFloat = x; }
    void SetYFloat(float y) { m_yFloat = y; }
    float GetXFloat() const { return m_xFloat; }
    float GetYFloat() const { return m_yFloat; }
    void SetCanXMove(bool can) { m_canXMove = can; }
    void SetCanYMove(bool can) { m_canYMove = can; }
    bool GetCanXMove() const { return m_canXMove; }
    bool GetCanYMove() const { return m_canYMove; }
    void SetCenterColor(const QColor& color);
    QColor GetCenterColor() const { return m_centerColor; }
    // The disc's outer colour: the centre colour with 57 added to each of R, G and B, modulo 256.
    QColor GetSurroundColor() const;
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    // The band number or label drawn on the thumb, and its alignment.
    void SetText(const QString& text);
    const QString& GetText() const { return m_text; }
    void SetAlignment(Qt::Alignment align);
    Qt::Alignment GetAlignment() const { return m_align; }
    // Background image drawn over the disc (the Q markers); empty name for none.
    void SetSkin(const QString& name);
    QString GetSkin() const;
    void SetLayoutSize(const QSize& size);
    QSize GetLayoutSize() const { return m_layoutSize; }

    // Centres the thumb on (x, y) (integer halves) and remembers the place as fractions of
    // the parent rectangle.
    void CenterAt(int x, int y);
    // Called with the parent rectangle whenever the parent is laid out: places the thumb at
    // its remembered fractions of it.
    void UpdateFloatPosition(const QRect& parentRect);
    QRect GetParentRect() const { return m_parentRect; }

    void StartPulse();
    void StopPulse();
    void SetPulsing(bool pulsing) { pulsing ? StartPulse() : StopPulse(); }
    bool IsPulsing() const { return m_pulsing; }
    int GetPulseCount() const { return m_pulseCount; }
    bool IsDragging() const { return m_dragging; }

    void OnNextFrame() override;
    QSize sizeHint() const override;

signals:
    // Proposed top-left corner (parent coordinates) and the current one.
    void EventThumbMoving(int index, int left, int top, int oldLeft, int oldTop);
    // A user drag starts / ends (see the class comment). Always paired, never nested.
    void EventGestureBegin();
    void EventGestureEnd();
    void PulsingChanged(bool pulsing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EndDrag();
    // The disc and the laid-out text are made when the thumb paints (many thumbs are set up and
    // resized several times before they first show, some never do): these mark them stale.
    void RebuildDisc();
    void RebuildDisc(qreal dpr);
    void PrepareText();

    float m_xFloat = 0.0f;
    float m_yFloat = 0.0f;
    bool m_canXMove = true;
    bool m_canYMove = true;
    QColor m_centerColor = QColor(200, 200, 200, 0);
    QRect m_parentRect;
    bool m_dragging = false;
    QPoint m_dragOffset;
    int m_index = -1;
    int m_pulseCount = 0;
    bool m_pulsing = false;
    QSize m_layoutSize = QSize(18, 18);
    QString m_text;
    QStaticText m_staticText;
    bool m_textPrepared = false;
    Qt::Alignment m_align = Qt::AlignCenter;
    const SkinImage* m_skin = nullptr;
    QPixmap m_disc;
    QPen m_textPen;
};
