#pragma once
// The effect page (index 2, digit 3): the echo (levels with their enable buttons, filters, delays,
// repeat, the right channel's delays and the three taps), the reverb (levels, filters, pre-delay
// and time) and the effect EQ area, whose channel (Echo or Reverb) the page switch selects.

#include <QWidget>

struct PageKit;

class EffectPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EffectPage)
public:
    EffectPage(PageKit kit, QWidget* parent = nullptr);
};
