#pragma once

#include <QFont>
#include <QPen>
#include <QRect>
#include <QStaticText>
#include <QWidget>

class SChromeTabCtrl;
class ImageButton;
class SkinImage;

// One tab of an SChromeTabCtrl (or its new-tab button, which has no position). The control
// places it; the tab slides to a new place over 200 ms and can be dragged along the strip.
class SChromeTab : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool allowClose READ GetAllowClose WRITE SetAllowClose)
public:
    static constexpr int kSlideMs = 200;

    int GetPosition() const { return m_position; }
    int GetCreationIndex() const { return m_creationIndex; }
    bool IsMoved() const { return m_moved; }
    bool IsChecked() const { return m_checked; }
    bool IsNewButton() const { return m_isNewButton; }
    bool IsSliding() const { return m_duration > 0; }
    QRect GetSlideTarget() const { return m_to; }

    void SetText(const QString& text);
    const QString& GetText() const { return m_text; }
    void SetAllowClose(bool allow) { m_allowClose = allow; }
    bool GetAllowClose() const { return m_allowClose; }
    ImageButton* GetCloseButton() const { return m_closeButton; }

    // Starts (or restarts) the slide from the current rectangle to `to`.
    void SlideTo(const QRect& to, qint64 now);
    // Places the tab for time `now`; ends the slide at or after its duration.
    void AnimationFrame(qint64 now);
    void StopSliding() { m_duration = 0; }

    QSize sizeHint() const override;

signals:
    void EventChromeTabDbClick(int creationIndex, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class SChromeTabCtrl;
    SChromeTab(SChromeTabCtrl* ctrl, bool newButton);
    void SetChecked(bool checked);
    void SetCloseButton(ImageButton* button);
    void UpdateTextLayout();

    SChromeTabCtrl* m_ctrl;
    bool m_isNewButton = false;
    bool m_allowClose = true;
    QPoint m_dragPoint;
    int m_position = -1;
    int m_creationIndex = -1;
    bool m_moved = false;
    bool m_checked = false;
    bool m_pressed = false;
    QRect m_from;
    QRect m_to;
    qint64 m_start = 0;
    int m_duration = 0;
    QString m_text;
    QStaticText m_staticText;
    QFont m_textFont;
    QPen m_textPen;
    const SkinImage* m_skin = nullptr;
    ImageButton* m_closeButton = nullptr;
};
