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
#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr const char* kContext = "mainWindow";
constexpr std::array<const char*, EqBandGroup::kTypeCount> kTypeCaptions
    = {"BYPASS", "Band Pass", "Low Shelf", "Hign Shelf"};
constexpr const char* kBandProperty = "eqBand";
constexpr const char* kFieldProperty = "eqField";
constexpr int kColumnWidth = 64;
constexpr int kSliderHeight = 56;
constexpr int kRowHeight = 18;

enum Field { GainField = 1, FrequencyField, QField, GainSliderField };

int Digit(const PageInfo& page)
{
    return page.digit;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

EqBandGroup::EqBandGroup(const PageInfo& page, QWidget& area)
    : QObject(&area)
    , m_page(page.index)
    , m_digit(Digit(page))
    , m_area(area)
    , m_bands(static_cast<size_t>(page.bandCount))
{
    auto* row = new QHBoxLayout(&area);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int band = 0; band < page.bandCount; ++band) {
        auto* column = new QFrame(&area);
        column->setObjectName(QStringLiteral("eq_band_%1").arg(band + 1));
        column->setFixedWidth(kColumnWidth);
        BuildBand(band, *column);
        row->addWidget(column);
        ConnectBand(band);
    }
    row->addStretch(1);
    area.setMinimumWidth(page.bandCount * (kColumnWidth + 2) + 4);
    Retranslate();
}

EqBandGroup::~EqBandGroup() = default;

SEdit2* EqBandGroup::NewEdit(QWidget& parent, int id, const char* name)
{
    auto* edit = new SEdit2(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setProperty("id", id);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedHeight(kRowHeight + 2);
    // The fields are light in every skin, so their text is dark in every skin.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, QColor(0x1b, 0x24, 0x30));
    palette.setColor(QPalette::Base, QColor(0xf7, 0xf9, 0xfc));
    edit->setPalette(palette);
    edit->SetBackgroundColor(QColor(0xf7, 0xf9, 0xfc));
    edit->installEventFilter(this);
    return edit;
}

void EqBandGroup::BuildBand(int band, QWidget& column)
{
    EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    auto* number = new QLabel(QString::number(band + 1), &column);
    number->setAlignment(Qt::AlignCenter);
    number->setObjectName("eq_band_number");
    layout->addWidget(number);

    // The group reports which radio was clicked; which one is checked the band's type decides
    // (ShowBand), since our buttons never flip themselves.
    w.typeGroup = new QButtonGroup(&column);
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
        radio->setFixedHeight(kRowHeight);
        w.typeGroup->addButton(radio, t);
        w.types[static_cast<size_t>(t)] = radio;
        layout->addWidget(radio);
    }

    w.gainEdit = NewEdit(column, EqWidgetId(m_page, band, EqWidget::GainEdit), "edit_gain");
    w.gainEdit->setProperty(kBandProperty, band);
    w.gainEdit->setProperty(kFieldProperty, GainField);
    layout->addWidget(w.gainEdit);

    w.gainSlider = new NySlider(&column);
    w.gainSlider->setObjectName("slider_gain");
    w.gainSlider->setProperty("id", EqWidgetId(m_page, band, EqWidget::GainSlider));
    w.gainSlider->SetVertical(true);
    w.gainSlider->SetSlowlyChangeValue(true); // a click on the rail is one step, never a jump
    w.gainSlider->SetRange(0, kGainSliderMax);
    w.gainSlider->SetValue(kGainSliderDefault);
    w.gainSlider->setFixedHeight(kSliderHeight);
    w.gainSlider->setProperty(kBandProperty, band);
    w.gainSlider->setProperty(kFieldProperty, GainSliderField);
    w.gainSlider->installEventFilter(this);
    layout->addWidget(w.gainSlider, 0, Qt::AlignHCenter);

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
    w.qSpin->SetRange(0, kPeakQMax);
    w.qSpin->SetBuddy(w.qEdit);
    w.qSpin->SetValue(kDefaultQ);
    qRow->addWidget(w.qEdit, 1);
    qRow->addWidget(w.qSpin);
    layout->addLayout(qRow);
    layout->addStretch(1);
}

void EqBandGroup::ConnectBand(int band)
{
    const EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
    connect(w.typeGroup, &QButtonGroup::idClicked, this, [this, band](int type) {
        if (!IsBusy())
            emit typeChosen(band, type);
    });
    connect(w.gainSlider, &NySlider::EventSliderPos, this, [this, band](int value) {
        if (!IsBusy())
            emit gainSliderMoved(band, value);
    });
    connect(w.gainSlider, &NySlider::EventGestureBegin, this, &EqBandGroup::gestureBegin);
    connect(w.gainSlider, &NySlider::EventGestureEnd, this, &EqBandGroup::gestureEnd);
    connect(w.qSpin, &EqQSpin::stepped, this, [this, band](int index) {
        if (!IsBusy())
            emit qStepped(band, index);
    });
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
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    const QVariant band = watched->property(kBandProperty);
    if (!band.isValid())
        return false;
    const int b = band.toInt();
    const int field = watched->property(kFieldProperty).toInt();
    if (field == GainSliderField) {
        emit gainSliderFocusChanged(b, type == QEvent::FocusIn);
        return false;
    }
    // An edit commits when it loses the focus after the user typed into it; a text set by a
    // refresh is not an edit.
    auto* edit = qobject_cast<SEdit2*>(watched);
    if (type != QEvent::FocusOut || edit == nullptr || !edit->isModified() || IsBusy())
        return false;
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
    if (band < 0 || band >= BandCount() || band0 < 0)
        return;
    const Busy busy(*this);
    const EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
    const int row = band0 + band * kEqBandRows;
    const int mode = GetParam(row, block);
    const int type = mode > 3 ? 0 : mode;
    for (int t = 0; t < kTypeCount; ++t)
        w.types[static_cast<size_t>(t)]->setChecked(t == type);
    const int gain = GetParam(row + 2, block);
    w.gainSlider->SetValue(gain);
    w.gainEdit->setText(Text(GainEditText(gain)));
    w.frequencyEdit->setText(Text(FrequencyEditText(GetParam(row + 1, block))));
    w.qSpin->SetRange(0, QMaximum(type));
    w.qSpin->SetValue(GetParam(type == 1 ? row + 3 : row + 4, block));
}

void EqBandGroup::FocusQuietly(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const Busy busy(*this);
    widget->setFocus(Qt::OtherFocusReason);
}

void EqBandGroup::Retranslate()
{
    for (int band = 0; band < BandCount(); ++band) {
        const EqBandWidgets& w = m_bands[static_cast<size_t>(band)];
        const QString n = QString::number(band + 1);
        w.gainSlider->setAccessibleName(vlxui::Tr(kContext, "Band %1 gain").arg(n));
        w.gainEdit->setAccessibleName(vlxui::Tr(kContext, "Band %1 gain (dB)").arg(n));
        w.frequencyEdit->setAccessibleName(vlxui::Tr(kContext, "Band %1 frequency (Hz)").arg(n));
        w.qEdit->setAccessibleName(vlxui::Tr(kContext, "Band %1 Q").arg(n));
        w.qSpin->setAccessibleName(vlxui::Tr(kContext, "Band %1 Q").arg(n));
        w.qSpin->SetArrowNames(
            vlxui::Tr(kContext, "Band %1 Q up").arg(n), vlxui::Tr(kContext, "Band %1 Q down").arg(n));
    }
}
