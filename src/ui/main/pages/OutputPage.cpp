#include "ui/main/pages/OutputPage.h"

#include "ui/main/pages/PageForm.h"
#include "ui/widgets/NyCheckButton.h"

#include <QVBoxLayout>

#include <vector>

namespace {

// The page's bound controls of one rule (or filter part), in table order.
std::vector<const Binding*> Rows(int page, BindingRule rule, FilterPart part = FilterPart::None)
{
    std::vector<const Binding*> rows;
    for (const Binding& b : BindingsOfPage(page)) {
        if (b.rule == rule && (part == FilterPart::None || b.filter == part))
            rows.push_back(&b);
    }
    return rows;
}

// HPF or LPF: frequency, Q, multiplier, type; two a row.
void AddFilter(PageForm& form, QVBoxLayout* column, int page, FilterPart part, const char* title)
{
    PageGroup* group = form.Group(title, column, 2);
    for (const Binding* b : Rows(page, BindingRule::FilterFrequency, part))
        form.Slider(group, b->id);
    for (const Binding* b : Rows(page, BindingRule::FilterQ, part))
        form.Slider(group, b->id);
    for (const Binding* b : Rows(page, BindingRule::FilterMultiplier, part))
        form.Combo(group, b->id);
    for (const Binding* b : Rows(page, BindingRule::FilterType, part))
        form.Combo(group, b->id);
}

} // namespace

OutputPage::OutputPage(int page, PageKit kit, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(
        QStringLiteral("%1_content").arg(QString::fromLatin1(PageAt(page).eqArea).section('_', 0, 0)));
    PageForm form(this, kit);
    // Beside the bands the filters, one over the other, and the compressor; under them the mixes
    // and the delays. The filters and the mixes two controls a row, so the bands keep the height.
    form.BesideBands();
    QVBoxLayout* filters = form.Column();
    AddFilter(form, filters, page, FilterPart::HighPass, "HPF");
    AddFilter(form, filters, page, FilterPart::LowPass, "LPF");
    PageGroup* compressor = form.Group("Compressor");
    for (const Binding& b : BindingsOfPage(page)) {
        if (b.format == DisplayFormat::LimitLevel || b.format == DisplayFormat::Attack
            || b.format == DisplayFormat::Release || b.format == DisplayFormat::Ratio)
            form.Slider(compressor, b.id);
    }

    form.UnderBands();
    // Each mix with its polarity button: "+" in phase (checked), "−" inverted.
    PageGroup* mix = form.Group("Mix", nullptr, 2);
    const std::vector<const Binding*> levels = Rows(page, BindingRule::MixLevel);
    const std::vector<const Binding*> signs = Rows(page, BindingRule::MixSign);
    for (size_t m = 0; m < levels.size() && m < signs.size(); ++m) {
        NyCheckButton* sign = form.Check(signs[m]->id);
        sign->SetMultiText(true);
        sign->SetTexts(QStringLiteral("\u2212"), QStringLiteral("+"));
        form.Slider(mix, levels[m]->id, sign);
    }

    // The delay and mute of each channel.
    PageGroup* delay = form.Group("Delay");
    const std::vector<const Binding*> delays = Rows(page, BindingRule::ChannelDelay);
    const std::vector<const Binding*> mutes = Rows(page, BindingRule::Mute);
    for (size_t c = 0; c < delays.size() && c < mutes.size(); ++c)
        form.Slider(delay, delays[c]->id, form.Check(mutes[c]->id));

    form.EqArea(PageAt(page));
    form.Finish();
}
