#pragma once
// The caption bar of the program's frameless tool windows: title text on the left, a close button
// (object name "btn_close", id 2) on the right; dragging the bar moves the window.

#include <QWidget>

class QLabel;
class QToolButton;

class CaptionBar : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionBar(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;
    QToolButton* CloseButton() const { return m_close; }

signals:
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QToolButton* m_close;
};
