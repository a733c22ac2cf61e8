#pragma once
// Two EQ responses over each other on a log-frequency axis (20 Hz … 20 kHz): the curve a text file
// asks for (dashed) and the curve the box will hold after rounding (solid), so the user sees what
// the rounding costs before anything is written. The dB axis grows in steps of 6 dB to hold both.

#include "model/EqFrequencyTable.h"

#include <QString>
#include <QWidget>

#include <array>
#include <span>

class EqTextCurveView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EqTextCurveView)
public:
    explicit EqTextCurveView(QWidget* parent = nullptr);

    // Both curves at the points of `table` (which must be built).
    void SetCurves(const EqFrequencyTable& table, std::span<const double, kEqPoints> file,
        std::span<const double, kEqPoints> box);
    void SetLegend(const QString& file, const QString& box);

    // The dB range shown: ±this.
    double RangeDb() const { return m_rangeDb; }

    QSize minimumSizeHint() const override { return {420, 180}; }
    QSize sizeHint() const override { return {640, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<double, kEqPoints> m_hz {};
    std::array<double, kEqPoints> m_file {};
    std::array<double, kEqPoints> m_box {};
    bool m_hasCurves = false;
    double m_rangeDb = 12.0;
    QString m_fileLegend;
    QString m_boxLegend;
};
