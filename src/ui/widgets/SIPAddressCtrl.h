#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class SEditIP;

// IPv4 address entry of the network dialog: four SEditIP fields with dots between them.
class SIPAddressCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit SIPAddressCtrl(QWidget* parent = nullptr);

    // Writes each byte as a decimal number into its field.
    void SetAddress(const std::array<std::uint8_t, 4>& bytes);
    // From a 32-bit value whose lowest byte is the first field.
    void SetAddress(std::uint32_t value);
    // Each field's text as an integer, low byte kept.
    std::array<std::uint8_t, 4> GetAddressBytes() const;
    // The address with the first field in the lowest byte.
    std::uint32_t GetAddress() const;
    SEditIP* GetField(int i) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int FieldWidth() const { return (width() - 6) / 4; }
    std::array<SEditIP*, 4> m_fields {};
};
