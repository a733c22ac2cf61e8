// The EQ graph's geometry: pixel mappings, grid rows and columns, the filter thumbs' clamps, the Q
// markers, degenerate sizes and settings, and the thumb layout computed from a curve model.
#include "model/EqCurveModel.h"
#include "model/EqGeometry.h"
#include "model/EqThumbLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The client is given as left, top, right, bottom; the inverted case below swaps the corners.
constexpr EqRect kClient {0, 0, 1200, 630};

// With the default settings, the margins traced from the numbers below are 36 on the left, 18 on
// top, 16 at the bottom and 0 on the right.
EqGeometry DefaultGeometry(const EqRect& client = kClient)
{
    return EqGeometry(EqGeometrySettings {}, client);
}

TEST(EqGeometry, DefaultSettingsAtTheBenchSize)
{
    const EqGeometry g = DefaultGeometry();
    ASSERT_TRUE(g.IsValid());
    // 630 − 16 − 18 = 596 pixels make twelve rows of 49; the 8 left over join the bottom margin.
    EXPECT_EQ(g.RowH(), 49);
    // Twelve rows of 49 give 588.
    EXPECT_EQ(g.PlotH(), 588);
    // The 16-pixel bottom margin plus the 8 left-over pixels gives 24.
    EXPECT_EQ(g.EffBottom(), 24);
    // 630 − 24 = 606, which is also the top margin of 18 plus 588.
    EXPECT_EQ(g.PlotBottom(), 606);
    EXPECT_EQ(g.PlotW(), 1164);
    // The dB axis spans 36 dB, from +12 down to −24.
    EXPECT_DOUBLE_EQ(g.PxPerDb(), 588.0 / 36.0);
    // The frequency axis runs from log10(10 Hz) = 1.0, which is LogZero, to log10(24000 Hz).
    EXPECT_DOUBLE_EQ(g.PxPerDecade(), 1164.0 / (std::log10(24000.0) - 1.0));
    // The curve's points are spread evenly over the plot width, 1024 steps of about 1.137 pixels
    // each.
    EXPECT_DOUBLE_EQ(g.XStep(), 1164.0 / 1024.0);
    EXPECT_DOUBLE_EQ(g.LogZero(), 1.0);
}

TEST(EqGeometry, MapsFrequencyAndGainToPixels)
{
    const EqGeometry g = DefaultGeometry();
    // 10 Hz is LogZero, so it lands on the 36-pixel left margin.
    EXPECT_EQ(g.XFromFreq(10.0), 36); // the left edge of the plot
    EXPECT_EQ(g.XFromFreq(1000.0), 36 + 689); // two decades of 344.36 pixels, rounded
    EXPECT_EQ(g.XFromFreq(24000.0), 1200); // the right edge
    // +12 dB lies on the plot's top edge, 18.
    EXPECT_EQ(g.YFromGain(12.0), 18);
    EXPECT_EQ(g.YFromGain(0.0), 18 + 196); // 12 · 16.33 = 196.0, + 0.5 truncated
    // −24 dB lies on PlotBottom, 606.
    EXPECT_EQ(g.YFromGain(-24.0), 606);
    // 27 dB below +12 is −15 dB, and 27 · 16.33 = 441.
    EXPECT_EQ(g.FilterLineY(), 18 + 441); // 27 dB below the top
    EXPECT_EQ(g.ZeroDbY(), 18 + 196);
    // Truncation instead of rounding: 2 · 344.357 = 688.71.
    EXPECT_EQ(g.XFromFreqTruncated(1000.0), 36 + 688);
    EXPECT_EQ(g.YFromGainTruncated(-1.0), 18 + 212); // 13 · 16.33 = 212.33
}

