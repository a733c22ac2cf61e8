/*
 * Builds the EQ graph. The grid, overlay and curve layers all read the graph's one EqGeometry.
 * Thirty thumbs, kept in an array indexed by id minus kFirstBandThumbId, are placed from the model
 * through LayOutThumbs and ApplyLayout. Thumb presses, releases, double clicks and wheel turns
 * reach the graph through its event filter, while drags arrive as SMoveThumb signals; both come
 * out as id-carrying signals for the owner. Keys map to KeyStep values, which a single-shot idle
 * timer groups into bursts. Resizes and settings changes go through GeometryChanged, which lays
 * out the layers, thumbs and bypass text again.
 */
#include "ui/widgets/NyEQ.h"

#include "model/EqCurveModel.h"
#include "ui/widgets/EqPlotClip.h"
#include "ui/widgets/NyEqCurve.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/NyEqGrid.h"
#include "ui/widgets/SMoveThumb.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr const char* kContext = "NyEQ";

QString Tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

constexpr QSize kBandThumbSize(18, 18);
constexpr QSize kFilterThumbSize(40, 16);
constexpr QSize kQMarkerSize(12, 16);
// A thumb's disc runs from its centre colour to that colour with 57 added to R, G and B (modulo
// 256): centres whose channels stay below 199 get a lighter rim of the same hue.
const QColor kBandThumbColor(0xc4, 0x7a, 0x1c);
const QColor kFilterThumbColor(0x5a, 0x66, 0x78);
// The Q markers' brackets are light: a dark disc keeps them readable on a light or a dark graph.
const QColor kQMarkerColor(0x3a, 0x42, 0x50, 0xd0);
const QColor kBypassColor(0xd9, 0x3a, 0x3a);
const QColor kFocusColor(0x3d, 0x9b, 0xe9);

// 1000 Hz reads "1000", 19.7 Hz "19.7": at most one decimal, none when it is zero.
QString HzText(double hz)
{
    // Rounds to tenths first, then picks the decimals. 19.74 gives 197.4, then 197, then 19.7; the
    // remainder 0.7 means one decimal, so "19.7". 999.96 rounds to 1000.0; the remainder is 0, so
    // "1000".
    const double tenths = std::round(hz * 10.0) / 10.0;
    return QString::number(tenths, 'f', std::fmod(tenths, 1.0) == 0.0 ? 0 : 1);
}

