#pragma once
// The About window: program icon, product name and version, in a 360 x 150 tool window.

#include <QDialog>

class CaptionBar;
class QLabel;

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 150;

    explicit AboutDialog(QWidget* owner = nullptr);

    static QString VersionText(); // "1.2.0", from the project version
    QString ProductName() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    CaptionBar* m_caption;
    QLabel* m_name;
    QLabel* m_version;
};
