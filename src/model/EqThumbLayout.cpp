/*
 * Computes where the thumbs and Q markers go for a curve model on an EqGeometry, as plain values
 * that the graph widget applies afterwards. LayOutThumbs fills in visibility first and positions
 * only when the geometry is valid. QMarkersAt turns a band's centre and quality into two marker
 * points, and ShowQMarkersFor reuses it with truncated coordinates.
 */
#include "model/EqThumbLayout.h"

#include "model/EqCurveModel.h"

#include <algorithm>
#include <span>

namespace {

// A negative slot, or one at or past Count(), is not an ordinary band, so it gets no Q markers.
bool IsOrdinaryBand(const EqCurveModel& model, int slot)
{
    return slot >= 0 && slot < model.Count();
}

EqQMarkerPlace Hidden()
{
    EqQMarkerPlace place;
    place.action = EqQMarkerPlace::Action::Hide;
    return place;
}

} // namespace

double QMarkerQuality(const EqBand& band)
{
    return band.type == EqPeaking ? band.q : band.shelfQ;
}

EqQMarkerPlace QMarkersAt(int band, EqPoint centre, double q)
{
    // A negative band hides the markers instead of placing them.
    if (band < 0)
        return Hidden();
    const int distance = EqGeometry::QMarkerDistance(q);
    EqQMarkerPlace place;
    place.action = EqQMarkerPlace::Action::Place;
    place.band = band;
    place.left = {centre.x - distance, centre.y};
    place.right = {centre.x + distance, centre.y};
    return place;
}

EqThumbLayout LayOutThumbs(const EqGeometry& geometry, const EqCurveModel* model, bool qMarkersOn)
{
    EqThumbLayout layout;
    if (!model)
        return layout;
    const std::span<const EqBand> slots = model->Slots();
    // Only the first 26 bands get thumbs, however many the model has.
    layout.bandThumbs = std::min(model->Count(), kEqBandThumbs);
    layout.highPass.shown = model->HighPass() >= 0;
    layout.lowPass.shown = model->LowPass() >= 0;
    // Visibility is filled in before this check, so a graph with no usable size still shows and
    // hides the right thumbs.
    if (!geometry.IsValid())
        return layout;
    layout.placed = true;

    const int selected = model->Selected();
    for (int i = 0; i < layout.bandThumbs; ++i) {
        const EqBand& band = slots[static_cast<size_t>(i)];
        const EqPoint centre {geometry.XFromFreq(band.frequency), geometry.YFromGain(band.gain)};
        layout.bandCentres[static_cast<size_t>(i)] = centre;
        if (i == selected && qMarkersOn)
            layout.qMarkers = QMarkersAt(i, centre, QMarkerQuality(band));
    }
    // This runs after the loop and overrides it. With an ordinary band selected but Q markers off,
    // the default Keep leaves the markers where they were.
    if (!IsOrdinaryBand(*model, selected))
        layout.qMarkers = Hidden();
    if (layout.highPass.shown)
        layout.highPass.centre
            = geometry.HighPassThumbCentre(slots[static_cast<size_t>(model->HighPass())].frequency);
    if (layout.lowPass.shown)
        layout.lowPass.centre
            = geometry.LowPassThumbCentre(slots[static_cast<size_t>(model->LowPass())].frequency);
    return layout;
}

EqQMarkerPlace ShowQMarkersFor(const EqGeometry& geometry, const EqCurveModel* model)
{
    if (!model || !geometry.IsValid())
        return {};
    const int selected = model->Selected();
    if (!IsOrdinaryBand(*model, selected))
        return Hidden();
    const EqBand& band = model->Slots()[static_cast<size_t>(selected)];
    const EqPoint centre {
        geometry.XFromFreqTruncated(band.frequency), geometry.YFromGainTruncated(band.gain)};
    return QMarkersAt(selected, centre, QMarkerQuality(band));
}
