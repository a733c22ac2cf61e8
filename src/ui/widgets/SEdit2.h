#pragma once

#include <QColor>
#include <QLineEdit>

class SkinImage;

// The numeric entry box beside a slider. Up, Down, the wheel and Enter become
// EventEditValueChanging so the owner can step or commit the bound value; a double click
// selects the whole text. Its settings are properties a Designer layout can give.
class SEdit2 : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool wantReturn READ GetWantReturn WRITE SetWantReturn)
    Q_PROPERTY(QString focusSkin READ GetFocusSkin WRITE SetFocusSkin)
    Q_PROPERTY(QColor backgroundColor READ GetBackgroundColor WRITE SetBackgroundColor)
public:
    explicit SEdit2(QWidget* parent = nullptr);

    // Drawn over the edit while it has the focus; an unknown name draws a dotted frame.
    void SetFocusSkin(const QString& name);
    QString GetFocusSkin() const;
    // The edit accepts Enter as input: Enter then fires nothing.
    void SetWantReturn(bool wantReturn) { m_wantReturn = wantReturn; }
    bool GetWantReturn() const { return m_wantReturn; }
    void SetBackgroundColor(const QColor& color);
    QColor GetBackgroundColor() const { return m_background; }

signals:
    // +1 Up key or wheel up, -1 Down key or wheel down, 0 Enter (commit the typed text).
    void EventEditValueChanging(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const SkinImage* m_focusSkin = nullptr;
    bool m_wantReturn = false;
    QColor m_background;
};
