#pragma once
// "containerWnd": the output pages' extras beside the page switch — "FRF Setting" (9004), which
// opens the frequency-response display settings, and the work mode: "Manual" (14500) / "Auto"
// (14501) and "Sing" (14601) / "Disco" (14600), bound controls of no page. The window shows it
// on the output pages only.

#include <QWidget>

class PageBinder;
class QPushButton;

class OutputExtras final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OutputExtras)
public:
    OutputExtras(PageBinder& binder, QWidget* parent = nullptr);

    QPushButton* FrfSettingButton() const { return m_frf; }
    void Retranslate();

signals:
    // "FRF Setting" was clicked: the EQ curve display settings open here once they exist.
    void frfSettingClicked();

private:
    QPushButton* m_frf;
};
