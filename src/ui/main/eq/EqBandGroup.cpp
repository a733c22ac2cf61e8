/*
 * Builds an EQ page's band area: a column of row captions, then one column per band. Each band
 * column holds four type buttons, a gain edit, an upright gain slider, a frequency edit, and a Q
 * edit with its step control, each widget with an id from EqWidgetId. User actions leave as
 * signals carrying the band index, while Refresh and ShowBand write a parameter block into the
 * widgets under a Busy guard that holds back the value signals those writes would cause. An event
 * filter on the edits, the slider and the type buttons turns focus changes into commits and focus
 * signals, and fits each type button's caption to its width. Retranslate rereads every caption and
 * accessible name and widens the area to what its layout needs.
 */
#include "ui/main/eq/EqBandGroup.h"

#include "model/ParamCatalogue.h"
#include "model/ValueText.h"
#include "ui/main/eq/EqQSpin.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SEdit2.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kContext = "mainWindow";
// Indexed by the type number the band's mode parameter holds, 0..3. The texts are also the
// translation sources for tooltips and accessible names.
constexpr std::array<const char*, EqBandGroup::kTypeCount> kTypeCaptions
    = {"BYPASS", "Band Pass", "Low Shelf", "Hign Shelf"};
// What a type button shows where its full name does not fit.
constexpr std::array<const char*, EqBandGroup::kTypeCount> kShortTypeCaptions = {"BYP", "PK", "LS", "HS"};
// Dynamic properties the event filter reads to tell which band, field and type a watched widget
// belongs to.
constexpr const char* kBandProperty = "eqBand";
constexpr const char* kFieldProperty = "eqField";
constexpr const char* kTypeProperty = "eqType";
constexpr int kMinimumColumnWidth = 42;
constexpr int kMinimumSliderHeight = 48;
constexpr int kNumberHeight = 12;
constexpr int kTypeHeight = 15;
constexpr int kFieldHeight = 18;
constexpr int kSpacing = 2;
constexpr int kTypeFontPixels = 10;
constexpr int kFieldFontPixels = 11;
constexpr int kTextPadding = 4; // a button's text keeps this much room inside its edges

// The captions of the rows, top to bottom (null: the gain slider's row, which has none).
constexpr std::array<const char*, 6> kRowCaptions = {"Band", "Type", "Gain dB", nullptr, "Freq Hz", "Q"};

// Values of the eqField property; the filter reads it only on widgets that also carry eqBand.
enum Field { GainField = 1, FrequencyField, QField, GainSliderField };

