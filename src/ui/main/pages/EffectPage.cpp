/*
 * Lays out the effect page through PageForm. The echo and reverb groups go beside the EQ bands,
 * and the echo delay, right-channel delay and reverb time groups go under them. The page's EQ area
 * is added last, and Finish() closes the form.
 */
#include "ui/main/pages/EffectPage.h"

#include "ui/main/pages/PageForm.h"
#include "ui/widgets/NyCheckButton.h"

#include <QVBoxLayout>

namespace {
constexpr int kPage = 2;
} // namespace

EffectPage::EffectPage(PageKit kit, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("effect_content");
    PageForm form(this, kit);

    // Beside the bands the levels and filters of the echo and the reverb; under them, two controls
    // a row, their times.
    form.BesideBands();
    PageGroup* echo = form.Group("Echo");
    // Check is evaluated before Slider, so the enable button exists when it is handed to the
    // slider call; the next three levels follow the same pattern.
    form.Slider(echo, 2330, form.Check(1300, "Enable"));
    form.Slider(echo, 2331, form.Check(1301, "Enable"));
    form.Slider(echo, 2320);
    form.Slider(echo, 2360);

    PageGroup* reverb = form.Group("Reverb");
    form.Slider(reverb, 2332, form.Check(1302, "Enable"));
    form.Slider(reverb, 2333, form.Check(1303, "Enable"));
    form.Slider(reverb, 2362);
    form.Slider(reverb, 2361);

    form.UnderBands();
    // The form's default place is used (nullptr), with two controls a row.
    PageGroup* echoTime = form.Group("ECHO Delay", nullptr, 2);
    for (int id : {2334, 2335, 2336})
        form.Slider(echoTime, id);
    form.Buttons(echoTime, {form.Check(2370), form.Check(2371), form.Check(2372)});

    // Column opens one vertical stack, so the right channel's delays and the reverb time share it.
    QVBoxLayout* times = form.Column();
    PageGroup* echoRight = form.Group("R CH Delay", times, 2);
    for (int id : {2337, 2338})
        form.Slider(echoRight, id);

    PageGroup* reverbTime = form.Group("Reverb Time", times, 2);
    form.Slider(reverbTime, 2345);
    form.Slider(reverbTime, 2346);

    // PageAt(kPage) gives page 2's entry for the EQ area, which is added after every group and
    // just before Finish().
    form.EqArea(PageAt(kPage));
    form.Finish();
}
