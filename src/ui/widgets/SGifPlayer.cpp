/*
 * Steps through the frames of an animated skin on the shared animation timeline and paints the
 * current frame stretched over the widget. Each tick subtracts AnimationTimeline::kFrameMs from
 * the time left on the current frame. When that time runs out, the frame advances and the next
 * frame's time is loaded. Registration follows visibility: showing registers a skin of more than
 * one frame, and hiding unregisters it.
 */
#include "ui/widgets/SGifPlayer.h"

#include "ui/widgets/SSkinGif.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QPainter>

SGifPlayer::SGifPlayer(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
}

SGifPlayer::~SGifPlayer()
{
    // Only unregisters from a timeline that already exists.
    if (AnimationTimeline* timeline = AnimationTimeline::Existing())
        timeline->Unregister(this);
}

bool SGifPlayer::SetSkin(const QString& name)
{
    const SSkinGif* skin = SSkinGif::Get(name);
    if (!skin)
        return false;
    SetSkin(skin);
    m_skinName = name;
    return true;
}

void SGifPlayer::SetSkin(const SSkinGif* skin)
{
    m_skin = skin;
    // The name overload sets the name again after this call, so a skin given by pointer reports an
    // empty name.
    m_skinName.clear();
    m_frame = 0;
    m_timeLeft = FrameTime();
    if (isVisible() && m_skin && m_skin->GetFrameCount() > 1)
        AnimationTimeline::Instance().Register(this);
    updateGeometry();
    update();
}

int SGifPlayer::FrameTime() const
{
    const int delay = m_skin ? m_skin->GetFrameDelay(m_frame) : 0;
    // Skin delays are in hundredths of a second: a delay of 5 lasts 50 ms, and 0 lasts
    // kZeroDelayMs.
    return delay > 0 ? delay * 10 : kZeroDelayMs;
}

QSize SGifPlayer::sizeHint() const
{
    return m_skin ? m_skin->Size() : QSize(32, 32);
}

void SGifPlayer::OnNextFrame()
{
    if (!m_skin || m_skin->GetFrameCount() < 1)
        return;
    m_timeLeft -= AnimationTimeline::kFrameMs;
    if (m_timeLeft <= 0) {
        // Frames wrap, so with 8 frames, frame 7 goes back to 0.
        m_frame = (m_frame + 1) % m_skin->GetFrameCount();
        update();
        m_timeLeft = FrameTime();
    }
}

void SGifPlayer::paintEvent(QPaintEvent*)
{
    if (!m_skin)
        return;
    QPainter p(this);
    m_skin->Draw(p, rect(), m_frame);
}

void SGifPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_skin && m_skin->GetFrameCount() > 1) {
        m_timeLeft = FrameTime();
        AnimationTimeline::Instance().Register(this);
    }
}

void SGifPlayer::hideEvent(QHideEvent* event)
{
    AnimationTimeline::Instance().Unregister(this);
    QWidget::hideEvent(event);
}
