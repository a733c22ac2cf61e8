/*
 * Builds a fixed-width panel with a push button across the top row and four radio buttons in a
 * two-by-two grid below it. The button's clicks are passed on as frfSettingClicked. Each radio is
 * registered with the PageBinder under its id, so the model sets its checked state rather than the
 * click. The button has no text until Retranslate runs.
 */
#include "ui/main/pages/OutputExtras.h"

#include "ui/main/pages/ControlNames.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/main/pages/PageForm.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NyRadioButton.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr int kWidth = 150;

NyRadioButton* Radio(PageBinder& binder, QWidget* parent, int id)
{
    auto* radio = new NyRadioButton(parent);
    radio->setObjectName(QStringLiteral("radio_%1").arg(id));
    // Two pixels above the row height, the same as the push button, so the grid rows line up.
    radio->setFixedHeight(pagelayout::kRowHeight + 2);
    binder.BindButton(id, radio);
    return radio;
}

} // namespace

OutputExtras::OutputExtras(PageBinder& binder, QWidget* parent)
    : QWidget(parent)
    , m_frf(new QPushButton(this))
{
    setObjectName("containerWnd");
    setFixedWidth(kWidth);
    m_frf->setObjectName("btn_frfsetting");
    m_frf->setProperty("id", 9004);
    m_frf->setProperty("pageButton", true);
    m_frf->setFixedHeight(pagelayout::kRowHeight + 2);
    connect(m_frf, &QPushButton::clicked, this, &OutputExtras::frfSettingClicked);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_frf, 0, 0, 1, 2);
    layout->addWidget(Radio(binder, this, 14500), 1, 0);
    layout->addWidget(Radio(binder, this, 14501), 1, 1);
    layout->addWidget(Radio(binder, this, 14601), 2, 0);
    layout->addWidget(Radio(binder, this, 14600), 2, 1);
    // The stretch on the empty fourth row keeps the three filled rows packed at the top.
    layout->setRowStretch(3, 1);
    // The space stays when the extras are hidden on the input pages: the graph keeps its width.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void OutputExtras::Retranslate()
{
    m_frf->setText(DisplayText("FRF Setting"));
    m_frf->setAccessibleName(m_frf->text());
}