TEST(EqGeometry, InverseMappingsComeBackWithinAPixel)
{
    const EqGeometry g = DefaultGeometry();
    for (const double hz : {19.7, 100.0, 437.0, 1000.0, 12000.0, 20600.0}) {
        // XFromFreq rounds to a whole pixel, so the round trip can only be expected to land within
        // one pixel.
        const double back = g.FreqFromX(g.XFromFreq(hz));
        EXPECT_LE(std::abs(g.XFromFreq(back) - g.XFromFreq(hz)), 1) << hz;
        // One pixel is 1/PxPerDecade of a decade, which sets the tolerance for the recovered
        // frequency.
        EXPECT_NEAR(std::log10(back), std::log10(hz), 1.0 / g.PxPerDecade()) << hz;
    }
    for (const double dB : {-24.0, -15.0, -3.5, 0.0, 6.0, 12.0})
        EXPECT_NEAR(g.GainFromY(g.YFromGain(dB)), dB, 1.0 / g.PxPerDb()) << dB;
    // At the plot's top-left corner, the inverse mappings are exact.
    EXPECT_DOUBLE_EQ(g.FreqFromX(36), 10.0);
    EXPECT_DOUBLE_EQ(g.GainFromY(18), 12.0);
}

TEST(EqGeometry, GridRowsCarryTheLabelsTwelveToMinusTwentyFour)
{
    const EqGeometry g = DefaultGeometry();
    // Twelve rows have 13 lines.
    ASSERT_EQ(g.GridRowCount(), 13);
    std::vector<int> labelled;
    for (int k = 0; k < g.GridRowCount(); ++k) {
        const EqGridRow row = g.GridRow(k);
        // Line k lies at the top margin plus k rows, 3 dB apart.
        EXPECT_EQ(row.y, 18 + 49 * k);
        EXPECT_EQ(row.dB, 12 - 3 * k); // twelve 3-dB rows
        if (row.labelled)
            labelled.push_back(row.dB);
        // The label box sits in the left margin, x 2 to 34. It starts 7 pixels above its line and
        // is one row plus 2 pixels tall.
        EXPECT_EQ(row.labelRect, (EqRect {2, row.y - 7, 34, row.y - 7 + 49 + 2}));
    }
    EXPECT_EQ(labelled, (std::vector<int> {12, 6, 0, -6, -12, -18, -24}));
}

TEST(EqGeometry, GridColumnsRunFromTheLeftEdgeToTwentyKilohertz)
{
    const EqGeometry g = DefaultGeometry();
    // There are 29 lines, from 10 Hz to 20 kHz.
    ASSERT_EQ(g.GridColumnCount(), 29);
    std::vector<std::string> labels;
    int previousX = -1;
    for (int k = 0; k < g.GridColumnCount(); ++k) {
        const EqGridColumn column = g.GridColumn(k);
        EXPECT_GT(column.x, previousX) << k;
        previousX = column.x;
        // A column's x is the exact offset truncated, not rounded, added to the left margin.
        const double exact = (std::log10(column.frequency) - 1.0) * 1164.0 / (std::log10(24000.0) - 1.0);
        EXPECT_EQ(column.x, 36 + static_cast<int>(exact)) << column.frequency;
        if (column.label) {
            labels.emplace_back(column.label);
            // A label starts 12 pixels left of its line and 2 pixels below the plot's bottom.
            EXPECT_EQ(column.labelTopLeft, (EqPoint {column.x - 12, 606 + 2}));
        }
    }
    EXPECT_EQ(g.GridColumn(0).frequency, 10.0);
    EXPECT_EQ(g.GridColumn(28).frequency, 20000.0);
    EXPECT_EQ(labels,
        (std::vector<std::string> {
            "20Hz", "50Hz", "100Hz", "200Hz", "500Hz", "1kHz", "2kHz", "5kHz", "10kHz", "20kHz"}));
}

