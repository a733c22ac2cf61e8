#pragma once

#include <QString>
#include <QWidget>

#include <memory>

// The small process-wide tool window the sliders show their value in. It never takes the
// focus, sizes itself to its word-wrapped text and stays inside the screen's work area.
// Sliders share it: the first one that needs it creates it, the last one that lets go of it
// destroys it.
class SimpleTooltip : public QWidget
{
    Q_OBJECT
public:
    // A reference to the shared window, created on first use.
    static std::shared_ptr<SimpleTooltip> Acquire();
    // The shared window if it exists (no reference taken).
    static SimpleTooltip* Existing();

    // Shows `text` with the window's top-left corner at `globalPos`, moved left or up as
    // needed to stay inside the work area.
    void ShowText(const QPoint& globalPos, const QString& text);
    // Hides the window and clears its text.
    void HideText();
    const QString& Text() const { return m_text; }

    ~SimpleTooltip() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SimpleTooltip();
    QString m_text;
};
