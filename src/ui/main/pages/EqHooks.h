#pragma once
// What the channel pages tell the EQ part of the window (the graph, its thumbs and overlay, the
// band widgets of each page's EQ area). The pages own the page switch, the channel selection, the
// filters and "EQ PASS"; the EQ part owns everything drawn from the EQ bands. Every call comes on
// the UI thread after the parameter block holds the new values, so an implementation reads what it
// needs from the model. NullEqHooks does nothing; the window uses it until an EQ part is plugged in
// (ChannelPages::SetEqHooks).
//
// When the pages call what:
//   a page became the current page (a tab, Ctrl+Tab)     ShowView(view, EqViewChange::PageShown)
//   the page's channel selection changed                  ShowView(view, EqViewChange::ChannelSelected)
//   the page's "EQ PASS" of the displayed channel changed ShowView(view, EqViewChange::EqPassChanged)
//   the end of a full refresh (UPDATE_ALL)                RefreshBandGroups(), RecomputeAllCurves(),
//                                                         ShowView(current page, EqViewChange::Refreshed)
//   an HPF or LPF of a page changed (frequency, Q,        FilterChanged(page, part), once per change
//     multiplier, type; the effect page's echo and reverb  of that filter's rows, whoever wrote them
//     filters)
//   "EQ Reset" of a page, after the editor reset it       EqReset(page)
//   a page was built (its first show, or a caller asked   PageBuilt(page, its EQ area), before the
//     for it); also every page built before the hooks     page shows
//     were plugged in
// Channel, filter and "EQ PASS" changes are told once per change of the block, whether a page's
// control, a dialog or an undo wrote them; the full refresh tells the EQ part to start over instead.

#include "model/PageBindings.h"

#include <cstdint>

class QWidget;

// How the EQ graph shows a page.
struct EqPageView
{
    int page = 0; // 0 … 6
    int selection = 0; // the page's channel selection: 0 first, 1 second, 2 both
    int displayedChannel = 0; // the channel whose curve and bands are shown: 0 first, 1 second
    bool eqBypassed = false; // "EQ PASS" of the displayed channel: text 4004 "EQ BYPASS" shows
    int overlayCurve = -1; // output pages: the overlay's curve 10 × page + displayed channel; -1: off
};

enum class EqViewChange : uint8_t {
    PageShown, // the page became the current one: show its curve, 4004 and overlay; focus band 0
    ChannelSelected, // another channel: its curve, and the page's band widgets follow it
    EqPassChanged, // "EQ PASS": 4004 follows view.eqBypassed
    Refreshed, // end of a full refresh: the current page's curve from the block
};

class IEqHooks
{
public:
    virtual ~IEqHooks() = default;

    virtual void ShowView(const EqPageView& view, EqViewChange change) = 0;
    // The HPF or LPF part of the page's curves (both channels) from the block; redraw if shown.
    virtual void FilterChanged(int page, FilterPart part) = 0;
    // "EQ Reset" restored the page's bands (displayed channel(s)): its band widgets and curves.
    virtual void EqReset(int page) = 0;
    // Every page's band widgets from the block.
    virtual void RefreshBandGroups() = 0;
    // Every curve model from the block (after a read-in, a scene switch, a recall).
    virtual void RecomputeAllCurves() = 0;
    // The page's EQ area exists now (the pages are built when first shown): its band widgets go
    // there, from the block.
    virtual void PageBuilt(int /*page*/, QWidget& /*eqArea*/) { }
};

class NullEqHooks final : public IEqHooks
{
public:
    void ShowView(const EqPageView&, EqViewChange) override { }
    void FilterChanged(int, FilterPart) override { }
    void EqReset(int) override { }
    void RefreshBandGroups() override { }
    void RecomputeAllCurves() override { }
};
