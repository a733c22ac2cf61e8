#pragma once

#include <QTimer>
#include <QWidget>

// The animated "loading" picture of the wait window: twelve spokes whose brightness runs round,
// one step every 80 ms while shown. It draws to any size; the wait window shows it at 100 x 100.
class LoadingSpinner : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSpokes = 12;
    static constexpr int kStepMs = 80;

    explicit LoadingSpinner(QWidget* parent = nullptr);

    int GetStep() const { return m_step; }
    QSize sizeHint() const override { return QSize(100, 100); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};
