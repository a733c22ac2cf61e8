#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>

class SkinImage;

// Common part of NyCheckButton and NyRadioButton: a push-button-looking, checkable button
// drawn from an eight-state skin, with an optional caption, tooltip and text colour per
// check state ("multitext", "multitip", "multicolor"). The button toggles itself only with
// autoCheck; without it a click only reaches the owner, who decides.
//
// Signals: clicked() is the click notification (user clicks, Space on the check button,
// the accessible press action); toggled() is Qt's state-change notification.
//
// Every setting is a property, so a Designer layout can give it (as a dynamic property of the
// promoted widget). tip1/tip2, text1/text2 and caption are English source texts, translated in
// translationContext; the check state is Qt's "checked".
class SkinButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool autoCheck READ GetAutoCheck WRITE SetAutoCheck)
    Q_PROPERTY(bool multiTip READ GetMultiTip WRITE SetMultiTip)
    Q_PROPERTY(bool multiText READ GetMultiText WRITE SetMultiText)
    Q_PROPERTY(bool multiColor READ GetMultiColor WRITE SetMultiColor)
    Q_PROPERTY(QString tip1 READ GetTip1 WRITE SetTip1)
    Q_PROPERTY(QString tip2 READ GetTip2 WRITE SetTip2)
    Q_PROPERTY(QString text1 READ GetText1 WRITE SetText1)
    Q_PROPERTY(QString text2 READ GetText2 WRITE SetText2)
    Q_PROPERTY(QColor colorText1 READ GetColorText1 WRITE SetColorText1)
    Q_PROPERTY(QColor colorText2 READ GetColorText2 WRITE SetColorText2)
    Q_PROPERTY(QString caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(QColor textColor READ GetTextColor WRITE SetTextColor NOTIFY TextColorChanged)
    Q_PROPERTY(QString skin READ GetSkinName WRITE SetSkin)
    Q_PROPERTY(QString focusSkin READ GetFocusSkinName WRITE SetFocusSkin)
    Q_PROPERTY(QByteArray translationContext READ GetTranslationContext WRITE SetTranslationContext)
public:
    void SetSkin(const QString& name);
    void SetFocusSkin(const QString& name);
    const SkinImage* GetSkin() const { return m_skin; }
    QString GetSkinName() const;
    QString GetFocusSkinName() const;
    void SetAutoCheck(bool autoCheck) { m_autoCheck = autoCheck; }
    bool GetAutoCheck() const { return m_autoCheck; }

    // Source texts (English, translated through the translator): unchecked / checked.
    void SetTips(const QString& tip1, const QString& tip2);
    void SetTexts(const QString& text1, const QString& text2);
    void SetTextColors(const QColor& color1, const QColor& color2);
    void SetTip1(const QString& tip) { SetTips(tip, m_tip2); }
    void SetTip2(const QString& tip) { SetTips(m_tip1, tip); }
    void SetText1(const QString& text) { SetTexts(text, m_text2); }
    void SetText2(const QString& text) { SetTexts(m_text1, text); }
    void SetColorText1(const QColor& color) { SetTextColors(color, m_color2); }
    void SetColorText2(const QColor& color) { SetTextColors(m_color1, color); }
    const QString& GetTip1() const { return m_tip1; }
    const QString& GetTip2() const { return m_tip2; }
    const QString& GetText1() const { return m_text1; }
    const QString& GetText2() const { return m_text2; }
    QColor GetColorText1() const { return m_color1; }
    QColor GetColorText2() const { return m_color2; }
    void SetMultiTip(bool enable);
    void SetMultiText(bool enable);
    void SetMultiColor(bool enable);
    bool GetMultiTip() const { return m_multiTip; }
    bool GetMultiText() const { return m_multiText; }
    bool GetMultiColor() const { return m_multiColor; }
    // Source caption used when multitext is off.
    void SetCaption(const QString& sourceText);
    const QString& GetCaption() const { return m_caption; }
    // The normal text colour; with multicolor it follows the check state.
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    // Translation context of the source texts; "mainWindow" unless set.
    void SetTranslationContext(const QByteArray& context);
    const QByteArray& GetTranslationContext() const { return m_context; }

    // The skin image index for the current state (hover, pushed, checked, disabled).
    int SkinIndex() const;

    // Does what a full click by the user does: toggles or checks with autoCheck, then fires
    // the click notification. Used by Space and by assistive technology.
    virtual void PerformClick() = 0;

    QSize sizeHint() const override;

signals:
    void TextColorChanged(const QColor& color);

protected:
    explicit SkinButton(QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The button never flips itself in the click path; the subclasses do it where the rules say.
    void nextCheckState() override { }

private:
    void ApplyState();
    QString Translate(const QString& source) const;

    const SkinImage* m_skin = nullptr;
    const SkinImage* m_focusSkin = nullptr;
    bool m_autoCheck = false;
    bool m_multiTip = false;
    bool m_multiText = false;
    bool m_multiColor = false;
    QString m_tip1, m_tip2, m_text1, m_text2, m_caption;
    QColor m_color1, m_color2;
    QColor m_textColor;
    QByteArray m_context = "mainWindow";
};
