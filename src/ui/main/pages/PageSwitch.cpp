/*
 * Builds the stacked switch that sits beside the EQ graph. For each entry of AllPages it stacks
 * one page widget holding a plain reset button, a bound EQ pass check button and that page's
 * nonzero channel radios, pushed to the top by a trailing stretch. The reset buttons are kept by
 * page index, so Retranslate can set their text and accessible name, and each click leaves as
 * eqResetClicked with that index.
 */
#include "ui/main/pages/PageSwitch.h"

#include "ui/main/pages/ControlNames.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/main/pages/PageForm.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyRadioButton.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 116;
} // namespace

PageSwitch::PageSwitch(PageBinder& binder, QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName("vlx_tab_switch");
    setProperty("id", 998);
    setFixedWidth(kWidth);
    for (const PageInfo& info : AllPages()) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("switch_page_%1").arg(info.index));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);

        auto* reset = new QPushButton(page);
        reset->setObjectName(QStringLiteral("btn_eqreset_%1").arg(info.eqResetId));
        reset->setProperty("id", info.eqResetId);
        reset->setProperty("pageButton", true);
        reset->setFixedHeight(pagelayout::kRowHeight + 2);
        connect(
            reset, &QPushButton::clicked, this, [this, index = info.index] { emit eqResetClicked(index); });
        m_reset[static_cast<size_t>(info.index)] = reset;
        layout->addWidget(reset);

        auto* pass = new NyCheckButton(page);
        pass->setObjectName(QStringLiteral("check_%1").arg(info.eqPassId));
        binder.BindButton(info.eqPassId, pass);
        layout->addWidget(pass);

        // A zero id is an empty slot of channelRadios and gets no button; pages without radios end
        // up holding only reset and pass.
        for (int radioId : info.channelRadios) {
            if (radioId == 0)
                continue;
            auto* radio = new NyRadioButton(page);
            radio->setObjectName(QStringLiteral("radio_%1").arg(radioId));
            binder.BindButton(radioId, radio);
            layout->addWidget(radio);
        }
        // Only widgets directly under the page are matched, which are the reset, pass and radio
        // buttons, so each gets the row height plus 2 (24 px).
        for (QWidget* button : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            button->setFixedHeight(pagelayout::kRowHeight + 2);
        layout->addStretch(1);
        addWidget(page);
    }
}

// This needs every m_reset entry filled by the constructor; pageName is called once per page.
void PageSwitch::Retranslate(const std::function<QString(int page)>& pageName)
{
    for (const PageInfo& info : AllPages()) {
        QPushButton* reset = m_reset[static_cast<size_t>(info.index)];
        reset->setText(DisplayText("EQ Reset"));
        reset->setAccessibleName(PageControlName(pageName(info.index), "EQ Reset"));
    }
}