TEST(EqGeometry, FilterThumbsAreClampedIntoTheirDrawnRange)
{
    const EqGeometry g = DefaultGeometry();
    const int line = g.FilterLineY();
    // A high-pass at 5 Hz is placed at 17 Hz, a low-pass at 21000 Hz at 22000 Hz.
    EXPECT_EQ(g.HighPassThumbCentre(5.0), (EqPoint {g.XFromFreq(17.0), line}));
    // A low-pass at 21000 Hz is drawn at 22000 Hz, yet one at 20600 Hz stays in place (below).
    EXPECT_EQ(g.LowPassThumbCentre(21000.0), (EqPoint {g.XFromFreq(22000.0), line}));
    // 0 Hz takes the same place as 5 Hz.
    EXPECT_EQ(g.HighPassThumbCentre(0.0), (EqPoint {g.XFromFreq(17.0), line}));
    EXPECT_EQ(g.HighPassThumbCentre(25000.0), (EqPoint {g.XFromFreq(22000.0), line}));
    // A low-pass far below its range is drawn at 14.5 Hz.
    EXPECT_EQ(g.LowPassThumbCentre(5.0), (EqPoint {g.XFromFreq(14.5), line}));
    // At the ends of their ranges the thumbs stay on their own frequency.
    EXPECT_EQ(g.HighPassThumbCentre(21000.0).x, g.XFromFreq(21000.0));
    EXPECT_EQ(g.LowPassThumbCentre(20600.0).x, g.XFromFreq(20600.0));
    // A high-pass at exactly 10 Hz stays at 10 Hz, even though 5 Hz goes to 17 Hz.
    EXPECT_EQ(g.HighPassThumbCentre(10.0).x, g.XFromFreq(10.0));
    // A NaN frequency is placed like the low cases, at 17 Hz.
    EXPECT_EQ(EqGeometry::HighPassThumbFrequency(std::numeric_limits<double>::quiet_NaN()), 17.0);
}

TEST(EqGeometry, QMarkerDistanceFollowsTheQTable)
{
    // trunc(0.40 · 300) = 120 is nearest to the table value 119 at index 19: 120 − 19 = 101.
    EXPECT_EQ(EqGeometry::QMarkerDistance(0.40), 101);
    // The distance is 120 minus the table index, so the last entry, 100 places on, gives 20.
    EXPECT_EQ(EqGeometry::QMarkerDistance(128.0), 20); // the last entry
    EXPECT_EQ(EqGeometry::QMarkerDistance(0.1), 120); // below the table: index 0
    // NaN counts as below the table (120) and infinity as above it (20).
    EXPECT_EQ(EqGeometry::QMarkerDistance(std::numeric_limits<double>::quiet_NaN()), 120);
    EXPECT_EQ(EqGeometry::QMarkerDistance(std::numeric_limits<double>::infinity()), 20);
    // A higher Q gives a narrower band and a smaller distance.
    EXPECT_GT(
        EqGeometry::QMarkerDistance(1.0), EqGeometry::QMarkerDistance(4.0)); // narrower band, closer markers
}

TEST(EqGeometry, CurvePointsStayNearTheClient)
{
    const EqGeometry g = DefaultGeometry();
    // PointX(i) is the left margin plus i · XStep, kept as a double.
    EXPECT_DOUBLE_EQ(g.PointX(0), 36.0);
    EXPECT_DOUBLE_EQ(g.PointX(1023), 36.0 + 1023 * 1164.0 / 1024.0);
    EXPECT_DOUBLE_EQ(g.CurveY(6.0), g.ZeroDbY() - 6.0 * g.PxPerDb());
    // A NaN gain is drawn on the 0 dB line.
    EXPECT_DOUBLE_EQ(g.CurveY(std::numeric_limits<double>::quiet_NaN()), g.ZeroDbY());
    // Infinite or huge gains are clamped to within 4 pixels outside the client, so lines drawn to
    // them stay finite.
    EXPECT_LE(g.CurveY(-std::numeric_limits<double>::infinity()), 630.0 + 4.0);
    EXPECT_GE(g.CurveY(1e300), -4.0);
}

