#pragma once

#include <QAbstractButton>

class SkinImage;

// A small button drawn only from a three-state skin (normal, hover, pushed); the tab
// strip's close buttons use it. The skin is the property "skin" (by name).
class ImageButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString skin READ GetSkin WRITE SetSkin)
public:
    explicit ImageButton(QWidget* parent = nullptr);
    ImageButton(const QString& skin, QWidget* parent);
    void SetSkin(const QString& name);
    QString GetSkin() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SkinImage* m_skin = nullptr;
};
