#pragma once
// Where the EQ graph's thumbs go for one curve model: a band thumb on each ordinary band's
// frequency and gain, the high-pass and low-pass thumbs on the −15 dB line, and the two Q markers
// either side of the selected band. The graph widget applies the result; computing it here keeps the
// rules free of any UI kit.

#include "model/EqBand.h"
#include "model/EqGeometry.h"

#include <array>

class EqCurveModel;

// The graph has 26 band thumbs (ids 900 … 925): the largest channel has 20 bands.
inline constexpr int kEqBandThumbs = 26;

struct EqFilterThumbPlace
{
    bool shown = false; // the model has this filter
    EqPoint centre;
};

struct EqQMarkerPlace
{
    enum class Action {
        Keep, // leave the markers as they are
        Place, // show both at `left` and `right`, carrying `band`
        Hide, // hide both; their band index becomes −1
    };
    Action action = Action::Keep;
    int band = -1;
    EqPoint left;
    EqPoint right;
};

struct EqThumbLayout
{
    // Whether the positions below may be applied: the geometry is valid and there is a model.
    // Visibility holds either way.
    bool placed = false;
    int bandThumbs = 0; // band thumbs 0 … bandThumbs − 1 are shown, the others hidden
    std::array<EqPoint, kEqBandThumbs> bandCentres {};
    EqFilterThumbPlace highPass;
    EqFilterThumbPlace lowPass;
    EqQMarkerPlace qMarkers;
};

// The quality the Q markers of a band show: Q for a peaking band, the shelf slope (Q2) for the
// other types, as those are what the two handles edit.
double QMarkerQuality(const EqBand& band);

// The Q markers around band `band` whose centre is (x, y).
EqQMarkerPlace QMarkersAt(int band, EqPoint centre, double q);

// The thumbs for `model` (null: no thumbs). With qMarkersOn and an ordinary band selected, the Q
// markers follow that band; with no ordinary band selected they are hidden; otherwise kept.
EqThumbLayout LayOutThumbs(const EqGeometry& geometry, const EqCurveModel* model, bool qMarkersOn);

// The Q markers when the graph is told to show them: around the selected ordinary band (its centre
// truncated rather than rounded), or hidden when no ordinary band is selected. Keep while the
// geometry is invalid or there is no model.
EqQMarkerPlace ShowQMarkersFor(const EqGeometry& geometry, const EqCurveModel* model);
