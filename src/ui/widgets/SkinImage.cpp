/*
 * Holds the table of named skin images and draws them. Get builds every SkinImage from kSkins on
 * its first call and keeps them for the whole process. Each skin loads its SVG once and renders it
 * to a raster per device pixel ratio in SourceImage. Draw picks a state frame, which DrawSource
 * stretches as a nine-grid into a pixmap cached by frame, size and ratio. SliderSkinIndex maps
 * slider state bits to a frame index.
 */
#include "ui/widgets/SkinImage.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace {

// One table row: lookup name, resource path, number of state frames, and the nine-grid margin used
// on all four sides.
struct SkinDef
{
    const char* name;
    const char* path;
    int states;
    int margin;
};

// Every skin the widgets know, by the names the layouts use.
constexpr SkinDef kSkins[] = {
    {"skin_slider_bg_png", ":/skins/skin_slider_bg.svg", 1, 3},
    {"skin_slider_pos_png", ":/skins/skin_slider_pos.svg", 1, 3},
    {"skin_slider_thumb_png", ":/skins/skin_slider_thumb.svg", 3, 0},
    {"skin_vslider_bg_png", ":/skins/skin_vslider_bg.svg", 1, 3},
    {"skin_vslider_pos_png", ":/skins/skin_vslider_pos.svg", 1, 3},
    {"skin_vslider_thumb_png", ":/skins/skin_vslider_thumb.svg", 3, 0},
    {"skin_null_png", ":/skins/skin_null.svg", 1, 0},
    {"skin_nybutton_png", ":/skins/skin_nybutton.svg", 8, 5},
    {"skin_nybutton_focus_png", ":/skins/skin_nybutton_focus.svg", 1, 5},
    {"skin_switch_png", ":/skins/skin_switch.svg", 8, 0},
    {"skin_edit_bg_png", ":/skins/skin_edit_bg.svg", 1, 4},
    {"skin_edit_focus_png", ":/skins/skin_edit_focus.svg", 1, 4},
    {"skin_chrometab_png", ":/skins/skin_chrometab.svg", 4, 7},
    {"skin_tab_close_png", ":/skins/skin_tab_close.svg", 3, 0},
    {"skin_tab_new_png", ":/skins/skin_tab_new.svg", 3, 0},
    {"skin_left_thumb_png", ":/skins/skin_left_thumb.svg", 1, 0},
    {"skin_right_thumb_png", ":/skins/skin_right_thumb.svg", 1, 0},
    {"image_tip2_bg_png", ":/skins/image_tip2_bg.svg", 1, 0},
    {"skin_progress_bg_png", ":/skins/skin_progress_bg.svg", 1, 4},
    {"skin_progress_pos_png", ":/skins/skin_progress_pos.svg", 1, 4},
    {"skin_vscrollbar", ":/skins/skin_vscrollbar.svg", 4, 0},
    {"skin_hscrollbar", ":/skins/skin_hscrollbar.svg", 4, 0},
    {"skin_nullhscrollbar", ":/skins/skin_nullhscrollbar.svg", 4, 0},
};

// The tip bubble keeps its rounded corners and its tail: wider margins than the table's single value.
QMargins MarginsFor(const SkinDef& def)
{
    if (QLatin1String(def.name) == QLatin1String("image_tip2_bg_png"))
        return QMargins(24, 12, 12, 20);
    return QMargins(def.margin, def.margin, def.margin, def.margin);
}

// The per-skin pixmap cache is emptied as a whole when it reaches this many entries; no single
// entry is evicted.
constexpr std::size_t kMaxCacheEntries = 48;

} // namespace

void InitSkinResources()
{
    // A function-local static is initialised only once, so the resources are registered a single
    // time.
    static const bool done = [] {
        Q_INIT_RESOURCE(skins);
        return true;
    }();
    Q_UNUSED(done);
}

SkinImage::SkinImage(const QString& name, const QString& path, int states, const QMargins& margins)
    : m_name(name)
    , m_states(qMax(1, states))
    , m_margins(margins)
    , m_renderer(std::make_unique<QSvgRenderer>(path))
{
    m_imageSize = m_renderer->isValid() ? m_renderer->defaultSize() : QSize();
    // The two horizontal scroll bar skins stack their states top to bottom; all others lay them
    // out left to right, so a 64×16 image with 4 states has 16×16 frames side by side.
    const bool stackedStates
        = name == QLatin1String("skin_hscrollbar") || name == QLatin1String("skin_nullhscrollbar");
    // An invalid SVG leaves the image size empty, so every frame is empty and DrawSource draws
    // nothing.
    m_frameSize = stackedStates ? QSize(m_imageSize.width(), m_imageSize.height() / m_states)
                                : QSize(m_imageSize.width() / m_states, m_imageSize.height());
    m_cache.reserve(kMaxCacheEntries);
}

SkinImage::~SkinImage() = default;

