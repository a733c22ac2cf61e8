#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>

class SSkin;

// Common part of NyCheckButton and NyRadioButton: a push-button-looking, checkable button
// drawn from an eight-state skin, with an optional caption, tooltip and text colour per
// check state ("multitext", "multitip", "multicolor"). The button toggles itself only with
// autoCheck; without it a click only reaches the owner, who decides.
//
// Signals: clicked() is the click notification (user clicks, Space on the check button,
// the accessible press action); toggled() is Qt's state-change notification.
class NyButtonBase : public QAbstractButton
{
    Q_OBJECT
public:
    void SetSkin(const QString& name);
    void SetFocusSkin(const QString& name);
    const SSkin* GetSkin() const { return m_skin; }
    void SetAutoCheck(bool autoCheck) { m_autoCheck = autoCheck; }
    bool GetAutoCheck() const { return m_autoCheck; }

    // Source texts (English, translated through the translator): unchecked / checked.
    void SetTips(const QString& tip1, const QString& tip2);
    void SetTexts(const QString& text1, const QString& text2);
    void SetTextColors(const QColor& color1, const QColor& color2);
    void SetMultiTip(bool enable);
    void SetMultiText(bool enable);
    void SetMultiColor(bool enable);
    bool GetMultiTip() const { return m_multiTip; }
    bool GetMultiText() const { return m_multiText; }
    bool GetMultiColor() const { return m_multiColor; }
    // Source caption used when multitext is off.
    void SetCaption(const QString& sourceText);
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    // Translation context of the source texts; "mainWindow" unless set.
    void SetTranslationContext(const QByteArray& context);

    // Layout attributes, names without regard to case: "autoCheck", "multitip", "tip1",
    // "tip2", "multitext", "text1", "text2", "multicolor", "colortext1", "colortext2",
    // "skin", "focusSkin", "checked", "text", "colorText". false for an unknown name.
    bool SetAttribute(const QString& name, const QString& value);

    // The skin image index for the current state (hover, pushed, checked, disabled).
    int SkinIndex() const;

    // Does what a full click by the user does: toggles or checks with autoCheck, then fires
    // the click notification. Used by Space and by assistive technology.
    virtual void PerformClick() = 0;

    QSize sizeHint() const override;

protected:
    explicit NyButtonBase(QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The button never flips itself in the click path; the subclasses do it where the rules say.
    void nextCheckState() override { }

private:
    void ApplyState();
    QString Translate(const QString& source) const;

    const SSkin* m_skin = nullptr;
    const SSkin* m_focusSkin = nullptr;
    bool m_autoCheck = false;
    bool m_multiTip = false;
    bool m_multiText = false;
    bool m_multiColor = false;
    QString m_tip1, m_tip2, m_text1, m_text2, m_caption;
    QColor m_color1, m_color2;
    QColor m_textColor;
    QByteArray m_context = "mainWindow";
};