TEST(EqGeometry, ExtremeInputsMapToFinitePixelsInsideTheClient)
{
    const EqGeometry g = DefaultGeometry();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero, negative, tiny, huge and non-finite frequencies all have to map inside the 0 to 1200
    // client.
    for (const double hz : {0.0, -5.0, nan, inf, -inf, 1e300, 1e-300}) {
        EXPECT_GE(g.XFromFreq(hz), 0) << hz;
        EXPECT_LE(g.XFromFreq(hz), 1200) << hz;
        EXPECT_GE(g.XFromFreqTruncated(hz), 0) << hz;
        EXPECT_LE(g.XFromFreqTruncated(hz), 1200) << hz;
    }
    // 0 Hz goes to the client's left edge, 0, not to the plot's left edge, 36. Infinity goes to
    // the right edge.
    EXPECT_EQ(g.XFromFreq(0.0), 0);
    EXPECT_EQ(g.XFromFreq(inf), 1200);
    for (const double dB : {nan, inf, -inf, 1e300}) {
        EXPECT_GE(g.YFromGain(dB), 0) << dB;
        EXPECT_LE(g.YFromGain(dB), 630) << dB;
    }
    // A NaN gain maps like 0 dB.
    EXPECT_EQ(g.YFromGain(nan), g.YFromGain(0.0));
    // Every pixel value, including INT_MIN and INT_MAX, has to map back to a finite frequency and
    // gain.
    for (const int p : {INT_MIN, -100000, 0, 100000, INT_MAX}) {
        EXPECT_TRUE(std::isfinite(g.FreqFromX(p))) << p;
        EXPECT_TRUE(std::isfinite(g.GainFromY(p))) << p;
    }
}

// ---------------------------------------------------------------------------------------------
// Degenerate geometry: invalid, and every mapping still finite.

struct DegenerateCase
{
    // The name shown in the test name and in failure messages.
    const char* name;
    EqGeometrySettings settings;
    EqRect client;
};

// gtest prints a failing parameter with this, so a failure names its case.
std::ostream& operator<<(std::ostream& os, const DegenerateCase& c)
{
    return os << c.name;
}

// Starts from the default settings and applies a single change to them.
EqGeometrySettings With(void (*change)(EqGeometrySettings&))
{
    EqGeometrySettings s;
    change(s);
    return s;
}

class EqGeometryDegenerate : public testing::TestWithParam<DegenerateCase>
{
};

// A geometry that is not valid has no grid, and every mapping still has to return a finite value.
TEST_P(EqGeometryDegenerate, IsInvalidPlacesNothingAndMapsToFiniteValues)
{
    const DegenerateCase& c = GetParam();
    const EqGeometry g(c.settings, c.client);
    EXPECT_FALSE(g.IsValid());
    EXPECT_EQ(g.GridRowCount(), 0);
    EXPECT_EQ(g.GridColumnCount(), 0);
    for (const double value : {-1.0, 0.0, 10.0, 1000.0, 24000.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isfinite(g.CurveY(value)));
        // PointX takes an int, so NaN is turned into 0 before the cast; converting NaN to int is
        // undefined behaviour.
        EXPECT_TRUE(std::isfinite(g.PointX(static_cast<int>(std::isnan(value) ? 0 : value))));
        (void)g.XFromFreq(value);
        (void)g.YFromGain(value);
    }
    for (const int p : {INT_MIN, 0, 5, INT_MAX}) {
        EXPECT_TRUE(std::isfinite(g.FreqFromX(p))) << p;
        EXPECT_TRUE(std::isfinite(g.GainFromY(p))) << p;
    }
    EXPECT_TRUE(std::isfinite(g.ZeroDbY()));

    // A real model with three bands and a high-pass, so that any failure to place thumbs comes
    // from the geometry alone.
    EqCurveModel model;
    std::vector<EqBand> bands(3);
    ASSERT_TRUE(model.InitBands(3, bands));
    model.SetHighPass(EqPassQ0707, 100.0, -12.0, 1.0);
    const EqThumbLayout layout = LayOutThumbs(g, &model, true);
    EXPECT_FALSE(layout.placed);
    // With nothing valid to place them on, the Q markers are kept as they are rather than hidden.
    EXPECT_EQ(layout.qMarkers.action, EqQMarkerPlace::Action::Keep);
    EXPECT_EQ(ShowQMarkersFor(g, &model).action, EqQMarkerPlace::Action::Keep);
}

