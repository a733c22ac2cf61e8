#pragma once

#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QSvgRenderer>

#include <memory>
#include <vector>

class QPainter;

// A named skin image from the widget resources: one vector image holding `States()` state
// frames side by side. Drawing stretches a frame to the target rectangle as a nine-grid (the
// corners keep their size) and keeps the result in a small per-skin pixmap cache keyed by
// frame, target size and device pixel ratio, so a repaint at an unchanged size only blits.
// The pixel ratio of what a painter draws on (the backing store, an image): read from the paint
// engine's device. Asking the widget itself (QWidget::devicePixelRatio) costs heap allocations on
// every paint.
qreal PaintTargetPixelRatio(const QPainter& painter);

class SkinImage
{
public:
    // The skin of that name, or nullptr. Skins live for the whole process.
    static const SkinImage* Get(const QString& name);

    const QString& Name() const { return m_name; }
    int States() const { return m_states; }
    // Size of one state frame, in device-independent pixels.
    QSize Size() const { return m_frameSize; }
    // Size of the whole image, in device-independent pixels.
    QSize ImageSize() const { return m_imageSize; }
    QMargins Margins() const { return m_margins; }

    // Draws state frame `state` (clamped to the frames) over `target`.
    void Draw(QPainter& painter, const QRect& target, int state) const;
    // Draws any part of the image (in image pixels) over `target`, nine-grid with `margins`.
    void DrawSource(
        QPainter& painter, const QRect& target, const QRect& source, const QMargins& margins) const;

    SkinImage(const QString& name, const QString& path, int states, const QMargins& margins);
    ~SkinImage();
    SkinImage(const SkinImage&) = delete;
    SkinImage& operator=(const SkinImage&) = delete;

private:
    struct Entry
    {
        QRect source;
        QSize size;
        qreal dpr = 0;
        QPixmap pixmap;
    };
    const QImage& SourceImage(qreal dpr) const;

    QString m_name;
    int m_states = 1;
    QSize m_imageSize;
    QSize m_frameSize;
    QMargins m_margins;
    std::unique_ptr<QSvgRenderer> m_renderer;
    mutable std::vector<std::pair<qreal, QImage>> m_sources;
    mutable std::vector<Entry> m_cache;
};

// Makes the skin images of the widgets library available under ":/skins" (idempotent).
void InitSkinResources();

// The image index of a skin with `states` frames for the slider state bits (1 hover,
// 2 pushed/focused, 4 checked, 16 disabled).
int SliderSkinIndex(int states, int bits);
