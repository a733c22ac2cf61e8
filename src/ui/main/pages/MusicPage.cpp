/*
 * Lays out the music page through PageForm. The HPF and LPF groups go beside the EQ bands, and the
 * source, pitch and noise-gate groups go under them. The music EQ area is added last, and Finish()
 * closes the form. The page also owns the S/PDIF indicator, which it creates but keeps hidden and
 * unfocusable.
 */
#include "ui/main/pages/MusicPage.h"

#include "ui/main/pages/PageForm.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyRadioButton.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {
constexpr int kPage = 0;
} // namespace

MusicPage::MusicPage(PageKit kit, QWidget* parent)
    : QWidget(parent)
    , m_spdif(new NyCheckButton(this))
{
    setObjectName("music_content");
    PageForm form(this, kit);

    // Beside the bands the filters, which shape the curve above them; under them, two rows high,
    // the source, the pitch shifter and the noise gate.
    form.BesideBands();
    PageGroup* highPass = form.Group("Music HPF");
    form.Slider(highPass, 2120);
    form.Slider(highPass, 2125);
    form.Combo(highPass, 8110);
    form.Combo(highPass, 8112);

    PageGroup* lowPass = form.Group("Music LPF");
    form.Slider(lowPass, 2126);
    form.Slider(lowPass, 2127);
    form.Combo(lowPass, 8111);
    form.Combo(lowPass, 8113);

    form.UnderBands();
    PageGroup* source = form.Group("Source Input:");
    // The four radio buttons go to Buttons as one list, so they are placed together in the source
    // group ahead of its slider.
    form.Buttons(source, {form.Radio(19010), form.Radio(19011), form.Radio(19012), form.Radio(19013)});
    form.Slider(source, 2132);
    m_spdif->setObjectName("spdif_connect_state");
    // Auto-check is off, so clicking never flips the state; only code sets it.
    m_spdif->SetAutoCheck(false);
    m_spdif->SetMultiText(true);
    m_spdif->SetTexts(QStringLiteral("Disonnect SPDIF"), QStringLiteral("Connect SPDIF"));
    m_spdif->SetTranslationContext(QByteArray());
    // No focus and hidden, so keyboard navigation never lands on it.
    m_spdif->setFocusPolicy(Qt::NoFocus);
    m_spdif->hide();

    PageGroup* pitch = form.Group("Pitch");
    form.Slider(pitch, 2130);
    form.Slider(pitch, 2131);

    // The form's default place is used (nullptr), with two controls a row.
    PageGroup* expander = form.Group("Noise(Expander)", nullptr, 2);
    for (int id : {2121, 2122, 2123, 2124})
        form.Slider(expander, id);

    // PageAt(kPage) gives page 0's entry for the EQ area, added after every group and just before
    // Finish().
    form.EqArea(PageAt(kPage));
    form.Finish();
}
