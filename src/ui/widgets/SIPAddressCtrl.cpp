/*
 * Places four SEditIP children side by side and converts between their texts and a four-byte
 * address. Fields start FieldWidth() + 2 apart, and paintEvent draws the frame and a 3-pixel dot
 * where each of the first three fields ends. The first field is the focus proxy, and the fields
 * are created in order, so each SEditIP hops to the one after it.
 */
#include "ui/widgets/SIPAddressCtrl.h"

#include "ui/widgets/SEditIP.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QPainter>

SIPAddressCtrl::SIPAddressCtrl(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = new SEditIP(this);
        // The numbers in the names count from 1.
        m_fields[i]->setAccessibleName(tr("Address byte %1").arg(i + 1));
    }
    setFocusProxy(m_fields[0]);
}

QSize SIPAddressCtrl::sizeHint() const
{
    return QSize(150, 24);
}

SEditIP* SIPAddressCtrl::GetField(int i) const
{
    return i >= 0 && i < 4 ? m_fields[std::size_t(i)] : nullptr;
}

void SIPAddressCtrl::SetAddress(const std::array<std::uint8_t, 4>& bytes)
{
    for (std::size_t i = 0; i < 4; ++i)
        m_fields[i]->setText(QString::asprintf("%u", unsigned(bytes[i])));
}

void SIPAddressCtrl::SetAddress(std::uint32_t value)
{
    // For example, 0x0100A8C0 fills the fields with 192, 168, 0, 1.
    SetAddress({std::uint8_t(value & 0xFF), std::uint8_t((value >> 8) & 0xFF),
        std::uint8_t((value >> 16) & 0xFF), std::uint8_t((value >> 24) & 0xFF)});
}

std::array<std::uint8_t, 4> SIPAddressCtrl::GetAddressBytes() const
{
    std::array<std::uint8_t, 4> bytes {};
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(m_fields[i]->text().toInt() & 0xFF);
    return bytes;
}

std::uint32_t SIPAddressCtrl::GetAddress() const
{
    const auto b = GetAddressBytes();
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16)
        | (std::uint32_t(b[3]) << 24);
}

void SIPAddressCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At a width of 150, w is 36, and the fields start at 0, 38, 76 and 114.
    const int w = FieldWidth();
    for (int i = 0; i < 4; ++i)
        m_fields[std::size_t(i)]->setGeometry(i * (w + 2), 0, w, height());
}

void SIPAddressCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf2, 0xf3, 0xf5));
    p.setPen(QColor(0x45, 0x4c, 0x57));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int w = FieldWidth();
    // At a height of 24, the dots sit at y 11, at x 36, 74 and 112 for a width of 150.
    const int y = (height() - 2) / 2;
    for (int k = 0; k < 3; ++k)
        p.fillRect(QRect(w + k * (w + 2), y, 3, 3), QColor(0x99, 0x99, 0x99));
}
