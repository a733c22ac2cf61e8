#pragma once
// The mic page (index 1, digit 2) in two sub-tabs ("micparam_tab"): "EQ" holds the microphones'
// HPF and LPF beside the mic EQ area (scroll view 21001), "Param" the compressor, the noise gate
// (expander), the pitch shifter, the two microphone levels and the feedback suppressor (scroll
// view 21007).

#include <QWidget>

struct PageKit;
class PageScrollView;
class QTabWidget;

class MicPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MicPage)
public:
    static constexpr int kEqViewId = 21001;
    static constexpr int kParamViewId = 21007;

    MicPage(PageKit kit, QWidget* parent = nullptr);

    QTabWidget* SubTabs() const { return m_tabs; }
    PageScrollView* EqView() const { return m_eqView; }
    PageScrollView* ParamView() const { return m_paramView; }

private:
    QTabWidget* m_tabs;
    PageScrollView* m_eqView;
    PageScrollView* m_paramView;
};
