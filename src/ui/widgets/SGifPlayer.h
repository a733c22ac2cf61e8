#pragma once

#include "ui/widgets/AnimationTimeline.h"

#include <QWidget>

class SSkinGif;

// Plays an animated skin (the "loading" spinner of the dialogs). Each timeline frame counts
// as 10 ms; a frame whose delay is 0 stays 90 ms. It animates only while shown. The animated
// skin is the property "skin" (by name), so a Designer layout can give it.
class SGifPlayer : public QWidget, public ITimelineHandler
{
    Q_OBJECT
    Q_PROPERTY(QString skin READ GetSkinName WRITE SetSkin)
public:
    static constexpr int kZeroDelayMs = 90;

    explicit SGifPlayer(QWidget* parent = nullptr);
    ~SGifPlayer() override;

    // Shows an animated skin from the start; false for an unknown name.
    bool SetSkin(const QString& name);
    void SetSkin(const SSkinGif* skin);
    const SSkinGif* GetSkin() const { return m_skin; }
    const QString& GetSkinName() const { return m_skinName; }
    int GetCurrentFrame() const { return m_frame; }
    int GetTimeLeft() const { return m_timeLeft; }

    void OnNextFrame() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int FrameTime() const;

    const SSkinGif* m_skin = nullptr;
    QString m_skinName;
    int m_frame = 0;
    int m_timeLeft = 0;
};