// NoPlotWidth is exactly the 36-pixel left margin wide. LessThanOnePixelARow leaves 11 pixels for
// twelve rows, so the row height becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, EqGeometryDegenerate,
    testing::Values(DegenerateCase {"EmptyClient", {}, {0, 0, 0, 0}},
        DegenerateCase {"SmallerThanTheMargins", {}, {0, 0, 30, 30}},
        DegenerateCase {"NoPlotWidth", {}, {0, 0, 36, 630}},
        DegenerateCase {"LessThanOnePixelARow", {}, {0, 0, 1200, 18 + 16 + 11}},
        DegenerateCase {"InvertedClient", {}, {100, 100, 0, 0}},
        DegenerateCase {"NoRows", With([](EqGeometrySettings& s) { s.nKedu = 0; }), kClient},
        DegenerateCase {"NegativeRows", With([](EqGeometrySettings& s) { s.nKedu = -3; }), kClient},
        DegenerateCase {"FlatDbAxis", With([](EqGeometrySettings& s) { s.dbMin = s.dbMax; }), kClient},
        DegenerateCase {"UpsideDownDbAxis", With([](EqGeometrySettings& s) { s.dbMin = 20; }), kClient},
        DegenerateCase {"ZeroStartFrequency", With([](EqGeometrySettings& s) { s.zeroXFreq = 0; }), kClient},
        DegenerateCase {"StartAtTheTop", With([](EqGeometrySettings& s) { s.zeroXFreq = 24000; }), kClient},
        DegenerateCase {"HugeLeftMargin", With([](EqGeometrySettings& s) { s.ldist = INT_MAX; }), kClient},
        DegenerateCase {"HugeTopMargin", With([](EqGeometrySettings& s) { s.tdist = INT_MAX; }), kClient},
        DegenerateCase {"HugeNegativeMargins",
            With([](EqGeometrySettings& s) { s.bdist = s.rdist = INT_MIN; }), kClient}),
    [](const testing::TestParamInfo<DegenerateCase>& c) { return std::string(c.param.name); });

TEST(EqGeometry, BecomesValidAgainWhenTheClientGrows)
{
    // A 10 × 10 client is smaller than the margins.
    EqGeometry g = DefaultGeometry({0, 0, 10, 10});
    EXPECT_FALSE(g.IsValid());
    // SetClient recomputes validity and the scales. 1000 Hz then maps to 36 + 689 = 725, as it
    // does at the bench size.
    g.SetClient(kClient);
    EXPECT_TRUE(g.IsValid());
    EXPECT_EQ(g.XFromFreq(1000.0), 725);
    g.SetClient({0, 0, 1, 1});
    EXPECT_FALSE(g.IsValid());
    // When the geometry is invalid, the plot width reads 0 rather than a negative value.
    EXPECT_EQ(g.PlotW(), 0);
}

TEST(EqGeometry, LabelsOnlyWhereTheValueIsAMultiple)
{
    EqGeometrySettings s;
    s.dbKeduVal = 0; // no labels at all rather than a division by zero
    EqGeometry g(s, kClient);
    for (int k = 0; k < g.GridRowCount(); ++k)
        EXPECT_FALSE(g.GridRow(k).labelled);
    // Labels go on the rows whose value is a multiple of 9: 9, 0, −9 and −18 among the rows from
    // +12 to −24.
    s.dbKeduVal = 9;
    g.SetSettings(s);
    std::vector<int> labelled;
    for (int k = 0; k < g.GridRowCount(); ++k) {
        if (g.GridRow(k).labelled)
            labelled.push_back(g.GridRow(k).dB);
    }
    EXPECT_EQ(labelled, (std::vector<int> {9, 0, -9, -18}));
}

