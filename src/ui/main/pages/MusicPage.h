#pragma once
// The music page (index 0, digit 1): the source input with its gain, the HPF and LPF of the
// music channel, its noise gate (expander), the pitch shifter, and the music EQ area.

#include <QWidget>

struct PageKit;
class NyCheckButton;

class MusicPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MusicPage)
public:
    MusicPage(PageKit kit, QWidget* parent = nullptr);
    // "spdif_connect_state": whether the box hears a digital (S/PDIF) source; kept hidden, as the
    // box never reports it.
    NyCheckButton* SpdifIndicator() const { return m_spdif; }

private:
    NyCheckButton* m_spdif;
};
