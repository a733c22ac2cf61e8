#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class QPainter;

// An animated skin: the frames of an animated image with each frame's delay in hundredths
// of a second.
class SSkinGif
{
public:
    SSkinGif() = default;
    SSkinGif(QList<QImage> frames, QList<int> delaysCs);

    // The animated skin of that name ("skin_Loading_gif"), decoded once; nullptr if unknown.
    static const SSkinGif* Get(const QString& name);
    // Decodes every frame of an image file or resource; false when it has no frame.
    bool Load(const QString& path);

    int GetFrameCount() const { return int(m_frames.size()); }
    // Delay of frame `i` in hundredths of a second.
    int GetFrameDelay(int i) const;
    QSize Size() const;
    // Draws frame `i` over `target`, scaled once per size and pixel ratio.
    void Draw(QPainter& painter, const QRect& target, int i) const;

private:
    QList<QImage> m_frames;
    QList<int> m_delays;
    mutable QList<QPixmap> m_scaled;
    mutable QSize m_scaledSize;
    mutable qreal m_scaledDpr = 0;
};
