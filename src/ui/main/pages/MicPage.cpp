/*
 * Builds the mic page as a tab widget holding two scroll views, one per sub-tab. The "EQ" tab
 * holds the HPF and LPF groups and the mic EQ area; the "Param" tab holds the compressor,
 * expander, pitch, volume and feedback groups. Each tab's content is built by its own PageForm on
 * a widget parented to its view's viewport, then handed over with SetContent. Tab titles come from
 * kit.texts once both tabs exist.
 */
#include "ui/main/pages/MicPage.h"

#include "ui/main/pages/PageForm.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPage = 1;

// Builds on `parent`, the EQ view's viewport, and returns the content for SetContent; its EQ area
// is page 1's.
QWidget* BuildEqTab(PageKit kit, QWidget* parent)
{
    auto* content = new QWidget(parent);
    content->setObjectName("mic_eq_content");
    PageForm form(content, kit);
    // Twenty bands take the width: the filters lie under them, two controls a row.
    PageGroup* highPass = form.Group("MIC HPF", nullptr, 2);
    form.Slider(highPass, 2225);
    form.Slider(highPass, 2227);
    form.Combo(highPass, 8210);
    form.Combo(highPass, 8212);
    PageGroup* lowPass = form.Group("MIC LPF", nullptr, 2);
    form.Slider(lowPass, 2226);
    form.Slider(lowPass, 2228);
    form.Combo(lowPass, 8211);
    form.Combo(lowPass, 8213);
    form.EqArea(PageAt(kPage));
    form.Finish();
    return content;
}

// No EqArea call is made here, so the mic page's EQ area exists only in the "EQ" tab.
QWidget* BuildParamTab(PageKit kit, QWidget* parent)
{
    auto* content = new QWidget(parent);
    content->setObjectName("mic_param_content");
    PageForm form(content, kit);
    PageGroup* compressor = form.Group("Compressor");
    for (int id : {2221, 2222, 2223, 2224})
        form.Slider(compressor, id);
    PageGroup* expander = form.Group("Noise(Expander)");
    for (int id : {2821, 2822, 2823, 2824})
        form.Slider(expander, id);
    PageGroup* pitch = form.Group("Pitch");
    form.Slider(pitch, 2140);
    form.Slider(pitch, 2141);
    QVBoxLayout* levels = form.Column(); // the microphones' levels and the feedback suppressor
    PageGroup* volume = form.Group("Volume", levels);
    form.Slider(volume, 2240);
    form.Slider(volume, 2241);
    PageGroup* feedback = form.Group("FBE", levels);
    form.Slider(feedback, 2242);
    form.Finish();
    return content;
}

} // namespace

MicPage::MicPage(PageKit kit, QWidget* parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_eqView(new PageScrollView(kEqViewId))
    , m_paramView(new PageScrollView(kParamViewId))
{
    setObjectName("mic_content");
    m_tabs->setObjectName("micparam_tab");
    m_tabs->setDocumentMode(true);
    // Titles start empty; AddTab fills indexes 0 and 1 afterwards, so the order of these addTab
    // calls decides which text each tab gets.
    m_tabs->addTab(m_eqView, QString());
    m_tabs->addTab(m_paramView, QString());
    // Each sub-tab's content is made in its place, where it is styled once.
    m_eqView->SetContent(BuildEqTab(kit, m_eqView->viewport()));
    m_paramView->SetContent(BuildParamTab(kit, m_paramView->viewport()));
    kit.texts.AddTab(m_tabs, 0, "EQ");
    kit.texts.AddTab(m_tabs, 1, "Param");
    auto* layout = new QVBoxLayout(this);
    // No margins, so the tab widget fills the whole page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}