bool IsLeftButton(QEvent* event)
{
    // The cast holds only for mouse events; callers pass only press, release and double-click
    // events.
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace

NyEQ::NyEQ(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
    // Children in painting order, bottom first: grid, overlay, curve, texts, thumbs.
    m_grid = new NyEqGrid(this);
    m_overlay = new NyEqCurveEx(this);
    m_overlay->setObjectName(QStringLiteral("eqshowgraphic"));
    m_curve = new NyEqCurve(this);
    // The three layers keep a pointer to the same geometry, so a change made here is seen by all
    // of them without copying.
    m_grid->SetEqGeometry(&m_geometry);
    m_overlay->SetEqGeometry(&m_geometry);
    m_curve->SetEqGeometry(&m_geometry);

    m_bypassText = new QLabel(this);
    m_bypassText->setProperty("id", kBypassTextId);
    m_bypassText->setTextFormat(Qt::PlainText);
    // Clicks pass through the text to the thumbs and graph under it.
    m_bypassText->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_bypassText->font();
    bold.setBold(true);
    m_bypassText->setFont(bold);
    QPalette bypassPalette = m_bypassText->palette();
    bypassPalette.setColor(QPalette::WindowText, kBypassColor);
    m_bypassText->setPalette(bypassPalette);
    m_bypassText->hide();

    m_bandInfoText = new QLabel(this);
    m_bandInfoText->setProperty("id", kBandInfoTextId);
    m_bandInfoText->setTextFormat(Qt::PlainText);
    m_bandInfoText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bandInfoText->setMargin(4);
    // Auto-fill is what paints the translucent Window colour behind the text.
    m_bandInfoText->setAutoFillBackground(true);
    QPalette infoPalette = m_bandInfoText->palette();
    infoPalette.setColor(QPalette::Window, QColor(0xff, 0xf6, 0xd8, 0xe8));
    infoPalette.setColor(QPalette::WindowText, QColor(0x20, 0x22, 0x26));
    m_bandInfoText->setPalette(infoPalette);
    m_bandInfoText->hide();

    // CreateThumbs must run first: RetranslateTexts sets the filter texts and accessible names
    // through Thumb(id), which would be null before. GeometryChanged runs last so it places thumbs
    // that already have their final sizes.
    CreateThumbs();
    RetranslateTexts();
    GeometryChanged();

    setFocusPolicy(Qt::StrongFocus);
    // Each key restarts this single-shot timer; it fires only after a pause of kKeyBurstIdleMs and
    // then closes the burst.
    m_keyIdle.setSingleShot(true);
    m_keyIdle.setInterval(kKeyBurstIdleMs);
    connect(&m_keyIdle, &QTimer::timeout, this, &NyEQ::EndKeyBurst);
}

NyEQ::~NyEQ() = default;

SMoveThumb* NyEQ::NewThumb(int id, QSize size, const QString& text)
{
    auto* thumb = new SMoveThumb(this);
    thumb->setProperty("id", id);
    thumb->setObjectName(QStringLiteral("eqThumb%1").arg(id));
    thumb->SetLayoutSize(size);
    QFont small = thumb->font();
    small.setPixelSize(10);
    thumb->setFont(small);
    thumb->SetText(text);
    thumb->hide();
    // Ids 900 to 929 fill slots 0 to 29; for example, id 926 lands in slot 26.
    m_thumbs[static_cast<size_t>(id - kFirstBandThumbId)] = thumb;
    ConnectThumb(thumb, id);
    return thumb;
}

void NyEQ::CreateThumbs()
{
    // Band thumbs are labelled from 1, so slot 0 shows "1".
    for (int i = 0; i < kEqBandThumbs; ++i) {
        SMoveThumb* band = NewThumb(kFirstBandThumbId + i, kBandThumbSize, QString::number(i + 1));
        band->SetCenterColor(kBandThumbColor);
        QPalette pal = band->palette();
        pal.setColor(QPalette::WindowText, QColor(0x1a, 0x1c, 0x20));
        band->setPalette(pal);
    }
    for (const int id : {kHighPassThumbId, kLowPassThumbId}) {
        SMoveThumb* filter = NewThumb(id, kFilterThumbSize, QString());
        filter->SetCenterColor(kFilterThumbColor);
        filter->SetCanYMove(false);
        QPalette pal = filter->palette();
        pal.setColor(QPalette::WindowText, QColor(0xf4, 0xf6, 0xf8));
        filter->setPalette(pal);
    }
    for (const int id : {kLeftQMarkerId, kRightQMarkerId}) {
        SMoveThumb* marker = NewThumb(id, kQMarkerSize, QString());
        marker->SetCenterColor(kQMarkerColor);
        marker->SetSkin(id == kLeftQMarkerId ? QStringLiteral("skin_left_thumb_png")
                                             : QStringLiteral("skin_right_thumb_png"));
        marker->SetCanYMove(false);
    }
}

void NyEQ::ConnectThumb(SMoveThumb* thumb, int id)
{
    // With the filter on each thumb, eventFilter sees the thumb's mouse events before the thumb
    // handles them.
    thumb->installEventFilter(this);
    const size_t slot = static_cast<size_t>(id - kFirstBandThumbId);
    connect(thumb, &SMoveThumb::EventThumbMoving, this,
        [this, id](int index, int left, int top, int oldLeft, int oldTop) {
            // Drags are passed on only while the geometry is valid, because the owner turns the
            // proposed corner into values through ValueAt.
            if (m_geometry.IsValid())
                emit ThumbMoving(id, index, QPoint(left, top), QPoint(oldLeft, oldTop));
        });
    connect(thumb, &SMoveThumb::EventGestureBegin, this, [this, id, slot] {
        if (!m_geometry.IsValid())
            return;
        EndKeyBurst(); // a drag is a step of its own
        // The flag lets ThumbGestureEnd go out only after a begin that actually went out, even if
        // the geometry became invalid in between.
        m_gestureOpen[slot] = true;
        emit ThumbGestureBegin(id);
    });
    connect(thumb, &SMoveThumb::EventGestureEnd, this, [this, id, slot, thumb] {
        // m_releasing was set by eventFilter on the release just before; it is cleared at once, so
        // a later gesture end with no release of its own is not taken for a click.
        const bool clicked = m_releasing == thumb;
        m_releasing = nullptr;
        if (m_gestureOpen[slot]) {
            m_gestureOpen[slot] = false;
            emit ThumbGestureEnd(id);
        }
        // The click goes out after the gesture end, so the owner has closed the drag's step before
        // it acts on the click.
        if (clicked && m_geometry.IsValid())
            emit ThumbClicked(id);
    });
}

bool NyEQ::eventFilter(QObject* watched, QEvent* event)
{
    auto* thumb = qobject_cast<SMoveThumb*>(watched);
    // A watched object that is not one of this graph's thumbs gives −1 and goes to the base
    // filter.
    const int id = ThumbId(thumb);
    if (id < 0)
        return QWidget::eventFilter(watched, event);
    // Band ids are the lowest in the array, so anything up to kLastBandThumbId is a band thumb.
    const bool isBand = id <= kLastBandThumbId;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (IsLeftButton(event)) {
            m_pressed = thumb;
            // A new press drops any leftover release, so only this press can pair with the next
            // release.
            m_releasing = nullptr;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The thumb ends its drag after this filter; the click goes out after that (see ConnectThumb).
        if (IsLeftButton(event)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The position is in the thumb's own coordinates. It counts as a click only if the
            // same thumb was pressed and the release lies inside it; a drag the thumb follows
            // therefore usually ends as a click.
            m_releasing = m_pressed == thumb && thumb->rect().contains(at) ? thumb : nullptr;
            m_pressed = nullptr;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (isBand) {
            if (m_geometry.IsValid() && IsLeftButton(event))
                emit BandThumbDoubleClicked(id);
            return true; // not a second press: no second drag
        }
        break;
    case QEvent::Wheel:
        if (isBand) {
            if (m_geometry.IsValid())
                emit BandThumbWheel(id, static_cast<QWheelEvent*>(event)->angleDelta().y());
            // The wheel is consumed over a band thumb even while the geometry is invalid, so the
            // thumb itself never handles the event.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

SMoveThumb* NyEQ::Thumb(int id) const
{
    // Ids outside 900 to 929 give null rather than reading outside the array.
    if (id < kFirstBandThumbId || id > kRightQMarkerId)
        return nullptr;
    return m_thumbs[static_cast<size_t>(id - kFirstBandThumbId)];
}

int NyEQ::ThumbId(const SMoveThumb* thumb) const
{
    if (!thumb)
        return -1;
    // A linear search over the thirty slots; the slot's position gives the id back.
    const auto found = std::find(m_thumbs.begin(), m_thumbs.end(), thumb);
    return found == m_thumbs.end() ? -1 : kFirstBandThumbId + static_cast<int>(found - m_thumbs.begin());
}

void NyEQ::SetModel(EqCurveModel* model)
{
    // A hidden graph gets its resize event only when shown: take the size it has now.
    if (m_geometry.Client() != EqRect {0, 0, width(), height()})
        GeometryChanged();
    // Setting the same model again skips RecalcAll but still refreshes the curve and the thumbs.
    if (model != m_model) {
        m_model = model;
        if (m_model)
            m_model->RecalcAll(m_geometry.Settings().zeroXFreq);
    }
    m_curve->SetModel(m_model);
    PlaceThumbs();
    m_curve->update();
}

void NyEQ::PlaceThumbs()
{
    // LayOutThumbs computes the layout from the geometry, the model and the marker flag; only
    // ApplyLayout touches the widgets.
    ApplyLayout(LayOutThumbs(m_geometry, m_model, m_qMarkersOn));
}

void NyEQ::RefreshThumbsAndCurve()
{
    PlaceThumbs();
    m_curve->update();
}

void NyEQ::ShowQMarkers()
{
    m_qMarkersOn = true;
    // The flag stays on without a model, so a later PlaceThumbs passes it to the layout.
    if (!m_model)
        return;
    ApplyQMarkers(ShowQMarkersFor(m_geometry, m_model));
    ApplyQMarkerVisibility();
}

void NyEQ::ApplyLayout(const EqThumbLayout& layout)
{
    const bool placed = layout.placed;
    for (int i = 0; i < kEqBandThumbs; ++i) {
        SMoveThumb* thumb = m_thumbs[static_cast<size_t>(i)];
        // Only the first bandThumbs thumbs are shown when the layout is placed. For example, with
        // bandThumbs 5, slots 0 to 4 are shown and the rest hidden.
        const bool shown = placed && i < layout.bandThumbs;
        if (shown)
            CentreInside(thumb, layout.bandCentres[static_cast<size_t>(i)]);
        thumb->setVisible(shown);
    }
    // A small table lets both filter thumbs share one placing loop.
    const std::pair<int, const EqFilterThumbPlace*> filters[]
        = {{kHighPassThumbId, &layout.highPass}, {kLowPassThumbId, &layout.lowPass}};
    for (const auto& [id, place] : filters) {
        SMoveThumb* thumb = Thumb(id);
        const bool shown = placed && place->shown;
        if (shown)
            CentreInside(thumb, place->centre);
        thumb->setVisible(shown);
    }
    // Without a model, the markers are reset from QMarkersAt with band −1. With a model but an
    // unplaced layout, no call is made here and the markers keep their last state.
    if (!m_model)
        ApplyQMarkers(QMarkersAt(-1, {}, 0.0));
    else if (placed)
        ApplyQMarkers(layout.qMarkers);
    ApplyQMarkerVisibility();
    // What a shown thumb describes (its band's frequency, gain and Q) may have changed.
    if (QAccessible::isActive()) {
        // Description events are built only while an accessibility client is active.
        for (SMoveThumb* thumb : m_thumbs) {
            if (thumb->isVisibleTo(this)) {
                QAccessibleEvent event(thumb, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

void NyEQ::ApplyQMarkers(const EqQMarkerPlace& place)
{
    SMoveThumb* left = Thumb(kLeftQMarkerId);
    SMoveThumb* right = Thumb(kRightQMarkerId);
    switch (place.action) {
    case EqQMarkerPlace::Action::Keep:
        // Keep changes neither the positions nor m_qMarkerBand, and it also skips the SetIndex
        // calls below.
        return;
    case EqQMarkerPlace::Action::Hide:
        m_qMarkerBand = -1;
        break;
    case EqQMarkerPlace::Action::Place:
        m_qMarkerBand = place.band;
        CentreInside(left, place.left);
        CentreInside(right, place.right);
        break;
    }
    // Both markers carry the band index they show; it comes back as `index` in ThumbMoving.
    left->SetIndex(m_qMarkerBand);
    right->SetIndex(m_qMarkerBand);
}

void NyEQ::ApplyQMarkerVisibility()
{
    // A placed band is not enough: the markers also hide while the geometry is invalid.
    const bool shown = m_geometry.IsValid() && m_qMarkerBand >= 0;
    Thumb(kLeftQMarkerId)->setVisible(shown);
    Thumb(kRightQMarkerId)->setVisible(shown);
}

void NyEQ::CentreInside(SMoveThumb* thumb, EqPoint centre)
{
    const int w = thumb->width();
    const int h = thumb->height();
    // The centre is clamped so the whole thumb stays inside the graph. For w 18 on a 300-pixel
    // graph, x stays in [9, 291]. For an odd w of 17, the range is [8, 291], because w − w/2 is 9.
    const int x = std::max(w / 2, std::min(centre.x, width() - (w - w / 2)));
    const int y = std::max(h / 2, std::min(centre.y, height() - (h - h / 2)));
    thumb->CenterAt(x, y);
}

NyEQ::Value NyEQ::ValueAt(int id, QPoint topLeft) const
{
    const SMoveThumb* thumb = Thumb(id);
    const QSize size = thumb ? thumb->size() : QSize();
    // For an 18×18 thumb with its corner at (100, 50), the centre is (109, 59). For an unknown id
    // the size is empty, so the corner itself is read.
    const QPoint centre = topLeft + QPoint(size.width() / 2, size.height() / 2);
    return {m_geometry.FreqFromX(centre.x()), m_geometry.GainFromY(centre.y())};
}

void NyEQ::SetSettings(const EqGeometrySettings& settings)
{
    m_geometry.SetSettings(settings);
    GeometryChanged();
}

void NyEQ::SetSetting(int EqGeometrySettings::*field, int value)
{
    EqGeometrySettings settings = m_geometry.Settings();
    // A pointer to member lets all nine integer property setters share this one copy-change-apply
    // path.
    settings.*field = value;
    SetSettings(settings);
}

void NyEQ::SetColorBkgnd(const QColor& color)
{
    m_background = color;
    update();
}

void NyEQ::GeometryChanged()
{
    // The client rectangle is in the graph's own coordinates, starting at (0, 0).
    m_geometry.SetClient({0, 0, width(), height()});
    // The grid covers the graph; the curves cover the plot, so that its edges clip them without a
    // clip of the painter's own (which would cost heap memory on every paint).
    m_grid->setGeometry(rect());
    // With an invalid geometry the curve layers get an empty rectangle, so nothing of theirs is
    // shown.
    const QRect plot = m_geometry.IsValid() ? EqPlotClip(m_geometry) : QRect();
    m_overlay->setGeometry(plot);
    m_curve->setGeometry(plot);
    m_grid->GeometryChanged();
    m_overlay->update();
    m_curve->update();
    // Thumbs and the bypass text are placed after the client is set, because both read it.
    PlaceThumbs();
    PlaceBypassText();
    update();
}

void NyEQ::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    GeometryChanged();
}

void NyEQ::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A colour that is invalid or fully transparent leaves the background unfilled.
    if (m_background.isValid() && m_background.alpha() != 0)
        p.fillRect(rect(), m_background);
    if (hasFocus()) {
        p.setPen(QPen(kFocusColor, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 pixel so the 2-pixel pen falls inside the widget and is not clipped.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

// --- keyboard ---------------------------------------------------------------------------------------

bool NyEQ::KeyStepOf(int key, Qt::KeyboardModifiers modifiers, KeyStep* step)
{
    // Keypad arrows still count, but any other modifier, such as Shift+Left, gives false and the
    // key goes to the base class.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    KeyStep found {};
    switch (key) {
    case Qt::Key_Left:
        found = KeyStep::FrequencyDown;
        break;
    case Qt::Key_Right:
        found = KeyStep::FrequencyUp;
        break;
    case Qt::Key_Up:
        found = KeyStep::GainUp;
        break;
    case Qt::Key_Down:
        found = KeyStep::GainDown;
        break;
    case Qt::Key_PageUp:
        found = KeyStep::QUp;
        break;
    case Qt::Key_PageDown:
        found = KeyStep::QDown;
        break;
    case Qt::Key_Home:
        found = KeyStep::GainZero;
        break;
    default:
        return false;
    }
    // A null step lets event() ask only whether the key is one of the graph's.
    if (step != nullptr)
        *step = found;
    return true;
}

bool NyEQ::event(QEvent* event)
{
    // The window moves the focus with Left and Right; on the graph they move the band.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes the key arrive here as a key press instead of firing a
        // shortcut. Without a model the keys stay with the window.
        if (m_model != nullptr && KeyStepOf(key->key(), key->modifiers(), nullptr)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void NyEQ::keyPressEvent(QKeyEvent* event)
{
    KeyStep step {};
    // With no model, an invalid geometry or a foreign key, the base class handles the key, which
    // passes it on to the parent.
    if (m_model == nullptr || !m_geometry.IsValid() || !KeyStepOf(event->key(), event->modifiers(), &step)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Only the first key of a run opens the gesture; later keys just step.
    if (!m_keyBurst) {
        m_keyBurst = true;
        emit KeyGestureBegin();
    }
    // Restarting on every key keeps the burst open until kKeyBurstIdleMs pass with no key.
    m_keyIdle.start();
    emit KeyStepped(step);
}

void NyEQ::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void NyEQ::focusOutEvent(QFocusEvent* event)
{
    // Losing focus ends the burst at once, so every KeyGestureBegin still gets its KeyGestureEnd.
    EndKeyBurst();
    QWidget::focusOutEvent(event);
    // Repaints to remove the focus frame drawn in paintEvent.
    update();
}

void NyEQ::EndKeyBurst()
{
    // The timer is stopped even with no open burst, so calling this twice does no harm.
    m_keyIdle.stop();
    if (!m_keyBurst)
        return;
    m_keyBurst = false;
    emit KeyGestureEnd();
}

void NyEQ::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateTexts();
    else if (event->type() == QEvent::FontChange)
        PlaceBypassText();
    QWidget::changeEvent(event);
}

void NyEQ::RetranslateTexts()
{
    m_bypassText->setText(Tr("EQ BYPASS"));
    m_bypassText->adjustSize();
    PlaceBypassText();
    for (const auto& [id, text] :
        {std::pair {kHighPassThumbId, "[HPF]"}, std::pair {kLowPassThumbId, "[LPF]"}}) {
        SMoveThumb* filter = Thumb(id);
        filter->SetText(Tr(text));
        // Wide enough for its label in either language.
        const int textWidth = filter->fontMetrics().horizontalAdvance(filter->GetText());
        filter->SetLayoutSize(
            QSize(std::max(kFilterThumbSize.width(), textWidth + 8), kFilterThumbSize.height()));
    }
    // The filter thumbs may have new sizes, so their centres are placed again.
    PlaceThumbs();
    Thumb(kHighPassThumbId)->setAccessibleName(Tr("High-pass filter"));
    Thumb(kLowPassThumbId)->setAccessibleName(Tr("Low-pass filter"));
    Thumb(kLeftQMarkerId)->setAccessibleName(Tr("Band width, left handle"));
    Thumb(kRightQMarkerId)->setAccessibleName(Tr("Band width, right handle"));
    setAccessibleName(Tr("EQ graph"));
}

void NyEQ::PlaceBypassText()
{
    m_bypassText->adjustSize();
    // Without a valid plot, the text falls back to the graph's right and top edges.
    const int right = m_geometry.IsValid() ? m_geometry.PlotRight() : width();
    const int top = m_geometry.IsValid() ? m_geometry.PlotTop() : 0;
    // 8 pixels in from the right and 4 below the top, never past the left edge.
    m_bypassText->move(std::max(0, right - m_bypassText->width() - 8), top + 4);
}

void NyEQ::SetBypassTextVisible(bool visible)
{
    m_bypassText->setVisible(visible);
}

void NyEQ::ShowBandInfo(int thumbId, const QString& text)
{
    const SMoveThumb* thumb = Thumb(thumbId);
    if (!thumb)
        return;
    m_bandInfoText->setText(text);
    m_bandInfoText->adjustSize();
    const QRect t = thumb->geometry();
    const QSize s = m_bandInfoText->size();
    int y = t.y() + t.height() + 10;
    // For a thumb at y 200 with height 18, a 30-pixel text and a 240-pixel graph: y starts at 228;
    // 258 exceeds 240, so the text moves above, to 200 − 10 − 30 = 160.
    if (y + s.height() > height())
        y = t.y() - 10 - s.height();
    const int x = std::max(0, std::min(t.x() - 5, width() - s.width()));
    m_bandInfoText->move(x, std::max(0, y));
    m_bandInfoText->show();
    // Raised so the text covers the thumbs created before it.
    m_bandInfoText->raise();
}

void NyEQ::HideBandInfo()
{
    m_bandInfoText->hide();
}

QString NyEQ::ThumbDescription(const SMoveThumb* thumb) const
{
    const int id = ThumbId(thumb);
    // No description is given for a non-thumb, with no model, or when the model's slots are not
    // allocated.
    if (id < 0 || !m_model || !m_model->IsAllocated())
        return QString();
    const std::span<const EqBand> modelSlots = m_model->Slots();
    const auto bandText = [&](int band) {
        const EqBand& b = modelSlots[static_cast<size_t>(band)];
        // The gain always shows its sign with one decimal; Q shows two decimals.
        return Tr("Band %1: %2Hz, %3dB, Q %4")
            .arg(band + 1)
            .arg(HzText(b.frequency), QString::asprintf("%+.1f", b.gain),
                QString::asprintf("%.2f", QMarkerQuality(b)));
    };
    if (id <= kLastBandThumbId) {
        const int band = id - kFirstBandThumbId;
        // A band thumb past the model's band count has no band to describe.
        return band < m_model->Count() ? bandText(band) : QString();
    }
    if (id == kHighPassThumbId || id == kLowPassThumbId) {
        const bool high = id == kHighPassThumbId;
        const int slot = high ? m_model->HighPass() : m_model->LowPass();
        if (slot < 0)
            return QString();
        const double hz = modelSlots[static_cast<size_t>(slot)].frequency;
        const double top = high ? EqGeometry::kHighPassMaxFrequency : EqGeometry::kLowPassMaxFrequency;
        // A frequency outside [kFilterMinFrequency, the filter's maximum] reads as off.
        const bool on = hz >= EqGeometry::kFilterMinFrequency && hz <= top;
        if (high)
            return on ? Tr("High-pass filter: %1Hz").arg(HzText(hz)) : Tr("High-pass filter: off");
        return on ? Tr("Low-pass filter: %1Hz").arg(HzText(hz)) : Tr("Low-pass filter: off");
    }
    // Both Q markers describe the band they surround, or nothing while hidden or out of range.
    return m_qMarkerBand >= 0 && m_qMarkerBand < m_model->Count() ? bandText(m_qMarkerBand) : QString();
}