// ---------------------------------------------------------------------------------------------
// Thumb layout from a model.

EqBand Peak(double frequency, double gain, double q)
{
    // In these tests, kind 1 goes with a peaking band and kind 2 with a shelf.
    EqBand b;
    b.kind = 1;
    b.type = EqPeaking;
    b.frequency = frequency;
    b.gain = gain;
    b.q = q;
    return b;
}

class EqThumbLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The shared frequency table has to be built, from 10 Hz, before the model computes its
        // responses.
        EqFrequencyTable::Shared().Build(10.0);
        // The third band's Q of 0.40 gives the 101-pixel marker distance used below.
        bands = {Peak(100.0, 3.0, 1.0), Peak(1000.0, 0.0, 1.41), Peak(5000.0, -6.0, 0.40)};
        ASSERT_TRUE(model.InitBands(3, bands));
    }

    EqGeometry geometry = DefaultGeometry();
    std::vector<EqBand> bands;
    EqCurveModel model;
};

TEST_F(EqThumbLayoutTest, BandThumbsSitOnTheirFrequencyAndGain)
{
    // The last argument switches the Q markers on or off; here they are off.
    const EqThumbLayout layout = LayOutThumbs(geometry, &model, false);
    ASSERT_TRUE(layout.placed);
    ASSERT_EQ(layout.bandThumbs, 3);
    for (int i = 0; i < 3; ++i) {
        const EqBand& b = bands[static_cast<size_t>(i)];
        EXPECT_EQ(layout.bandCentres[static_cast<size_t>(i)],
            (EqPoint {geometry.XFromFreq(b.frequency), geometry.YFromGain(b.gain)}));
    }
    // No filter has been set, so neither filter thumb is shown.
    EXPECT_FALSE(layout.highPass.shown);
    EXPECT_FALSE(layout.lowPass.shown);
    // Nothing selected: the markers go.
    EXPECT_EQ(layout.qMarkers.action, EqQMarkerPlace::Action::Hide);
}

TEST_F(EqThumbLayoutTest, QMarkersFollowTheSelectedBandWhenSwitchedOn)
{
    ASSERT_TRUE(model.SetBand(2, bands[2])); // selects band 2 (Q 0.40)
    const EqPoint centre {geometry.XFromFreq(5000.0), geometry.YFromGain(-6.0)};

    const EqThumbLayout off = LayOutThumbs(geometry, &model, false);
    // When the markers are switched off, they are left as they are, not moved.
    EXPECT_EQ(off.qMarkers.action, EqQMarkerPlace::Action::Keep);

    const EqThumbLayout on = LayOutThumbs(geometry, &model, true);
    ASSERT_EQ(on.qMarkers.action, EqQMarkerPlace::Action::Place);
    EXPECT_EQ(on.qMarkers.band, 2);
    // 101 pixels is QMarkerDistance(0.40), placed on either side of the rounded centre.
    EXPECT_EQ(on.qMarkers.left, (EqPoint {centre.x - 101, centre.y}));
    EXPECT_EQ(on.qMarkers.right, (EqPoint {centre.x + 101, centre.y}));

    // ShowQMarkers truncates the centre instead of rounding it.
    const EqQMarkerPlace shown = ShowQMarkersFor(geometry, &model);
    ASSERT_EQ(shown.action, EqQMarkerPlace::Action::Place);
    EXPECT_EQ(shown.left.x, geometry.XFromFreqTruncated(5000.0) - 101);
    EXPECT_EQ(shown.left.y, geometry.YFromGainTruncated(-6.0));
}

