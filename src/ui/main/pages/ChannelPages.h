#pragma once
// The seven channel pages of the main window and everything around them: the pages in their
// scroll views inside "vlx_tab" (999), the EQ graph's place ("eq_curve") with the page switch
// ("vlx_tab_switch", 998) and the output extras ("containerWnd") beside it, and "main_scrollview"
// under them. It binds the volume bar as well, so every bound control of the window goes through
// its one PageBinder.
//
// The pages are built when first needed: "vlx_tab" holds an empty place per page from the start,
// and a page's content (its groups, controls and EQ area with the band rows) is built when it
// first shows (the window's start builds the page it opens on), or when a caller asks for one of
// its parts (PageView, MicTabs,
// SpdifIndicator, a control from Binder(), BuildPage). A page built later shows the model as it is
// then, in the texts of now, and under the window's style sheet of now; the full refresh and the
// change observer reach only the pages built.
//
// It runs, on the UI thread:
// - the full refresh (UPDATE_ALL): the S/PDIF indicator, every bound control, then the EQ part
//   (band groups, curves, the current page's view);
// - the model's change observer (ParamWatch): once per event-loop turn the controls that show
//   the rows written (everything after a read-in or a scene switch); a refresh never writes;
// - the page change: the page's switch, its EQ view, the output extras on the output pages only,
//   both scroll views back to their origin;
// - the edits that reach beyond one control: a scene switch refreshes everything; a channel, a
//   filter or "EQ PASS" changed is told to the EQ part (IEqHooks), once per change whoever wrote it;
//   "EQ Reset".

#include "ui/main/pages/EqHooks.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class ChangeSet;
class MainScrollView;
class NyCheckButton;
class OutputExtras;
class PageBinder;
class PageScrollView;
class PageSwitch;
class PageTexts;
class ParamEditor;
class ParamModel;
class ParamWatch;
class QStackedWidget;
class QTabWidget;
class QWidget;
class VolumeBar;

class ChannelPages final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChannelPages)
public:
    // The current page of the mic page's "Param" sub-tab.
    static constexpr int kMicParamPage = 7;
    static constexpr int kFirstViewId = 21000;

    struct Parts
    {
        QWidget& window;
        QStackedWidget& pages; // "vlx_tab": gets one page per channel page
        VolumeBar& volumes;
    };
    // `initialising` says when the window initialises: the controls do nothing then.
    ChannelPages(Parts parts, ParamModel& model, ParamEditor& editor, std::function<bool()> initialising);
    ~ChannelPages() override;

    // The row beside the pages: "eq_curve", "vlx_tab_switch", "containerWnd".
    QWidget* EqRow() const { return m_eqRow; }
    // "eq_curve": kept for the EQ graph, at least pagelayout::kEqCurveMinimumHeight high; it takes
    // most of the height the pages leave.
    QWidget* EqCurveArea() const { return m_eqCurve; }
    PageSwitch* Switch() const { return m_switch; }
    OutputExtras* Extras() const { return m_extras; }
    MainScrollView* MainScroll() const { return m_mainScroll; }
    // Scroll view 21000 + index, index 0 … 7 (7: the mic page's "Param"); its page is built first.
    PageScrollView* PageView(int index);
    QTabWidget* MicTabs(); // the mic page built first
    NyCheckButton* SpdifIndicator(); // the music page built first
    PageBinder& Binder() const { return *m_binder; }
    // 0 … 6, or kMicParamPage while the mic page shows "Param".
    int CurrentPage() const { return m_currentPage; }

    // Builds page 0 … 6 now unless it is built.
    void BuildPage(int page);
    // The page shown now (the window's start: only that one).
    void BuildCurrentPage();
    void BuildAllPages();
    // Builds the pages not built yet, one per event-loop turn, so that input and painting go on
    // between them.
    void BuildRestWhenIdle();
    bool IsBuilt(int page) const;

    // The EQ part (null: none). It must outlive this object or be unset before it goes.
    void SetEqHooks(IEqHooks* hooks);
    // How the EQ graph shows a page now.
    EqPageView ViewOf(int page) const;

    // UPDATE_ALL: every control from the block, then the EQ part.
    void RefreshAll();
    // UPDATE_SPDIF (and part of every indicator refresh): the box never reports a digital source.
    void ShowSpdifState();
    void Retranslate();
    // After the texts or the skin changed: the page container takes the highest page's height.
    void FollowPageHeights();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // "FRF Setting": the EQ curve display settings open here once they exist.
    void frfSettingClicked();
    // A page's content was just built, under `content` (before it shows).
    void pageBuilt(int page, QWidget* content);

private:
    struct EqState
    {
        int selection = -1;
        bool bypassed = false;
        std::array<uint16_t, 8> highPass {};
        std::array<uint16_t, 8> lowPass {};

        bool operator==(const EqState&) const = default;
    };

    void AddPagePlaces(QStackedWidget& pages);
    QWidget* BuildContent(int index, QWidget& page);
    void BuildEqRow(QWidget& window);
    void BindVolumeBar(VolumeBar& volumes);
    void OnPageChanged(int index);
    void OnMicTabChanged(int tab);
    void FollowCurrentView();
    void ScrollToOrigin();
    void OnModelChanged();
    void AfterEdit(const Binding& binding, const ChangeSet& changes);
    void OnEqReset(int page);
    EqState ReadEqState(int page) const;
    // Tells the EQ part what changed on `page` since it was last told.
    void TellEq(int page);
    void TellEqEverything();
    QString PageName(int page) const;
    void FitButtonTexts(const QWidget& root);
    // A built page's view takes its content's height in the texts and the style of now.
    static void FollowHeightOf(PageScrollView* view);
    void NameViews(int page);

    ParamModel& m_model;
    ParamEditor& m_editor;
    QStackedWidget& m_pages;
    std::unique_ptr<PageTexts> m_texts;
    PageBinder* m_binder;
    NullEqHooks m_nullHooks;
    IEqHooks* m_hooks = &m_nullHooks;
    ParamWatch* m_watch = nullptr;
    QWidget* m_eqRow = nullptr;
    QWidget* m_eqCurve = nullptr;
    PageSwitch* m_switch = nullptr;
    OutputExtras* m_extras = nullptr;
    MainScrollView* m_mainScroll = nullptr;
    std::array<PageScrollView*, kPageCount + 1> m_views {};
    std::array<QWidget*, kPageCount> m_eqAreas {}; // of the pages built
    std::array<bool, kPageCount> m_built {};
    QTabWidget* m_micTabs = nullptr;
    NyCheckButton* m_spdif = nullptr;
    int m_currentPage = 0;
    std::array<EqState, kPageCount> m_toldEq {};
};
