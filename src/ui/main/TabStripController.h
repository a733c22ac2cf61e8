#pragma once
// The channel tab strip ("vlx_chromeTab", 997) over the page container ("vlx_tab", 999): built from
// the tab settings, it selects the page whose id the selected tab carries; Ctrl+Tab moves to the
// next tab (and starts timer 1013); a double click on a tab opens the rename editor (4003) over it,
// and leaving the editor names the tab (an emptied name reverts to the default) and hides the
// editor 100 ms later (timer 1014). Names are source texts, shown through the translator; order,
// names and selection go back to the settings at close.

#include "model/PageBindings.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class ITimerHost;
class QStackedWidget;
class SChromeTabCtrl;
class SEdit2;
class SettingsStore;

class TabStripController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabStripController)
public:
    static constexpr int kHideRenameMs = 100;
    static constexpr int kFocusBandMs = 500;

    // The strip and the rename editor become children of `window`; the window's timers run
    // 1013 and 1014, whose expiry comes back through OnTimer.
    TabStripController(QWidget& window, QStackedWidget& pages, ITimerHost& timers);
    ~TabStripController() override;

    SChromeTabCtrl* Strip() const { return m_strip; }
    SEdit2* RenameEditor() const { return m_editor; }
    // Where the focus goes when Enter ends a rename (leaving the editor is what commits it).
    void SetFocusParking(QWidget* widget) { m_focusParking = widget; }

    // Builds the tabs from the settings and selects the stored one.
    void Load(const SettingsStore& settings);
    // Writes positions, names and the selected position into the document.
    void Save(SettingsStore& settings) const;

    // The page shown: 0..6.
    int CurrentPage() const { return m_currentPage; }
    // The name of a tab id (a source text).
    QString TabName(int tabId) const;
    // The tab id at a strip position, or -1.
    int TabIdAt(int position) const;

    // Ctrl+Tab.
    void SelectNextTab();
    // Timers 1013 and 1014; false for other ids.
    bool OnTimer(uint32_t id);
    void StopTimers();
    void Retranslate();

signals:
    // Timer 1013 expired (after Ctrl+Tab): band 0's gain slider of the current page takes the focus.
    void firstBandFocusDue();

private:
    void OnSelectionChanged(int newPosition);
    void OnDoubleClick(int position);
    void CommitRename();
    void ShowTabText(int position);

    QWidget& m_window;
    QStackedWidget& m_pages;
    ITimerHost& m_timers;
    SChromeTabCtrl* m_strip;
    SEdit2* m_editor;
    QWidget* m_focusParking = nullptr;
    std::array<QString, kPageCount> m_names;
    int m_currentPage = 0;
    int m_renamePosition = -1;
};
