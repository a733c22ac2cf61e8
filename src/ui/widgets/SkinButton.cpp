/*
 * A checkable button drawn from an eight-frame skin, whose text, tooltip and colour can follow the
 * check state. Every setter stores its source value and calls ApplyState, which translates through
 * the stored context and applies the checked or unchecked variant for each enabled "multi" option;
 * toggled and language changes call it too. paintEvent draws the skin frame chosen by SkinIndex,
 * then the centred text, then a focus skin or a dotted focus rectangle.
 */
#include "ui/widgets/SkinButton.h"

#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

SkinButton::SkinButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_textColor(0xe6, 0xe8, 0xeb)
{
    WidgetAccessibility::Install();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Until SetTextColors is called, both per-state colours equal the default text colour, so
    // turning on multicolor alone changes nothing.
    m_color1 = m_color2 = m_textColor;
    connect(this, &QAbstractButton::toggled, this, [this] { ApplyState(); });
}

void SkinButton::SetSkin(const QString& name)
{
    m_skin = SkinImage::Get(name);
    // sizeHint follows the skin's frame size, so layouts must be told that it changed.
    updateGeometry();
    update();
}

void SkinButton::SetFocusSkin(const QString& name)
{
    m_focusSkin = SkinImage::Get(name);
    update();
}

QString SkinButton::GetSkinName() const
{
    return m_skin ? m_skin->Name() : QString();
}

QString SkinButton::GetFocusSkinName() const
{
    return m_focusSkin ? m_focusSkin->Name() : QString();
}

QString SkinButton::Translate(const QString& source) const
{
    if (source.isEmpty())
        return source;
    // QCoreApplication::translate returns the source itself when no translation matches.
    return QCoreApplication::translate(m_context.constData(), source.toUtf8().constData());
}

void SkinButton::SetTranslationContext(const QByteArray& context)
{
    m_context = context;
    ApplyState();
}

void SkinButton::SetTips(const QString& tip1, const QString& tip2)
{
    m_tip1 = tip1;
    m_tip2 = tip2;
    ApplyState();
}

void SkinButton::SetTexts(const QString& text1, const QString& text2)
{
    m_text1 = text1;
    m_text2 = text2;
    ApplyState();
}

void SkinButton::SetTextColors(const QColor& color1, const QColor& color2)
{
    m_color1 = color1;
    m_color2 = color2;
    ApplyState();
}

void SkinButton::SetMultiTip(bool enable)
{
    m_multiTip = enable;
    ApplyState();
}

void SkinButton::SetMultiText(bool enable)
{
    m_multiText = enable;
    ApplyState();
}

void SkinButton::SetMultiColor(bool enable)
{
    m_multiColor = enable;
    ApplyState();
}

void SkinButton::SetCaption(const QString& sourceText)
{
    m_caption = sourceText;
    setText(Translate(sourceText));
    ApplyState();
}

void SkinButton::SetTextColor(const QColor& color)
{
    // Returning on an unchanged colour keeps TextColorChanged from firing on every ApplyState.
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
    emit TextColorChanged(m_textColor);
}

void SkinButton::ApplyState()
{
    const bool checked = isChecked();
    if (m_multiTip)
        setToolTip(Translate(checked ? m_tip2 : m_tip1));
    if (m_multiText)
        setText(Translate(checked ? m_text2 : m_text1));
    if (m_multiColor)
        SetTextColor(checked ? m_color2 : m_color1);
    update();
}

// Frames 0 to 3 are normal, hover, pushed and disabled when unchecked, and 4 to 7 are the same
// four when checked; disabled wins over pushed, and pushed over hover. A checked, hovered,
// unpressed button gives 4 + 1 = 5.
int SkinButton::SkinIndex() const
{
    const bool hover = underMouse();
    const bool pushed = isDown();
    if (isChecked()) {
        if (!isEnabled())
            return 7;
        return pushed ? 6 : hover ? 5 : 4;
    }
    if (!isEnabled())
        return 3;
    return pushed ? 2 : hover ? 1 : 0;
}

QSize SkinButton::sizeHint() const
{
    // With no skin, or a skin whose frame is empty, the hint is the text's width plus 16 by the
    // line height plus 8.
    if (m_skin && m_skin->Size().width() > 0 && m_skin->Size().height() > 0)
        return m_skin->Size();
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(text()) + 16, fm.height() + 8);
}

void SkinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_skin)
        m_skin->Draw(p, rect(), SkinIndex());
    if (!text().isEmpty()) {
        QColor color = m_textColor;
        // Disabled text is drawn at half its colour's alpha, so 255 becomes 127.
        if (!isEnabled())
            color.setAlpha(color.alpha() / 2);
        p.setPen(color);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    if (hasFocus()) {
        if (m_focusSkin) {
            m_focusSkin->Draw(p, rect(), 0);
        } else {
            p.setPen(QPen(QColor(0x7f, 0xd3, 0xff), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }
}

void SkinButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The caption is restored first; ApplyState then replaces it with text1 or text2 when
        // multitext is on.
        if (!m_caption.isEmpty())
            setText(Translate(m_caption));
        ApplyState();
    }
    QAbstractButton::changeEvent(event);
}
