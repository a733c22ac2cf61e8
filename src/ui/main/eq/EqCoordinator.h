#pragma once
// The EQ part of the main window: the graph "eq_curve" (NyEQ with its overlay "eqshowgraphic",
// texts 4004 and 4005, thumbs 900 … 929), the curve models of every EQ channel, and one
// EqPageController per channel page, which builds the page's band rows into its EQ area and turns
// band and thumb events into writes through the window's edit path. The channel pages drive it
// through IEqHooks; the window hands it UPDATE_EQ_CURVE, UM_EQ_DISPLAY and timer 1013.
//
// Band rows written by anyone else (an undo, a dialog) reach the models and the band rows through
// a watch on every band row; filters and channel changes come from the pages. Everything runs on
// the UI thread; the models are recomputed there, never from the link's threads.

#include "model/EqCurveSet.h"
#include "ui/main/eq/EqCurveShowSetting.h"
#include "ui/main/eq/EqCurveSync.h"
#include "ui/main/eq/EqPageController.h"
#include "ui/main/pages/EqHooks.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class NyEQ;
class ParamEditor;
class ParamModel;
class ParamWatch;
class SettingsStore;
class QWidget;

class EqCoordinator final : public QObject, public IEqHooks, private IEqGraphPort
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EqCoordinator)
public:
    struct Places
    {
        QWidget& graphHost; // "eq_curve": the graph fills it
        std::array<QWidget*, kPageCount> eqAreas {}; // "music_eq", …; null where a page has none
    };
    EqCoordinator(Places places, ParamModel& model, ParamEditor& editor, SettingsStore& settings,
        QObject* parent = nullptr);
    ~EqCoordinator() override;

    NyEQ& Graph() const;
    EqCurveSet& Curves() { return m_curves; }
    // The controller of a page, or null when the page has no EQ area. A page not built yet is
    // built first through the builder given (SetPageBuilder).
    EqPageController* Page(int page) const;
    // The pages are built on demand: `build(page)` builds one (and so tells PageBuilt).
    void SetPageBuilder(std::function<void(int page)> build) { m_buildPage = std::move(build); }
    int CurrentPage() const { return m_currentPage; }

    // IEqHooks
    void ShowView(const EqPageView& view, EqViewChange change) override;
    void FilterChanged(int page, FilterPart part) override;
    void EqReset(int page) override;
    void RefreshBandGroups() override;
    void RecomputeAllCurves() override;
    void PageBuilt(int page, QWidget& eqArea) override;

    // UPDATE_EQ_CURVE: every curve from the block, and the graph redrawn.
    void OnEqCurveUpdate();
    // UM_EQ_DISPLAY: the overlay's curves from "EQCurveShowSetting" again.
    void ReloadCurveShowSetting();
    // Timer 1013 (after Ctrl+Tab): band 0's gain slider of the current page takes the focus.
    void FocusFirstBand();
    void Retranslate();

signals:
    // A drag on the graph or the band widgets, for undo to take as one step.
    void gestureBegin();
    void gestureEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // IEqGraphPort
    bool IsShown(int page) const override { return page == m_currentPage; }
    void RedrawCurve() override;
    void ShowBandInfo(int band, const QString& text) override;
    void HideBandInfo(int band) override;
    int SelectedBand() const override { return m_selectedBand; }
    void SetSelectedBand(int band) override;

    void ConnectGraph();
    void OnThumbMoving(int id, int index, QPoint proposed, QPoint old);
    void ShowCurrentModel();
    void ApplyOverlay();
    void OnGraphKey(EqBandStep step);
    // The band the graph's keys move: the one last clicked, else band 0.
    int KeyBand() const;
    // The graph's accessible description: the keyboard's band as the pages show it.
    void DescribeKeyBand();
    void OnBandRowsChanged();
    EqPageController* Current() const { return Built(m_currentPage); }
    // The controller of a page built so far (nothing is built).
    EqPageController* Built(int page) const;
    void AddPage(int page, QWidget& area);

    ParamModel& m_model;
    ParamEditor& m_editor;
    SettingsStore& m_settings;
    EqCurveSet m_curves;
    EqCurveSync m_sync;
    QPointer<NyEQ> m_graph; // a child of the graph's place, which may go first
    std::array<QPointer<EqPageController>, kPageCount> m_pages {};
    std::array<EqPageView, kPageCount> m_views {};
    EqCurveShowFlags m_curveShow {};
    ParamWatch* m_watch = nullptr;
    int m_currentPage = 0;
    int m_selectedBand = -1;
    int m_infoBand = -1; // the band whose thumb pulses with the information tip
    Qt::KeyboardModifiers m_thumbModifiers; // of the latest mouse event on a thumb
    std::function<void(int page)> m_buildPage;
};
