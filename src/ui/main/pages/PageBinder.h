#pragma once
// Binds the main window's controls to the parameter block through the binding table: one place
// for every control kind (slider with its value text, check, switch, radio, combo).
//
// Edits. Only user-originated signals reach the edit path: a slider's EventSliderPos, a button's
// clicked (mouse, Space, the accessible Press action), a combo's activated. Each goes to the
// window's ParamEditor (which resolves the written channel(s) and applies the bit rules); then the
// control, and every control that shows a row the edit changed, is shown again from the model, so
// the clamped volume, the x100 snap of a filter and the Q slider's enabled state appear at once.
// After an edit the owner hears of it (SetAfterEdit) for what lies beyond one control: the scene
// switch's full refresh, the EQ part.
//
// Refresh. Show* read position (ControlPosition), enabled state (ControlEnabled) and text
// (BindingText) from the model and set them from code: SetValue, setChecked, SetIndexQuietly,
// setText, none of which fires a signal the binder listens to. On top of that, a refresh runs with
// the binder's guard up, and every handler returns at once while the guard is up or the window is
// initialising (SetBlockedWhile): a refresh never writes.
//
// Which controls show a row: a control shows its first and second rows, the selection row of its
// page when it has a second channel, a filter frequency also the multiplier row (its text), a
// filter Q also the type row (its enabled state), the source gain the source row and all four gain
// rows. RefreshRows refreshes the controls that show any of the rows given; WatchedRows lists every
// row some control shows, for the model's change observer.
//
// Pages built on demand. Every binding of the table is known from the start, bound or not: the
// rows a control shows are recorded before its page exists, so a refresh reaches a control that
// is not built yet as a no-op (which it remembers: a pitch text read in a full refresh reads as
// one). A page built later registers its controls and ShowPage shows them from the model. Asking
// for a control of a page not built yet (Control, ValueText, BoundBindings) builds its page first
// through the builder given (SetPageBuilder).

#include "model/PageBindings.h"
#include "model/ValueText.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>
#include <string>
#include <vector>

class ChangeSet;
class SkinButton;
class SkinComboBox;
class NySlider;
class ParamEditor;
class ParamModel;
class QLabel;

class PageBinder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageBinder)
public:
    PageBinder(ParamModel& model, ParamEditor& editor, QObject* parent = nullptr);
    ~PageBinder() override;

    // --- registration: `id` is a row of the binding table of the control's kind ------------------
    // A slider and its value text (null for none).
    void BindSlider(int id, NySlider* slider, QLabel* valueText);
    // A check, switch or radio button. `text` is its visible source text (context "mainWindow"),
    // null for the binding's caption; a button that shows texts per state (multiText) keeps them.
    void BindButton(int id, SkinButton* button, const char* text = nullptr);
    // A combo; the binder fills in its items (filter types, multipliers).
    void BindCombo(int id, SkinComboBox* combo);

    // Handlers do nothing while this returns true (the window initialises).
    void SetBlockedWhile(std::function<bool()> blocked) { m_blocked = std::move(blocked); }
    // Called after every edit a control made (also when it changed nothing).
    void SetAfterEdit(std::function<void(const Binding&, const ChangeSet&)> afterEdit)
    {
        m_afterEdit = std::move(afterEdit);
    }

    // --- refresh ----------------------------------------------------------------------------------
    // Every bound control, in the order of the full refresh: volumes, source, pitch and mic levels,
    // effect levels, mixes/delays/mutes, the pages' selections with their filters, dynamics and
    // "EQ PASS", work mode. Pitch level texts read "OFF" across the whole dead zone.
    void RefreshAll();
    // The controls that show one of `rows` (ascending or not), and with `effectSelection` those
    // that follow the effect page's channel; texts as right after a change.
    void RefreshRows(std::span<const int> rows, bool effectSelection);
    // Every control of a page (0 … 6; kNoPage: the volume bar and the work-mode radios).
    void RefreshPage(int page);
    // A page's controls just built: each from the model, its text as the last refresh that reached
    // its rows would have shown it.
    void ShowPage(int page);
    bool IsRefreshing() const { return m_refreshing; }

    // Every row some bound control shows.
    std::vector<int> WatchedRows() const;

    // Texts of the current language: button texts, combo items, accessible names, value texts.
    // `pageName(page)` is the page's translated name (kNoPage: empty).
    void Retranslate(const std::function<QString(int page)>& pageName);
    // The same for the controls of one page (a page just built).
    void RetranslatePage(int page, const std::function<QString(int page)>& pageName);

    // Builds a channel page (0 … 6) whose control is asked for; null: none is built on demand.
    void SetPageBuilder(std::function<void(int page)> build) { m_buildPage = std::move(build); }

    // --- lookups (a control's page is built first when it is not yet) ---------------------------
    QWidget* Control(int id) const;
    QLabel* ValueText(int id) const;
    template<typename T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    // Every bound control's binding, in table order, every page built.
    std::vector<const Binding*> BoundBindings() const;
    // The bindings of the controls built so far, in table order (nothing is built).
    std::vector<const Binding*> BuiltBindings() const;

private:
    struct Bound
    {
        const Binding* binding = nullptr;
        QWidget* control = nullptr; // null: the row is not bound in this window
        QLabel* text = nullptr;
        const char* visibleText = nullptr;
        std::string shownText; // what the value text shows, as the model formats it
        bool hasShownText = false;
        // How the last refresh that reached the control's rows words a pitch level, built or not.
        PitchTextContext pitch = PitchTextContext::FullRefresh;
    };

    Bound* Register(int id, ControlKind kind, QWidget* control);
    const Bound* BoundOf(int id) const;
    void AddDependentsOf(size_t index);
    void RetranslateBound(Bound& bound, const std::function<QString(int page)>& pageName);
    void Show(Bound& bound, int selection, PitchTextContext pitch);
    void ShowText(Bound& bound, int selection, PitchTextContext pitch);
    int SelectionOf(int page) const;
    bool Blocked() const;

    void OnSliderMoved(Bound& bound, int position);
    void OnButtonClicked(Bound& bound);
    void OnComboChosen(Bound& bound, int index);
    void AfterEdit(Bound& bound, const ChangeSet& changes);

    void AddDependent(int row, size_t boundIndex);
    void RefreshIndices(const std::vector<size_t>& indices, PitchTextContext pitch);

    ParamModel& m_model;
    ParamEditor& m_editor;
    std::vector<Bound> m_bound; // one per binding row, in table order
    std::vector<std::vector<size_t>> m_dependents; // catalogue row → bound controls that show it
    std::vector<size_t> m_effectDependents; // controls that follow the effect page's channel
    std::vector<size_t> m_fullRefreshOrder;
    std::vector<uint32_t> m_visited; // per bound control: the RefreshRows call that last took it
    uint32_t m_visit = 0;
    bool m_refreshing = false;
    std::function<bool()> m_blocked;
    std::function<void(const Binding&, const ChangeSet&)> m_afterEdit;
    std::function<void(int page)> m_buildPage;
};
