#pragma once
// An output page: main (index 3), center (4), SUB (5) or SUR (6). They share one scheme — HPF,
// LPF, compressor, the four mixes into the output (music, microphones, echo, reverb) each with its
// polarity button, the delay and mute of each channel — and differ in their widget ids and in
// having one or two channels; the ids come from the binding table.

#include <QWidget>

struct PageKit;

class OutputPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OutputPage)
public:
    OutputPage(int page, PageKit kit, QWidget* parent = nullptr);
};