int Digit(const PageInfo& page)
{
    return page.digit;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont PixelFont(const QFont& base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

} // namespace

EqBandGroup::EqBandGroup(const PageInfo& page, QWidget& area)
    : QObject(&area)
    , m_page(page.index)
    , m_digit(Digit(page))
    , m_area(area)
    , m_bands(static_cast<size_t>(page.bandCount))
{
    // The caption column keeps its own width, while each band column gets stretch 1, so the bands
    // share any spare width evenly.
    auto* row = new QHBoxLayout(&area);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(kSpacing);
    row->addWidget(BuildCaptions());
    for (int band = 0; band < page.bandCount; ++band) {
        auto* column = new QFrame(&area);
        column->setObjectName(QStringLiteral("eq_band_%1").arg(band + 1));
        column->setMinimumWidth(kMinimumColumnWidth);
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        BuildBand(band, *column);
        row->addWidget(column, 1);
        // Connected after BuildBand, since the connections read the widgets BuildBand stored in
        // m_bands.
        ConnectBand(band);
    }
    // Sets every text and fixes the area's minimum width once the whole layout exists.
    Retranslate();
}

QWidget* EqBandGroup::BuildCaptions()
{
    auto* column = new QWidget(&m_area);
    column->setObjectName("eq_band_captions");
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    // The type caption spans both rows of type buttons: two heights plus the grid's 1 px spacing.
    // The slider row has no fixed height.
    const std::array<int, kRowCaptions.size()> heights
        = {kNumberHeight, 2 * kTypeHeight + 1, kFieldHeight, 0, kFieldHeight, kFieldHeight};
    for (size_t r = 0; r < kRowCaptions.size(); ++r) {
        // The null entry becomes a stretch, so the captions below line up with the fields under
        // the band's slider.
        if (kRowCaptions[r] == nullptr) {
            layout->addStretch(1);
            continue;
        }
        auto* caption = new QLabel(column);
        caption->setObjectName("eq_row_caption");
        caption->setTextFormat(Qt::PlainText);
        caption->setFont(PixelFont(caption->font(), kFieldFontPixels));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFixedHeight(heights[r]);
        layout->addWidget(caption);
        // m_captions and m_captionSources grow together, so the same index names one label and its
        // source: five entries for six rows.
        m_captions.push_back(caption);
        m_captionSources.push_back(kRowCaptions[r]);
    }
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return column;
}

EqBandGroup::~EqBandGroup() = default;

SEdit2* EqBandGroup::NewEdit(QWidget& parent, int id, const char* name)
{
    auto* edit = new SEdit2(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setProperty("id", id);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedHeight(kFieldHeight);
    edit->setMinimumWidth(0);
    edit->setFont(PixelFont(edit->font(), kFieldFontPixels));
    edit->setTextMargins(0, 0, 0, 0);
    // The field's face and text are the skin's (the pages' style sheet: a list's face, a button's text).
    edit->setProperty("bandField", true);
    // The filter turns this edit's loss of focus into a commit.
    edit->installEventFilter(this);
    return edit;
}

void EqBandGroup::BuildBand(int band, QWidget& column)
{
    // m_bands was sized from page.bandCount in the constructor, so band is within it.
    EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);

    auto* number = new QLabel(QString::number(band + 1), &column);
    number->setAlignment(Qt::AlignCenter);
    number->setObjectName("eq_band_number");
    number->setFont(PixelFont(number->font(), kFieldFontPixels));
    number->setFixedHeight(kNumberHeight);
    layout->addWidget(number);

    // The four types two by two. The group reports which button was clicked; which one is checked
    // the band's type decides (ShowBand), since our buttons never flip themselves.
    auto* types = new QGridLayout;
    types->setSpacing(1);
    w.typeGroup = new QButtonGroup(&column);
    // Not exclusive, so checking one button never unchecks another through the group; ShowBand
    // sets each button itself.
    w.typeGroup->setExclusive(false);
    for (int t = 0; t < kTypeCount; ++t) {
        auto* radio = new NyRadioButton(&column);
        // The type changes only by the user's click (or Space, or assistive technology), never by
        // the focus arriving on a radio: the group checks the radio when the band shows the type.
        radio->setAutoExclusive(false);
        radio->SetAutoCheck(false);
        radio->setCheckable(true);
        radio->SetCaption(QString::fromLatin1(kTypeCaptions[static_cast<size_t>(t)]));
        radio->setProperty("id", EqWidgetId(m_page, band, EqWidget::TypeRadio, t));
        radio->setFont(PixelFont(radio->font(), kTypeFontPixels));
        radio->setFixedHeight(kTypeHeight);
        radio->setMinimumWidth(0);
        radio->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        radio->setProperty(kTypeProperty, t);
        radio->installEventFilter(this); // its width decides its caption
        // The button's id is its type, so idClicked reports the type directly.
        w.typeGroup->addButton(radio, t);
        w.types[static_cast<size_t>(t)] = radio;
        // Two by two: types 0 and 1 on the first row, 2 and 3 on the second.
        types->addWidget(radio, t / 2, t % 2);
    }
    layout->addLayout(types);

    w.gainEdit = NewEdit(column, EqWidgetId(m_page, band, EqWidget::GainEdit), "edit_gain");
    w.gainEdit->setProperty(kBandProperty, band);
    w.gainEdit->setProperty(kFieldProperty, GainField);
    layout->addWidget(w.gainEdit);

    w.gainSlider = new NySlider(&column);
    w.gainSlider->setObjectName("slider_gain");
    w.gainSlider->setProperty("id", EqWidgetId(m_page, band, EqWidget::GainSlider));
    w.gainSlider->SetVertical(true); // with the upright rail and thumb
    w.gainSlider->SetSlowlyChangeValue(true); // a click on the rail is one step, never a jump
    w.gainSlider->SetRange(0, kGainSliderMax);
    w.gainSlider->SetValue(kGainSliderDefault);
    w.gainSlider->setMinimumHeight(kMinimumSliderHeight);
    w.gainSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    w.gainSlider->setProperty(kBandProperty, band);
    w.gainSlider->setProperty(kFieldProperty, GainSliderField);
    w.gainSlider->installEventFilter(this);
    // Stretch 1 gives the slider the column's spare height.
    layout->addWidget(w.gainSlider, 1, Qt::AlignHCenter);

    w.frequencyEdit = NewEdit(column, EqWidgetId(m_page, band, EqWidget::FrequencyEdit), "edit_freq");
    w.frequencyEdit->setProperty(kBandProperty, band);
    w.frequencyEdit->setProperty(kFieldProperty, FrequencyField);
    layout->addWidget(w.frequencyEdit);

    auto* qRow = new QHBoxLayout();
    qRow->setSpacing(0);
    w.qEdit = NewEdit(column, EqWidgetId(m_page, band, EqWidget::QField), "edit_spin");
    w.qEdit->setProperty(kBandProperty, band);
    w.qEdit->setProperty(kFieldProperty, QField);
    w.qSpin = new EqQSpin(&column);
    w.qSpin->setObjectName("spin_q");
    w.qSpin->setProperty("id", EqWidgetId(m_page, band, EqWidget::QSpin));
    // A starting range only; ShowBand sets the range again for the band's type.
    w.qSpin->SetRange(0, kPeakQMax);
    w.qSpin->SetBuddy(w.qEdit);
    w.qSpin->SetValue(kDefaultQ);
    w.qSpin->setFixedHeight(kFieldHeight);
    qRow->addWidget(w.qEdit, 1);
    qRow->addWidget(w.qSpin);
    layout->addLayout(qRow);
}

void EqBandGroup::FitTypeCaption(NyRadioButton* radio)
{
    const int t = radio->property(kTypeProperty).toInt();
    const char* full = kTypeCaptions[static_cast<size_t>(t)];
    // For example, a button 40 px wide leaves 32 px for text; when the full name needs more, the
    // short caption is shown instead.
    const int room = radio->contentsRect().width() - 2 * kTextPadding;
    const bool fits = radio->fontMetrics().horizontalAdvance(vlxui::Tr(kContext, full)) <= room;
    radio->SetCaption(QString::fromLatin1(fits ? full : kShortTypeCaptions[static_cast<size_t>(t)]));
}

void EqBandGroup::FitTypeCaptions()
{
    for (const EqBandWidgets& w : m_bands)
        for (NyRadioButton* radio : w.types)
            FitTypeCaption(radio);
}

void EqBandGroup::ConnectBand(int band)
{
    const EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
    // Only a click reports a type; the checked state is left for ShowBand to set from the model.
    connect(w.typeGroup, &QButtonGroup::idClicked, this, [this, band](int type) {
        if (!IsBusy())
            emit typeChosen(band, type);
    });
    connect(w.gainSlider, &NySlider::EventSliderPos, this, [this, band](int value) {
        if (!IsBusy())
            emit gainSliderMoved(band, value);
    });
    // The gesture brackets are forwarded even while busy, unlike the value signals.
    connect(w.gainSlider, &NySlider::EventGestureBegin, this, &EqBandGroup::gestureBegin);
    connect(w.gainSlider, &NySlider::EventGestureEnd, this, &EqBandGroup::gestureEnd);
    connect(w.qSpin, &EqQSpin::stepped, this, [this, band](int index) {
        if (!IsBusy())
            emit qStepped(band, index);
    });
    // Connects an edit's step signal to the given member signal of this group for the band.
    const auto onStep = [this, band](SEdit2* edit, void (EqBandGroup::*signal)(int, int)) {
        connect(edit, &SEdit2::EventEditValueChanging, this, [this, band, signal](int step) {
            if (!IsBusy())
                emit(this->*signal)(band, step);
        });
    };
    onStep(w.gainEdit, &EqBandGroup::gainEditCommitted);
    onStep(w.frequencyEdit, &EqBandGroup::frequencyEditCommitted);
    onStep(w.qEdit, &EqBandGroup::qEditCommitted);
}

bool EqBandGroup::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only type buttons carry eqType, which is what makes the cast safe. Returning false lets
    // every event continue to its widget.
    if (type == QEvent::Resize && watched->property(kTypeProperty).isValid()) {
        FitTypeCaption(static_cast<NyRadioButton*>(watched));
        return false;
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    const QVariant band = watched->property(kBandProperty);
    if (!band.isValid())
        return false;
    const int b = band.toInt();
    const int field = watched->property(kFieldProperty).toInt();
    // The slider reports focus both arriving and leaving, whether or not the group is busy.
    if (field == GainSliderField) {
        emit gainSliderFocusChanged(b, type == QEvent::FocusIn);
        return false;
    }
    // An edit commits when it loses the focus after the user typed into it; a text set by a
    // refresh is not an edit.
    auto* edit = qobject_cast<SEdit2*>(watched);
    if (type != QEvent::FocusOut || edit == nullptr || !edit->isModified() || IsBusy())
        return false;
    // Cleared first, so a later loss of focus without new typing commits nothing.
    edit->setModified(false);
    if (field == GainField)
        emit gainEditCommitted(b, 0);
    else if (field == FrequencyField)
        emit frequencyEditCommitted(b, 0);
    else if (field == QField)
        emit qEditCommitted(b, 0);
    return false;
}

void EqBandGroup::Refresh(const ParamBlock& block, int band0)
{
    for (int band = 0; band < BandCount(); ++band)
        ShowBand(band, block, band0);
}

void EqBandGroup::ShowBand(int band, const ParamBlock& block, int band0)
{
    // A band out of range or a negative band0 changes nothing.
    if (band < 0 || band >= BandCount() || band0 < 0)
        return;
    // For this scope IsBusy is true, so the value signals these writes cause are not emitted.
    const Busy busy(*this);
    const EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
    // Each band owns kEqBandRows parameters from band0 on: mode at row, frequency at row + 1, gain
    // at row + 2, and the Q values at row + 3 and row + 4.
    const int row = band0 + band * kEqBandRows;
    const int mode = GetParam(row, block);
    // A mode above 3 shows as type 0; for example, mode 5 checks the first button.
    const int type = mode > 3 ? 0 : mode;
    for (int t = 0; t < kTypeCount; ++t)
        w.types[static_cast<size_t>(t)]->setChecked(t == type);
    const int gain = GetParam(row + 2, block);
    w.gainSlider->SetValue(gain);
    w.gainEdit->setText(Text(GainEditText(gain)));
    w.frequencyEdit->setText(Text(FrequencyEditText(GetParam(row + 1, block))));
    // The range is set before the value, so the value is taken against the new type's range.
    w.qSpin->SetRange(0, QMaximum(type));
    // Type 1 reads its Q from row + 3; every other type reads it from row + 4.
    w.qSpin->SetValue(GetParam(type == 1 ? row + 3 : row + 4, block));
}

void EqBandGroup::FocusQuietly(QWidget* widget)
{
    if (widget == nullptr)
        return;
    // Under Busy, a typed edit that loses the focus to this move does not commit; the slider's
    // focus signal is still sent.
    const Busy busy(*this);
    widget->setFocus(Qt::OtherFocusReason);
}

void EqBandGroup::Retranslate()
{
    for (size_t r = 0; r < m_captions.size(); ++r) {
        QLabel* caption = m_captions[r];
        caption->setText(vlxui::Tr(kContext, m_captionSources[r]));
        // A caption is never narrower than its translated text, so the text is not clipped.
        caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance(caption->text()));
    }
    // Translated names change in length, so each button decides again between its full and short
    // caption.
    FitTypeCaptions();
    // The area is never narrower than its captions and bands need.
    m_area.layout()->activate();
    // The area's minimum width only ever grows here.
    m_area.setMinimumWidth(std::max(m_area.minimumWidth(), m_area.layout()->minimumSize().width()));
    for (int band = 0; band < BandCount(); ++band) {
        const EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
        const QString n = QString::number(band + 1);
        for (int t = 0; t < kTypeCount; ++t) {
            NyRadioButton* radio = w.types[static_cast<size_t>(t)];
            const QString name = vlxui::Tr(kContext, kTypeCaptions[static_cast<size_t>(t)]);
            radio->setAccessibleName(name); // the full name, whatever the button shows
            // The tooltip shows the full name even where the button shows the short one.
            radio->setToolTip(name);
        }
        w.gainSlider->setAccessibleName(vlxui::Tr(kContext, "Band %1 gain").arg(n));
        w.gainEdit->setAccessibleName(vlxui::Tr(kContext, "Band %1 gain (dB)").arg(n));
        w.frequencyEdit->setAccessibleName(vlxui::Tr(kContext, "Band %1 frequency (Hz)").arg(n));
        w.qEdit->setAccessibleName(vlxui::Tr(kContext, "Band %1 Q").arg(n));
        w.qSpin->setAccessibleName(vlxui::Tr(kContext, "Band %1 Q").arg(n));
        // The arrows get their own names, so assistive technology can tell up from down.
        w.qSpin->SetArrowNames(
            vlxui::Tr(kContext, "Band %1 Q up").arg(n), vlxui::Tr(kContext, "Band %1 Q down").arg(n));
    }
}
