/*
 * Loads and caches animated skins by name and draws one frame scaled to a target rectangle. Get
 * recognises only skin_Loading_gif and keeps one decoded animation per name for the process. A
 * failed load is stored as null, so the table returns null for that name on later calls without
 * loading it again. Frames are decoded once with their delays in hundredths of a second. Draw
 * keeps one scaled pixmap per frame, rebuilt whenever the target size or pixel ratio changes.
 */
#include "ui/widgets/SSkinGif.h"

#include "ui/widgets/SkinImage.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

SSkinGif::SSkinGif(QList<QImage> frames, QList<int> delaysCs)
    : m_frames(std::move(frames))
    , m_delays(std::move(delaysCs))
{ }

const SSkinGif* SSkinGif::Get(const QString& name)
{
    // Like the skin images, the decoded animations and their table live as long as the process.
    static auto* const skins = new QHash<QString, SSkinGif*>;
    if (auto it = skins->constFind(name); it != skins->constEnd())
        return it.value();
    if (name != QLatin1String("skin_Loading_gif"))
        return nullptr;
    InitSkinResources();
    auto* skin = new SSkinGif();
    if (!skin->Load(QStringLiteral(":/skins/skin_Loading.gif"))) {
        delete skin;
        skin = nullptr;
    }
    skins->insert(name, skin);
    return skin;
}

bool SSkinGif::Load(const QString& path)
{
    QImageReader reader(path);
    m_frames.clear();
    m_delays.clear();
    m_scaled.clear();
    QImage frame;
    while (reader.read(&frame)) {
        m_frames.append(frame);
        // The delay reported after each read is turned from milliseconds into hundredths and
        // truncated: 100 becomes 10 and 95 becomes 9, while a negative delay becomes 0.
        m_delays.append(qMax(0, reader.nextImageDelay()) / 10);
        // The loop stops once no further frame can be read, instead of failing one more read.
        if (!reader.canRead())
            break;
    }
    return !m_frames.isEmpty();
}

int SSkinGif::GetFrameDelay(int i) const
{
    return i >= 0 && i < m_delays.size() ? m_delays[i] : 0;
}

QSize SSkinGif::Size() const
{
    return m_frames.isEmpty() ? QSize() : m_frames.first().size();
}

void SSkinGif::Draw(QPainter& painter, const QRect& target, int i) const
{
    if (i < 0 || i >= m_frames.size() || target.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // For example, a 32x32 target at ratio 2 scales every frame to 64x64 pixels, ignoring the
    // frame's own aspect ratio.
    if (m_scaledSize != target.size() || !qFuzzyCompare(m_scaledDpr, dpr)
        || m_scaled.size() != m_frames.size()) {
        m_scaled.clear();
        const QSize px = (QSizeF(target.size()) * dpr).toSize();
        for (const QImage& f : m_frames) {
            QPixmap pm = QPixmap::fromImage(f.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            pm.setDevicePixelRatio(dpr);
            m_scaled.append(pm);
        }
        m_scaledSize = target.size();
        m_scaledDpr = dpr;
    }
    // The pixmap's logical size equals the target size, so it fills the target exactly.
    painter.drawPixmap(target.topLeft(), m_scaled[i]);
}
