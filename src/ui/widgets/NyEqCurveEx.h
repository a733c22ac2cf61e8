#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

class EqCurveModel;
class EqCurveSet;
class EqGeometry;

// The EQ graph's overlay: the summed curves of other channels, thin lines in their own colours,
// drawn in ascending key order (key = curve number, 10 × page index + channel). The owner registers
// the curves (RegisterCurve, or RegisterOutputCurves for the six output curves in Color1 … Color6),
// says which may show (the six EQCurveShowSetting keys through SetCurveVisibility, or any key through
// SetOverride), names the channel being edited (SetCurrentKey: its own curves are left out; a key
// ending in 2, both channels of a page, leaves out the two curves below it), switches drawing on and
// calls Rebuild. One point buffer, made once, serves every curve. Like the curve, it covers the plot
// and draws in the graph's coordinates.
class NyEqCurveEx : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor Color1 READ GetColor1 WRITE SetColor1)
    Q_PROPERTY(QColor Color2 READ GetColor2 WRITE SetColor2)
    Q_PROPERTY(QColor Color3 READ GetColor3 WRITE SetColor3)
    Q_PROPERTY(QColor Color4 READ GetColor4 WRITE SetColor4)
    Q_PROPERTY(QColor Color5 READ GetColor5 WRITE SetColor5)
    Q_PROPERTY(QColor Color6 READ GetColor6 WRITE SetColor6)
public:
    static constexpr int kColorCount = 6;

    explicit NyEqCurveEx(QWidget* parent = nullptr);

    // Must outlive the overlay; null draws nothing.
    void SetEqGeometry(const EqGeometry* geometry);

    // Adds or replaces a curve (visible). The model must outlive its registration; null draws a flat
    // line at 0 dB.
    void RegisterCurve(int key, const EqCurveModel* model, const QColor& color);
    // The output curves 30, 31, 40, 50, 60 and 61 of `set`, in Color1 … Color6.
    void RegisterOutputCurves(const EqCurveSet& set);
    void UnregisterAll();

    // Whether a registered curve may show, overriding its registration.
    void SetOverride(int key, bool visible);
    void ClearOverrides();
    // The six EQCurveShowSetting values, in key order 30, 31, 40, 50, 60, 61.
    void SetCurveVisibility(const std::array<bool, kColorCount>& shown);

    void SetCurrentKey(int key) { m_currentKey = key; }
    int CurrentKey() const { return m_currentKey; }
    void SetDrawing(bool drawing);
    bool IsDrawing() const { return m_drawing; }

    // Applies the registrations, the overrides and the current key, then repaints.
    void Rebuild();
    // Whether the curve with this key is drawn after the last Rebuild (drawing aside).
    bool IsCurveShown(int key) const;

    // Color n (1 … 6) is the colour of the n-th output curve.
    QColor GetColor(int n) const;
    void SetColor(int n, const QColor& color);
    QColor GetColor1() const { return GetColor(1); }
    QColor GetColor2() const { return GetColor(2); }
    QColor GetColor3() const { return GetColor(3); }
    QColor GetColor4() const { return GetColor(4); }
    QColor GetColor5() const { return GetColor(5); }
    QColor GetColor6() const { return GetColor(6); }
    void SetColor1(const QColor& c) { SetColor(1, c); }
    void SetColor2(const QColor& c) { SetColor(2, c); }
    void SetColor3(const QColor& c) { SetColor(3, c); }
    void SetColor4(const QColor& c) { SetColor(4, c); }
    void SetColor5(const QColor& c) { SetColor(5, c); }
    void SetColor6(const QColor& c) { SetColor(6, c); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry
    {
        const EqCurveModel* model = nullptr;
        bool visible = true;
        QColor color;
        QPen pen; // the colour made opaque, width 1; made when registered, never while painting
    };

    const EqGeometry* m_geometry = nullptr;
    std::array<QColor, kColorCount> m_colors;
    std::map<int, Entry> m_registry;
    std::map<int, Entry> m_display;
    std::map<int, bool> m_overrides;
    int m_currentKey = -1;
    bool m_drawing = false;
    std::vector<QPointF> m_points; // kEqPoints
};