TEST_F(EqThumbLayoutTest, AShelfShowsItsSlopeValueBetweenTheMarkers)
{
    EqBand shelf;
    shelf.kind = 2;
    shelf.type = EqShelving;
    shelf.frequency = 200.0;
    shelf.gain = 4.0;
    shelf.q = 0.40;
    // A shelf's markers use shelfQ rather than q, so the distance is QMarkerDistance(2.0), not
    // QMarkerDistance(0.40).
    shelf.shelfQ = 2.0;
    ASSERT_TRUE(model.SetBand(0, shelf));
    const EqQMarkerPlace place = ShowQMarkersFor(geometry, &model);
    ASSERT_EQ(place.action, EqQMarkerPlace::Action::Place);
    const int centre = geometry.XFromFreqTruncated(200.0);
    EXPECT_EQ(place.right.x - centre, EqGeometry::QMarkerDistance(2.0));
}

TEST_F(EqThumbLayoutTest, FiltersOnTheFifteenDecibelLineAndHighPassAtFiveHertzClearsTheSelection)
{
    ASSERT_TRUE(model.SetBand(0, bands[0]));
    // Setting a high-pass at 5 Hz clears the selection, which SetBand had just made.
    model.SetHighPass(EqPassQ0707, 5.0, -12.0, 1.0);
    model.SetLowPass(EqPassQ0707, 21000.0, -12.0, 1.0);
    EXPECT_EQ(model.Selected(), -1);
    const EqThumbLayout layout = LayOutThumbs(geometry, &model, true);
    ASSERT_TRUE(layout.highPass.shown);
    ASSERT_TRUE(layout.lowPass.shown);
    EXPECT_EQ(layout.highPass.centre, (EqPoint {geometry.XFromFreq(17.0), geometry.FilterLineY()}));
    EXPECT_EQ(layout.lowPass.centre, (EqPoint {geometry.XFromFreq(22000.0), geometry.FilterLineY()}));
    // A selected filter is not a band: no markers.
    model.SetLowPass(EqPassQ0707, 8000.0, -12.0, 1.0);
    // The low-pass at 8000 Hz is now selected; since it is not a band, the markers are hidden.
    EXPECT_EQ(LayOutThumbs(geometry, &model, true).qMarkers.action, EqQMarkerPlace::Action::Hide);
}

TEST_F(EqThumbLayoutTest, NoModelNoThumbs)
{
    // Without a model, nothing is placed, and the markers are kept rather than hidden.
    const EqThumbLayout layout = LayOutThumbs(geometry, nullptr, true);
    EXPECT_FALSE(layout.placed);
    EXPECT_EQ(layout.bandThumbs, 0);
    EXPECT_FALSE(layout.highPass.shown);
    EXPECT_EQ(ShowQMarkersFor(geometry, nullptr).action, EqQMarkerPlace::Action::Keep);
    // A model that has no storage has no bands either.
    const EqCurveModel empty;
    EXPECT_EQ(LayOutThumbs(geometry, &empty, true).bandThumbs, 0);
}

TEST_F(EqThumbLayoutTest, AtMostTwentySixBandThumbs)
{
    EqCurveModel large;
    // Thirty bands, but the layout stops at kEqBandThumbs.
    ASSERT_TRUE(large.InitBands(30, std::vector<EqBand>(30)));
    EXPECT_EQ(LayOutThumbs(geometry, &large, false).bandThumbs, kEqBandThumbs);
}

TEST_F(EqThumbLayoutTest, VisibilityIsKnownEvenWhileTheGeometryIsInvalid)
{
    model.SetHighPass(EqPassQ0707, 100.0, -12.0, 1.0);
    // A 5 × 5 client leaves the geometry invalid.
    const EqThumbLayout layout = LayOutThumbs(DefaultGeometry({0, 0, 5, 5}), &model, true);
    EXPECT_FALSE(layout.placed);
    // The band count and the filters' visibility still come from the model; only the positions are
    // not placed.
    EXPECT_EQ(layout.bandThumbs, 3);
    EXPECT_TRUE(layout.highPass.shown);
    EXPECT_FALSE(layout.lowPass.shown);
}

} // namespace
