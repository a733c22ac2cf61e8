#pragma once

#include <QWidget>

#include <memory>

class EqCurveSet;
class NyEQ;
class ParamModel;

// The gallery's EQ graph: the MIC A equaliser with a few bands, its high-pass and low-pass, the Q
// markers of the selected band and the six output curves in the overlay. The thumbs work: a drag
// writes the band (or the filter, or the Q) into a parameter model of its own, the curve set
// recomputes it and the graph follows, as the EQ editor does.
class EqGraphPage : public QWidget
{
    Q_OBJECT
public:
    explicit EqGraphPage(QWidget* parent = nullptr);
    ~EqGraphPage() override;

private:
    void OnThumbMoving(int id, int index, QPoint proposed, QPoint old);
    void ShowBandInfo(int id);
    int BandRow(int band) const;

    std::unique_ptr<ParamModel> m_params;
    std::unique_ptr<EqCurveSet> m_set;
    NyEQ* m_eq = nullptr;
};
