#pragma once

#include <QAbstractButton>

class SSkin;

// A small button drawn only from a three-state skin (normal, hover, pushed); the tab
// strip's close buttons use it.
class SImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SImageButton(const QString& skin, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SSkin* m_skin = nullptr;
};
