#pragma once
// The modal wait window: a small tool window with a spinning "loading" picture and the text
// "txt_wait" ("Connecting,Please wait" unless the opener gives another). At most one is open;
// ShowLoading runs it modally and returns when CloseLoading (or its close button) ends it.

#include <QDialog>

class CaptionBar;
class QLabel;

class CDlgLoadingWnd : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 180;
    static constexpr const char* kDefaultText = "Connecting,Please wait";

    // An empty text shows the default one.
    explicit CDlgLoadingWnd(const QString& text, QWidget* owner = nullptr);
    ~CDlgLoadingWnd() override;

    // The open loading window, or null.
    static CDlgLoadingWnd* Current();

    QString Text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowText();

    QString m_text;
    CaptionBar* m_caption;
    QLabel* m_wait; // "txt_wait"
};

// Opens the loading window over the owner and runs it until it is closed; does nothing when one is
// open already.
void ShowLoading(QWidget* owner, const QString& text = {});
// Ends the open loading window with result 2; does nothing when none is open.
void CloseLoading();
