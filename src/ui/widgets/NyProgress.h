#pragma once

#include <QWidget>

class SkinImage;

// A plain progress bar drawn from a background and a position skin; no text. A vertical
// bar fills from the bottom up. Its settings are properties a Designer layout can give.
class NyProgress : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int min READ GetMin WRITE SetMin)
    Q_PROPERTY(int max READ GetMax WRITE SetMax)
    Q_PROPERTY(int value READ GetValue WRITE SetValue NOTIFY ValueChanged)
    Q_PROPERTY(bool vertical READ IsVertical WRITE SetVertical)
    Q_PROPERTY(QString backgroundSkin READ GetBackgroundSkin WRITE SetBackgroundSkin)
    Q_PROPERTY(QString positionSkin READ GetPositionSkin WRITE SetPositionSkin)
public:
    explicit NyProgress(QWidget* parent = nullptr);

    void SetRange(int min, int max);
    // The minimum; the maximum follows when it would be lower.
    void SetMin(int min) { SetRange(min, qMax(m_max, min)); }
    // The maximum; never below the minimum.
    void SetMax(int max) { SetRange(m_min, max); }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    void SetValue(int value);
    int GetValue() const { return m_value; }
    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    void SetSkins(const QString& background, const QString& position);
    void SetBackgroundSkin(const QString& name);
    void SetPositionSkin(const QString& name);
    QString GetBackgroundSkin() const;
    QString GetPositionSkin() const;
    // The filled part in client coordinates (empty at the minimum).
    QRect GetPositionRect() const;

    QSize sizeHint() const override;

signals:
    // The shown value changed (a progress bar has no user input: every change is the owner's).
    void ValueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_vertical = false;
    const SkinImage* m_background = nullptr;
    const SkinImage* m_position = nullptr;
};
