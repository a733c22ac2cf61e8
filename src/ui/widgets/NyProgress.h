#pragma once

#include <QWidget>

class SSkin;

// A plain progress bar drawn from a background and a position skin; no text. A vertical
// bar fills from the bottom up.
class NyProgress : public QWidget
{
    Q_OBJECT
public:
    explicit NyProgress(QWidget* parent = nullptr);

    void SetRange(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    void SetValue(int value);
    int GetValue() const { return m_value; }
    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    void SetSkins(const QString& background, const QString& position);
    // The filled part in client coordinates (empty at the minimum).
    QRect GetPositionRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_vertical = false;
    const SSkin* m_background = nullptr;
    const SSkin* m_position = nullptr;
};