const SkinImage* SkinImage::Get(const QString& name)
{
    // The skins live as long as the process, and so does the table that holds them: a table
    // destroyed at exit would drop the only pointers to skins that are never deleted.
    static auto* const skins = new QHash<QString, SkinImage*>;
    if (skins->isEmpty()) {
        InitSkinResources();
        for (const SkinDef& def : kSkins)
            skins->insert(QLatin1String(def.name),
                new SkinImage(QLatin1String(def.name), QLatin1String(def.path), def.states, MarginsFor(def)));
    }
    return skins->value(name, nullptr);
}

const QImage& SkinImage::SourceImage(qreal dpr) const
{
    // There is one raster for each distinct ratio requested, matched with a fuzzy compare; the
    // list only grows.
    for (const auto& [ratio, image] : m_sources) {
        if (qFuzzyCompare(ratio, dpr))
            return image;
    }
    // Render at a whole multiple of the ratio so the nine-grid corners stay sharp.
    const qreal scale = std::ceil(dpr);
    QImage image((QSizeF(m_imageSize) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&image);
        m_renderer->render(&p, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    image.setDevicePixelRatio(scale);
    m_sources.emplace_back(dpr, std::move(image));
    return m_sources.back().second;
}

qreal PaintTargetPixelRatio(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    // With no engine or device, the ratio is taken as 1.
    return target ? target->devicePixelRatio() : 1.0;
}

void SkinImage::Draw(QPainter& painter, const QRect& target, int state) const
{
    state = qBound(0, state, m_states - 1);
    // Stacking is recognised when the frame is as wide as the image and there is more than one
    // state; for 16-high stacked frames, state 2 starts at y = 32.
    const bool stacked = m_frameSize.width() == m_imageSize.width() && m_states > 1;
    const QRect source = stacked ? QRect(QPoint(0, state * m_frameSize.height()), m_frameSize)
                                 : QRect(QPoint(state * m_frameSize.width(), 0), m_frameSize);
    DrawSource(painter, target, source, m_margins);
}

void SkinImage::DrawSource(
    QPainter& painter, const QRect& target, const QRect& source, const QMargins& margins) const
{
    if (target.isEmpty() || source.isEmpty() || m_imageSize.isEmpty())
        return;
    const qreal dpr = PaintTargetPixelRatio(painter);
    for (const Entry& e : m_cache) {
        if (e.size == target.size() && e.source == source && qFuzzyCompare(e.dpr, dpr)) {
            painter.drawPixmap(target.topLeft(), e.pixmap);
            return;
        }
    }
    if (m_cache.size() >= kMaxCacheEntries)
        m_cache.clear();

    const QImage& image = SourceImage(dpr);
    const qreal scale = image.devicePixelRatio();
    // The pixmap is the target size times the ratio in device pixels and carries that ratio, so it
    // paints at the target's logical size.
    QPixmap pixmap((QSizeF(target.size()) * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Margins larger than half the target would overlap: shrink them.
        QMargins m = margins;
        // Margins of 5 and 5 on an 8-wide target become 4 and 4; on a 7-wide target they become 3
        // and 4.
        if (m.left() + m.right() > target.width()) {
            m.setLeft(target.width() / 2);
            m.setRight(target.width() - target.width() / 2);
        }
        if (m.top() + m.bottom() > target.height()) {
            m.setTop(target.height() / 2);
            m.setBottom(target.height() - target.height() / 2);
        }
        QPixmap sourcePixmap = QPixmap::fromImage(
            image.copy(QRectF(QPointF(source.topLeft()) * scale, QSizeF(source.size()) * scale).toRect()));
        sourcePixmap.setDevicePixelRatio(1.0);
        // The source margins are the unclamped margins in raster pixels, while `m` is the possibly
        // shrunk size they are stretched to in the target.
        const QMargins sourceMargins(qRound(margins.left() * scale), qRound(margins.top() * scale),
            qRound(margins.right() * scale), qRound(margins.bottom() * scale));
        if (margins.isNull()) {
            p.drawPixmap(
                QRectF(QPointF(0, 0), QSizeF(target.size())), sourcePixmap, QRectF(sourcePixmap.rect()));
        } else {
            qDrawBorderPixmap(&p, QRect(QPoint(0, 0), target.size()), m, sourcePixmap, sourcePixmap.rect(),
                sourceMargins, QTileRules(Qt::StretchTile));
        }
    }
    m_cache.push_back(Entry {source, target.size(), dpr, pixmap});
    painter.drawPixmap(target.topLeft(), pixmap);
}

// A three-frame skin gives 2 for pushed/focused or checked, 1 for hover and 0 otherwise; a
// four-frame skin gives 3 when disabled, which wins. Bits 1|16 with 4 states give 3; other frame
// counts give 0.
int SliderSkinIndex(int states, int bits)
{
    const auto forThree = [bits] {
        if (bits & (2 | 4))
            return 2;
        if (bits & 1)
            return 1;
        return 0;
    };
    switch (states) {
    case 1:
        return 0;
    case 2:
        return (bits & (2 | 4)) ? 1 : 0;
    case 3:
        return forThree();
    case 4:
        return (bits & 16) ? 3 : forThree();
    default:
        return 0;
    }
}
