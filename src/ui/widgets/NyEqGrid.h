#pragma once

#include "model/EqGeometry.h"

#include <QColor>
#include <QLine>
#include <QPen>
#include <QStaticText>
#include <QWidget>

#include <vector>

// The EQ graph's grid: one line per dB row (labels "12dB" … "-24dB" on the rows whose value is a
// multiple of dbKeduVal) and 29 frequency lines (labels "20Hz" … "20kHz"). It covers the whole graph
// and draws from the graph's geometry; lines in colorBorder, labels in colorText with the widget's
// font. The lines and the prepared label texts are rebuilt when the geometry, the font or the
// language changes, so a repaint only draws.
class NyEqGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colorBorder READ GetColorBorder WRITE SetColorBorder)
    Q_PROPERTY(QColor colorText READ GetColorText WRITE SetColorText)
public:
    explicit NyEqGrid(QWidget* parent = nullptr);

    // The geometry is the graph's; it must outlive the grid. Null: nothing is drawn.
    void SetEqGeometry(const EqGeometry* geometry);
    // Call after the geometry changed (size or settings).
    void GeometryChanged();

    void SetColorBorder(const QColor& color);
    QColor GetColorBorder() const { return m_linePen.color(); }
    void SetColorText(const QColor& color);
    QColor GetColorText() const { return m_textPen.color(); }

    // The labels as drawn, for tests and accessibility: text and top-left corner.
    struct Label
    {
        QString text;
        QStaticText prepared;
        QPointF topLeft;
    };
    const std::vector<Label>& Labels() const { return m_labels; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Rebuild();
    void AddLabel(const QString& text, QPointF topLeft);

    const EqGeometry* m_geometry = nullptr;
    std::vector<QLine> m_lines;
    std::vector<Label> m_labels;
    QPen m_linePen;
    QPen m_textPen;
};
