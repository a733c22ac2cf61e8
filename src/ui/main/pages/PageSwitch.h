#pragma once
// "vlx_tab_switch" (998): beside the EQ graph, one page per channel page with that page's
// "EQ Reset" (9P00), "EQ PASS" (1P50) and channel radios (1P700 …; none on center and SUB). The
// window shows the page of the current channel page. "EQ PASS" and the radios are bound controls;
// "EQ Reset" is a plain button whose click the window hands to the editor.

#include "model/PageBindings.h"

#include <QStackedWidget>
#include <QString>

#include <array>
#include <functional>

class PageBinder;
class QPushButton;

class PageSwitch final : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageSwitch)
public:
    PageSwitch(PageBinder& binder, QWidget* parent = nullptr);

    QPushButton* EqResetButton(int page) const { return m_reset[static_cast<size_t>(page)]; }
    // Names in the current language; `pageName(page)` is the page's translated name.
    void Retranslate(const std::function<QString(int page)>& pageName);

signals:
    void eqResetClicked(int page);

private:
    std::array<QPushButton*, kPageCount> m_reset {};
};
