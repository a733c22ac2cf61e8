// The EQ response model: biquad responses at the table frequencies, their sums, the selection
// and the rules for flat bands and out-of-range filters.
#include "model/EqCurveModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// The sample rate used by the reference formulas: table angles are 2π·f/kFs.
constexpr double kFs = 48000.0;
constexpr double kDbTolerance = 1e-6;

// The process-wide table, built the way the graph builds it.
const EqFrequencyTable& Table()
{
    // Build is called on every use, but only the first call on a table fixes its start frequency
    // (see the table tests), so repeating it here changes nothing.
    EqFrequencyTable::Shared().Build(10.0);
    return EqFrequencyTable::Shared();
}

// In these tests, kind 1 gives a high-pass, kind 2 a low-pass or low shelf, and kind 3 a high
// shelf. For a filter, gain holds the slope in dB.
EqBand Band(int kind, int type, double frequency, double gain, double q = 1.0, double shelfQ = 1.0)
{
    EqBand b;
    b.kind = kind;
    b.type = type;
    b.frequency = frequency;
    b.gain = gain;
    b.q = q;
    b.shelfQ = shelfQ;
    return b;
}

EqBand Peak(double frequency, double gain, double q = 1.0)
{
    return Band(1, EqPeaking, frequency, gain, q);
}

// ---------------------------------------------------------------------------------------------
// Reference: the cookbook's unnormalised biquads, evaluated as H(z) at z = e^jw.

struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

// Types 1, 2, 3 and 5 are the pass types: their response comes from the pass formulas and is
// scaled by the slope.
bool IsPass(int type)
{
    return type == 1 || type == 2 || type == 3 || type == 5;
}

double PassQ(int type, double userQ)
{
    // Types 1, 2 and 3 use the fixed Q values 1/√2, 1/√3 and 0.859; any other type uses the band's
    // own Q.
    switch (type) {
    case 1:
        return 1.0 / std::sqrt(2.0);
    case 2:
        return 1.0 / std::sqrt(3.0);
    case 3:
        return 0.859;
    default:
        return userQ;
    }
}

Biquad Cookbook(const EqBand& band)
{
    const double w0 = 2.0 * kPi * band.frequency / kFs;
    const double cw = std::cos(w0);
    const double sw = std::sin(w0);
    // A is the square root of the linear gain: a gain of 12 dB gives A = 10^0.3 ≈ 1.995.
    const double A = std::pow(10.0, band.gain / 40.0);
    if (band.type == EqPeaking) {
        const double alpha = sw / (2.0 * band.q);
        return {1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A};
    }
    // kind 1 takes the high-pass numerator, which is zero at DC: at z = 1 the terms (1+cw)/2 −
    // (1+cw) + (1+cw)/2 cancel. Any other kind takes the low-pass numerator.
    if (IsPass(band.type)) {
        const double alpha = sw / (2.0 * PassQ(band.type, band.q));
        if (band.kind == 1)
            return {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        return {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
    }
    // Shelves: the cookbook's Q form, with the slope value acting on Q/√2.
    if (band.kind != 2 && band.kind != 3)
        return {1, 0, 0, 1, 0, 0};
    // With shelfQ = 1, the effective Q is 1/√2 ≈ 0.707.
    const double alpha = sw / (2.0 * (band.shelfQ / std::sqrt(2.0)));
    const double k = 2 * std::sqrt(A) * alpha;
    if (band.kind == 2) {
        return {A * ((A + 1) - (A - 1) * cw + k), 2 * A * ((A - 1) - (A + 1) * cw),
            A * ((A + 1) - (A - 1) * cw - k), (A + 1) + (A - 1) * cw + k, -2 * ((A - 1) + (A + 1) * cw),
            (A + 1) + (A - 1) * cw - k};
    }
    return {A * ((A + 1) + (A - 1) * cw + k), -2 * A * ((A - 1) + (A + 1) * cw),
        A * ((A + 1) + (A - 1) * cw - k), (A + 1) - (A - 1) * cw + k, 2 * ((A - 1) - (A + 1) * cw),
        (A + 1) - (A - 1) * cw - k};
}

double TransferDb(const Biquad& f, double w)
{
    // The coefficients are left unnormalised: the magnitude is taken of N/D, so a common factor a0
    // cancels.
    const std::complex<double> zi = std::polar(1.0, -w); // z^-1
    const std::complex<double> h = (f.b0 + f.b1 * zi + f.b2 * zi * zi) / (f.a0 + f.a1 * zi + f.a2 * zi * zi);
    return 20.0 * std::log10(std::abs(h));
}

double ExpectedDb(const EqBand& band, double w)
{
    const double db = TransferDb(Cookbook(band), w);
    // A pass response is scaled by slope / −12, so −12 applies the biquad once and −24 counts it
    // twice.
    return IsPass(band.type) ? db * band.gain / -12.0 : db;
}

// The per-point formula with the model's own coefficients: N and D as complex numbers from
// cos and sin of −w and −2w.
double DirectDb(const EqBand& s, double w)
{
    // This evaluates the model's own stored coefficients, not the cookbook ones. It checks the
    // per-point response evaluation apart from how the coefficients were derived.
    const std::complex<double> n(
        s.b0 + s.b1 * std::cos(-w) + s.b2 * std::cos(-2 * w), s.b1 * std::sin(-w) + s.b2 * std::sin(-2 * w));
    const std::complex<double> d(
        s.a0 + s.a1 * std::cos(-w) + s.a2 * std::cos(-2 * w), s.a1 * std::sin(-w) + s.a2 * std::sin(-2 * w));
    const double db = 20.0 * std::log10(std::abs(n) / std::abs(d));
    return IsPass(s.type) ? db * s.gain / -12.0 : db;
}

enum class Place { Band, HighPass, LowPass };

// A one-band model with `band` in the given place (a filter's gain is its slope).
EqCurveModel ModelWith(Place place, const EqBand& band, int32_t& slot)
{
    // Non-band places leave the single band slot at a default EqBand and set the filter through
    // its setter, with the band's gain as the slope; slot receives the index of the filled slot.
    EqCurveModel model;
    const std::vector<EqBand> bands {place == Place::Band ? band : EqBand {}};
    EXPECT_TRUE(model.InitBands(1, bands));
    switch (place) {
    case Place::Band:
        slot = 0;
        break;
    case Place::HighPass:
        model.SetHighPass(band.type, band.frequency, band.gain, band.q);
        slot = model.HighPass();
        break;
    case Place::LowPass:
        model.SetLowPass(band.type, band.frequency, band.gain, band.q);
        slot = model.LowPass();
        break;
    }
    // RecalcAll(10.0) matches the start frequency that Table() builds, so the model's points line
    // up with Table().Omega().
    model.RecalcAll(10.0);
    return model;
}

int NearestPoint(double frequency)
{
    // Returns the index of the table point whose angle is closest to 2π·f/kFs; ties go to the
    // first such point.
    const auto w = Table().Omega();
    const double target = 2.0 * kPi * frequency / kFs;
    return static_cast<int>(std::min_element(w.begin(), w.end(), [target](double x, double y) {
        return std::abs(x - target) < std::abs(y - target);
    }) - w.begin());
}

// ---------------------------------------------------------------------------------------------

struct TypeCase
{
    const char* name;
    Place place;
    EqBand band;
};

std::ostream& operator<<(std::ostream& os, const TypeCase& c)
{
    return os << c.name;
}

class EqResponseByType : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(EqResponseByType, MatchesTheCookbookTransferFunction)
{
    const TypeCase& c = GetParam();
    int32_t slot = -1;
    const EqCurveModel model = ModelWith(c.place, c.band, slot);
    const auto response = model.Response(slot);
    ASSERT_EQ(response.size(), static_cast<size_t>(kEqPoints));
    const auto w = Table().Omega();
    // The points span the whole table, plus the point nearest the band's frequency, where the
    // response changes fastest.
    for (const int i : {0, 150, 300, 450, NearestPoint(c.band.frequency), 600, 750, 900, kEqPoints - 1}) {
        EXPECT_NEAR(
            response[static_cast<size_t>(i)], ExpectedDb(c.band, w[static_cast<size_t>(i)]), kDbTolerance)
            << "point " << i;
    }
}

// LowPassQ0577 at 10 Hz and HighPassQ0859 at 21000 Hz lie at the edges of the accepted filter
// ranges. LowPassSlotAsPeak shows that a peaking type in the low-pass slot is computed as a peak,
// with −24 as its gain.
INSTANTIATE_TEST_SUITE_P(AllTypes, EqResponseByType,
    ::testing::Values(TypeCase {"PeakBoost", Place::Band, Peak(1000.0, 9.5, 2.0)},
        TypeCase {"PeakCut", Place::Band, Peak(63.0, -18.0, 0.4)},
        TypeCase {"PeakNarrow", Place::Band, Peak(15000.0, 6.0, 128.0)},
        TypeCase {"LowShelf", Place::Band, Band(2, EqShelving, 200.0, 8.0, 1.0, 1.0)},
        TypeCase {"LowShelfCutSteep", Place::Band, Band(2, EqShelving, 120.0, -12.0, 1.0, 0.4)},
        TypeCase {"HighShelf", Place::Band, Band(3, EqShelving, 6000.0, -7.5, 1.0, 2.0)},
        TypeCase {"HighPassQ0707", Place::HighPass, Band(1, EqPassQ0707, 80.0, -12.0)},
        TypeCase {"HighPassQ0577", Place::HighPass, Band(1, EqPassQ0577, 300.0, -24.0)},
        TypeCase {"HighPassQ0859", Place::HighPass, Band(1, EqPassQ0859, 21000.0, -24.0)},
        TypeCase {"HighPassUserQ", Place::HighPass, Band(1, EqPassUserQ, 50.0, -12.0, 3.0)},
        TypeCase {"LowPassQ0707", Place::LowPass, Band(2, EqPassQ0707, 12000.0, -24.0)},
        TypeCase {"LowPassQ0577", Place::LowPass, Band(2, EqPassQ0577, 10.0, -12.0)},
        TypeCase {"LowPassQ0859", Place::LowPass, Band(2, EqPassQ0859, 2500.0, -12.0)},
        TypeCase {"LowPassUserQ", Place::LowPass, Band(2, EqPassUserQ, 20600.0, -24.0, 0.5)},
        TypeCase {"LowPassSlotAsPeak", Place::LowPass, Band(2, EqPeaking, 1000.0, -24.0, 1.0)}),
    [](const ::testing::TestParamInfo<TypeCase>& testCase) { return std::string(testCase.param.name); });

// Values that hold for any cookbook biquad at its own frequency: a peak reaches its gain, a
// shelf half its gain, a high- or low-pass 20·log10(Q) (once per −12 dB of slope).
struct LandmarkCase
{
    const char* name;
    Place place;
    EqBand band;
    double expectedDb;
};

std::ostream& operator<<(std::ostream& os, const LandmarkCase& c)
{
    return os << c.name;
}

class EqResponseLandmarks : public ::testing::TestWithParam<LandmarkCase>
{
};

TEST_P(EqResponseLandmarks, AtTheBandFrequency)
{
    // The frequency of 0 given in each case is replaced by the table's exact frequency at point
    // 517, so that point falls exactly on the band frequency.
    constexpr int point = 517;
    LandmarkCase c = GetParam();
    c.band.frequency = Table().FrequencyHz(point);
    int32_t slot = -1;
    const EqCurveModel model = ModelWith(c.place, c.band, slot);
    EXPECT_NEAR(model.Response(slot)[point], c.expectedDb, 1e-9);
}

// About −3.01 dB, the response of a Q = 1/√2 pass filter at its corner frequency.
const double kHalfPowerDb = 20.0 * std::log10(1.0 / std::sqrt(2.0));

// For the −24 dB case, the value at the corner is counted twice: 2 · 20·log10(1/√3) ≈ −9.54 dB.
INSTANTIATE_TEST_SUITE_P(AllTypes, EqResponseLandmarks,
    ::testing::Values(LandmarkCase {"Peak", Place::Band, Peak(0, 7.3, 4.0), 7.3},
        LandmarkCase {"LowShelf", Place::Band, Band(2, EqShelving, 0, -10.0, 1.0, 1.5), -5.0},
        LandmarkCase {"HighShelf", Place::Band, Band(3, EqShelving, 0, 11.0, 1.0, 0.6), 5.5},
        LandmarkCase {"HighPassQ0707", Place::HighPass, Band(1, EqPassQ0707, 0, -12.0), kHalfPowerDb},
        LandmarkCase {"HighPassQ0577x2", Place::HighPass, Band(1, EqPassQ0577, 0, -24.0),
            2 * 20.0 * std::log10(1.0 / std::sqrt(3.0))},
        LandmarkCase {
            "LowPassQ0859", Place::LowPass, Band(2, EqPassQ0859, 0, -12.0), 20.0 * std::log10(0.859)},
        LandmarkCase {
            "LowPassUserQ", Place::LowPass, Band(2, EqPassUserQ, 0, -12.0, 5.0), 20.0 * std::log10(5.0)}),
    [](const ::testing::TestParamInfo<LandmarkCase>& testCase) { return std::string(testCase.param.name); });

TEST(EqCurveModel, ResponseEqualsTheDirectComplexEvaluationAtEveryPoint)
{
    // Extreme settings: Q of 128 and 0.4, frequencies at 19.7 and 20600 Hz, and a gain of only
    // 0.02 dB, together with all four filters.
    const std::vector<EqBand> bands {Peak(19.7, 12.0, 128.0), Peak(20600.0, 12.0, 128.0),
        Peak(20600.0, -24.0, 0.4), Peak(440.0, 0.02, 1.0), Peak(3000.0, -0.5, 20.0),
        Band(2, EqShelving, 19.7, 12.0, 1.0, 0.4), Band(3, EqShelving, 20600.0, -24.0, 1.0, 2.8),
        Band(2, EqShelving, 1000.0, -3.0, 1.0, 1.0), Band(3, EqShelving, 90.0, 4.0, 1.0, 0.7)};
    EqCurveModel model;
    ASSERT_TRUE(model.InitBands(static_cast<int32_t>(bands.size()), bands));
    model.SetHighPass(EqPassUserQ, 21000.0, -24.0, 128.0);
    model.SetLowPass(EqPassQ0577, 10.0, -24.0, 1.0);
    model.SetHighPass2(EqPassQ0707, 10.0, -12.0, 1.0);
    model.SetLowPass2(EqPassUserQ, 20600.0, -12.0, 0.4);
    model.RecalcAll(10.0);

    const auto w = Table().Omega();
    // The filter slots follow the Count() band slots, so this loop checks every band and every
    // filter slot.
    for (int32_t slot = 0; slot < model.Count() + EqCurveModel::kFilterSlots; ++slot) {
        const EqBand& s = model.Slots()[static_cast<size_t>(slot)];
        const auto response = model.Response(slot);
        double worst = 0.0;
        for (size_t i = 0; i < kEqPoints; ++i)
            worst = std::max(worst, std::abs(response[i] - DirectDb(s, w[i])));
        EXPECT_LT(worst, kDbTolerance) << "slot " << slot;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(EqCurveModel, ShelfTypeWithoutAShelfKindIsFlat)
{
    // Shelving bands of kind 0 and 1 get the identity coefficients (b0 1, a1 0), so their
    // responses and the total are exactly zero.
    const std::vector<EqBand> bands {Band(0, EqShelving, 1000.0, 9.0), Band(1, EqShelving, 200.0, -6.0)};
    EqCurveModel model;
    ASSERT_TRUE(model.InitBands(2, bands));
    model.RecalcAll(10.0);
    for (int32_t slot : {0, 1}) {
        const EqBand& s = model.Slots()[static_cast<size_t>(slot)];
        EXPECT_EQ(s.b0, 1.0);
        EXPECT_EQ(s.a1, 0.0);
        for (const double v : model.Response(slot))
            ASSERT_EQ(v, 0.0) << "slot " << slot;
    }
    for (const double v : model.Total())
        ASSERT_EQ(v, 0.0);
}

TEST(EqCurveModel, PassTypeOfAnotherKindKeepsTheSlotsCoefficients)
{
    EqCurveModel model;
    const std::vector<EqBand> bands {Band(1, EqPassQ0707, 500.0, -12.0)}; // a high-pass in a band slot
    ASSERT_TRUE(model.InitBands(1, bands));
    model.RecalcAll(10.0);
    const EqBand before = model.Slots()[0];
    const std::vector<double> response(model.Response(0).begin(), model.Response(0).end());
    EXPECT_LT(response[0], -30.0);

    // A pass type with kind 3 is accepted but leaves the slot's old high-pass coefficients in
    // place. Only the slope changes, and −24 against −12 doubles every dB value.
    EXPECT_TRUE(model.SetBand(0, Band(3, EqPassQ0577, 4000.0, -24.0)));
    const EqBand& after = model.Slots()[0];
    EXPECT_EQ(after.b0, before.b0);
    EXPECT_EQ(after.a1, before.a1);
    for (size_t i = 0; i < kEqPoints; ++i)
        ASSERT_NEAR(model.Response(0)[i], 2.0 * response[i], 1e-12);
}

TEST(EqCurveModel, SteeperSlopeDoublesTheAttenuation)
{
    EqCurveModel model;
    ASSERT_TRUE(model.InitBands(0, {}));
    model.RecalcAll(10.0);
    model.SetHighPass(EqPassUserQ, 250.0, -12.0, 0.9);
    // Copied so the comparison keeps the −12 values after the second SetHighPass recomputes the
    // same slot.
    const std::vector<double> single(
        model.Response(model.HighPass()).begin(), model.Response(model.HighPass()).end());
    model.SetHighPass(EqPassUserQ, 250.0, -24.0, 0.9);
    const auto twice = model.Response(model.HighPass());
    EXPECT_LT(single[0], -40.0);
    for (size_t i = 0; i < kEqPoints; ++i)
        ASSERT_EQ(twice[i], 2.0 * single[i]) << "point " << i;
}

TEST(EqCurveModel, TotalSumsBandsAndFirstFiltersAndTracksTheLargestValue)
{
    // The 0 dB peak at 1000 Hz adds nothing, and the 6 dB peak makes the largest total exceed 5.
    const std::vector<EqBand> bands {Peak(100.0, 6.0), Peak(1000.0, 0.0), Band(3, EqShelving, 8000.0, 3.0)};
    EqCurveModel model;
    ASSERT_TRUE(model.InitBands(3, bands));
    model.SetHighPass(EqPassQ0707, 40.0, -12.0, 1.0);
    model.SetLowPass(EqPassQ0707, 15000.0, -24.0, 1.0);
    model.RecalcAll(10.0);

    // Largest is the highest point of Total; the next test shows it never drops below zero.
    double largest = 0.0;
    for (size_t i = 0; i < kEqPoints; ++i) {
        double sum = 0.0;
        for (int32_t slot : {0, 1, 2, model.HighPass(), model.LowPass()})
            sum += model.Response(slot)[i];
        ASSERT_NEAR(model.Total()[i], sum, 1e-12) << "point " << i;
        largest = std::max(largest, model.Total()[i]);
    }
    EXPECT_GT(largest, 5.0);
    EXPECT_EQ(model.Largest(), largest);
    EXPECT_EQ(model.Selected(), model.LowPass()); // the last filter set, untouched by RecalcAll
}

TEST(EqCurveModel, LargestIsNeverBelowZero)
{
    const std::vector<EqBand> bands {
        Peak(100.0, -6.0, 0.4), Peak(2000.0, -6.0, 0.4), Peak(12000.0, -6.0, 0.4)};
    EqCurveModel model;
    ASSERT_TRUE(model.InitBands(3, bands));
    model.RecalcAll(10.0);
    // All three bands cut, so every total is negative, yet Largest reports 0.
    EXPECT_LT(*std::max_element(model.Total().begin(), model.Total().end()), 0.0);
    EXPECT_EQ(model.Largest(), 0.0);
}

TEST(EqCurveModel, FlatBandContributesNothingAndIsNotSelected)
{
    EqCurveModel model;
    // A gain of 0.005 dB counts as flat, so that band's response stays zero and the total equals
    // band 0 alone.
    const std::vector<EqBand> bands {Peak(500.0, 4.0), Peak(500.0, 0.005)};
    ASSERT_TRUE(model.InitBands(2, bands));
    model.RecalcAll(10.0);
    for (const double v : model.Response(1))
        ASSERT_EQ(v, 0.0);
    for (size_t i = 0; i < kEqPoints; ++i)
        ASSERT_EQ(model.Total()[i], model.Response(0)[i]);

    // Setting an audible band to 0 dB returns true and clears the selection; instead of being
    // selected, the band's response and the whole total drop to zero.
    EXPECT_TRUE(model.SetBand(0, Peak(500.0, 0.0))); // was audible: the sums change
    EXPECT_EQ(model.Selected(), -1);
    for (const double v : model.Total())
        ASSERT_EQ(v, 0.0);
    for (const double v : model.Response(0))
        ASSERT_EQ(v, 0.0);
}

TEST(EqCurveModel, FlatToFlatEditReportsNothingToRedraw)
{
    EqCurveModel model;
    const std::vector<EqBand> bands {Peak(500.0, 0.0), Peak(3000.0, 5.0)};
    ASSERT_TRUE(model.InitBands(2, bands));
    model.RecalcAll(10.0);
    model.SelectBand(1);
    const std::vector<double> before(model.Total().begin(), model.Total().end());
    const double largest = model.Largest();

    // Flat to flat returns false, and the totals and Largest stay unchanged. The new frequency is
    // still stored, and the previous selection of band 1 is still cleared.
    EXPECT_FALSE(model.SetBand(0, Peak(8000.0, 0.0)));
    EXPECT_EQ(std::vector<double>(model.Total().begin(), model.Total().end()), before);
    EXPECT_EQ(model.Largest(), largest);
    EXPECT_EQ(model.Slots()[0].frequency, 8000.0);
    EXPECT_EQ(model.Selected(), -1);
}

TEST(EqCurveModel, SetBandRecomputesOneSlotSelectsItAndResums)
{
    EqCurveModel model;
    const std::vector<EqBand> bands {Peak(100.0, 3.0), Peak(1000.0, -4.0), Peak(10000.0, 2.0)};
    ASSERT_TRUE(model.InitBands(3, bands));
    model.RecalcAll(10.0);
    // Copied so the check can show that editing band 1 left slot 2's response unchanged.
    const std::vector<double> untouched(model.Response(2).begin(), model.Response(2).end());

    const EqBand edited = Band(2, EqShelving, 400.0, 6.0, 1.0, 0.8);
    EXPECT_TRUE(model.SetBand(1, edited));
    EXPECT_EQ(model.Selected(), 1);
    const auto w = Table().Omega();
    EXPECT_NEAR(model.Response(1)[0], ExpectedDb(edited, w[0]), kDbTolerance);
    EXPECT_EQ(std::vector<double>(model.Response(2).begin(), model.Response(2).end()), untouched);
    for (size_t i = 0; i < kEqPoints; ++i)
        ASSERT_NEAR(
            model.Total()[i], model.Response(0)[i] + model.Response(1)[i] + model.Response(2)[i], 1e-12);
    // With three bands, index 3 is the first filter slot, the high-pass, so SetBand refuses it
    // just as it refuses −1.
    EXPECT_FALSE(model.SetBand(3, edited)); // the high-pass slot is not a band
    EXPECT_FALSE(model.SetBand(-1, edited));
}

TEST(EqCurveModel, SetAllBandsWithAnotherCountChangesNothing)
{
    EqCurveModel model;
    const std::vector<EqBand> bands {Peak(100.0, 3.0), Peak(1000.0, -4.0)};
    ASSERT_TRUE(model.InitBands(2, bands));
    model.RecalcAll(10.0);
    model.SelectBand(1);
    const std::vector<double> total(model.Total().begin(), model.Total().end());

    const std::vector<EqBand> three {Peak(50.0, 9.0), Peak(60.0, 9.0), Peak(70.0, 9.0)};
    // A count that differs from Count(), larger or smaller, is refused, and bands, selection and
    // total all stay as they were.
    EXPECT_FALSE(model.SetAllBands(3, three));
    EXPECT_FALSE(model.SetAllBands(1, three));
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Selected(), 1);
    EXPECT_EQ(model.Slots()[0].frequency, 100.0);
    EXPECT_EQ(std::vector<double>(model.Total().begin(), model.Total().end()), total);

    EXPECT_TRUE(model.SetAllBands(2, three));
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_EQ(model.Slots()[1].frequency, 60.0);
    // Only close to 9 dB, because no table point lies exactly at 50 Hz.
    EXPECT_NEAR(model.Response(0)[NearestPoint(50.0)], 9.0, 0.05);
    for (size_t i = 0; i < kEqPoints; ++i)
        ASSERT_EQ(model.Total()[i], model.Response(0)[i] + model.Response(1)[i]);

    EqCurveModel fresh;
    // A model that never ran InitBands refuses even a count of 0 and stays unallocated.
    EXPECT_FALSE(fresh.SetAllBands(0, {}));
    EXPECT_FALSE(fresh.IsAllocated());
}

// ---------------------------------------------------------------------------------------------

struct FilterCase
{
    const char* name;
    int which; // 0 high-pass, 1 low-pass, 2 second high-pass, 3 second low-pass
    double frequency;
    double slope;
    bool inRange;
};

std::ostream& operator<<(std::ostream& os, const FilterCase& c)
{
    return os << c.name;
}

class EqFilterRange : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(EqFilterRange, ComputedAndSelectedOnlyInRange)
{
    const FilterCase& c = GetParam();
    EqCurveModel model;
    const std::vector<EqBand> bands {Peak(1000.0, 3.0)};
    ASSERT_TRUE(model.InitBands(1, bands));
    model.RecalcAll(10.0);
    model.SelectBand(0);
    // The four setters are indexed by which, in the same order as the slots after the bands: with
    // one band, the high-pass is slot 1, low-pass 2, second high-pass 3 and second low-pass 4.
    bool (EqCurveModel::*const setters[])(int32_t, double, double, double) = {&EqCurveModel::SetHighPass,
        &EqCurveModel::SetLowPass, &EqCurveModel::SetHighPass2, &EqCurveModel::SetLowPass2};
    // The setter returns true even when the frequency is out of range; the range shows only in
    // selection and response.
    EXPECT_TRUE((model.*setters[c.which])(EqPassQ0707, c.frequency, c.slope, 1.0));

    const int32_t slot = 1 + c.which;
    const std::array<int32_t, 4> indices {
        model.HighPass(), model.LowPass(), model.HighPass2(), model.LowPass2()};
    EXPECT_EQ(indices[static_cast<size_t>(c.which)], slot);
    EXPECT_EQ(model.Slots()[static_cast<size_t>(slot)].kind, c.which % 2 == 0 ? 1 : 2);
    EXPECT_EQ(model.Selected(), c.inRange ? slot : -1);
    const auto response = model.Response(slot);
    const bool computed = std::any_of(response.begin(), response.end(), [](double v) { return v != 0.0; });
    // An in-range filter is selected, but a slope below 0.01 in magnitude still leaves its
    // response all zero, as HighPassWithoutSlope shows.
    EXPECT_EQ(computed, c.inRange && std::abs(c.slope) >= 0.01);
}

// The high-pass accepts 10 to 21000 Hz inclusive and the low-pass accepts up to 20600 Hz
// inclusive. The second high-pass accepts 21000 Hz but not 22000, and the second low-pass accepts
// 10 Hz but not 21000.
INSTANTIATE_TEST_SUITE_P(Bounds, EqFilterRange,
    ::testing::Values(FilterCase {"HighPassAt10", 0, 10.0, -12.0, true},
        FilterCase {"HighPassBelow10", 0, 9.99, -12.0, false},
        FilterCase {"HighPassAt21000", 0, 21000.0, -12.0, true},
        FilterCase {"HighPassAbove21000", 0, 21000.5, -24.0, false},
        FilterCase {"LowPassAt20600", 1, 20600.0, -12.0, true},
        FilterCase {"LowPassAbove20600", 1, 20600.5, -12.0, false},
        FilterCase {"LowPassAt5", 1, 5.0, -24.0, false},
        FilterCase {"SecondHighPassAt21000", 2, 21000.0, -12.0, true},
        FilterCase {"SecondHighPassAt22000", 2, 22000.0, -12.0, false},
        FilterCase {"SecondLowPassAt21000", 3, 21000.0, -12.0, false},
        FilterCase {"SecondLowPassAt10", 3, 10.0, -12.0, true},
        FilterCase {"HighPassWithoutSlope", 0, 100.0, 0.005, true}),
    [](const ::testing::TestParamInfo<FilterCase>& testCase) { return std::string(testCase.param.name); });

TEST(EqCurveModel, FilterMovedOutOfRangeDropsItsContribution)
{
    EqCurveModel model;
    ASSERT_TRUE(model.InitBands(0, {}));
    model.SetLowPass(EqPassQ0707, 1000.0, -12.0, 1.0);
    model.RecalcAll(10.0);
    // At the top of the table, a 1000 Hz low-pass attenuates by more than 20 dB.
    EXPECT_LT(model.Total()[kEqPoints - 1], -20.0);
    // 21000 Hz is above the low-pass limit of 20600, so the move drops the selection and zeroes
    // the filter's part of the total at once.
    model.SetLowPass(EqPassQ0707, 21000.0, -12.0, 1.0);
    EXPECT_EQ(model.Selected(), -1);
    for (const double v : model.Total())
        ASSERT_EQ(v, 0.0);
    model.RecalcAll(10.0); // an out-of-range filter stays at zero
    for (const double v : model.Response(model.LowPass()))
        ASSERT_EQ(v, 0.0);
}

TEST(EqCurveModel, SecondSumExistsOnlyWithASecondFilter)
{
    EqCurveModel model;
    const std::vector<EqBand> bands {Peak(300.0, 5.0), Peak(5000.0, -3.0)};
    ASSERT_TRUE(model.InitBands(2, bands));
    model.SetHighPass(EqPassQ0707, 100.0, -12.0, 1.0);
    model.RecalcAll(10.0);
    // With only the first filters set, Total2 stays all zero.
    EXPECT_FALSE(model.HasSecondFilter());
    for (const double v : model.Total2())
        ASSERT_EQ(v, 0.0);

    // Setting a second filter makes it the selection. Total2 then holds the bands plus the second
    // low-pass, Total the bands plus the high-pass, and Largest covers both sums.
    model.SetLowPass2(EqPassUserQ, 2000.0, -24.0, 0.7);
    EXPECT_TRUE(model.HasSecondFilter());
    EXPECT_EQ(model.Selected(), model.LowPass2());
    double largest = 0.0;
    for (size_t i = 0; i < kEqPoints; ++i) {
        const double bandsSum = model.Response(0)[i] + model.Response(1)[i];
        ASSERT_NEAR(model.Total2()[i], bandsSum + model.Response(model.LowPass2())[i], 1e-12);
        ASSERT_NEAR(model.Total()[i], bandsSum + model.Response(model.HighPass())[i], 1e-12);
        largest = std::max({largest, model.Total()[i], model.Total2()[i]});
    }
    EXPECT_EQ(model.Largest(), largest);
}

TEST(EqCurveModel, SelectBandAcceptsBandsAndSetFiltersOnly)
{
    EqCurveModel model;
    const std::vector<EqBand> bands(3, Peak(1000.0, 1.0));
    ASSERT_TRUE(model.InitBands(3, bands));
    // Set without RecalcAll; selection depends only on the slot being a band or a set filter, not
    // on computed responses.
    model.SetLowPass(EqPassQ0707, 5000.0, -12.0, 1.0);
    const struct
    {
        int32_t index;
        int32_t selected;
    } cases[] = {{0, 0}, {2, 2}, {3, -1} /* high-pass unset */, {4, 4} /* low-pass */, {5, -1}, {6, -1},
        {7, -1}, {-1, -1}, {-7, -1}};
    for (const auto& c : cases) {
        model.SelectBand(c.index);
        EXPECT_EQ(model.Selected(), c.selected) << "index " << c.index;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(EqCurveModel, FreshAndReleasedModelsAreEmpty)
{
    EqCurveModel model;
    const auto expectEmpty = [&model] {
        EXPECT_FALSE(model.IsAllocated());
        EXPECT_EQ(model.Count(), 0);
        EXPECT_EQ(model.Selected(), -1);
        EXPECT_EQ(model.Largest(), 0.0);
        EXPECT_EQ(model.HighPass(), -1);
        EXPECT_EQ(model.LowPass(), -1);
        EXPECT_EQ(model.HighPass2(), -1);
        EXPECT_EQ(model.LowPass2(), -1);
        EXPECT_TRUE(model.Total().empty());
        EXPECT_TRUE(model.Response(0).empty());
    };
    expectEmpty();
    // Before InitBands, every setter fails and RecalcAll leaves the model empty.
    EXPECT_FALSE(model.SetBand(0, Peak(100.0, 3.0)));
    EXPECT_FALSE(model.SetHighPass(EqPassQ0707, 100.0, -12.0, 1.0));
    model.RecalcAll(10.0);
    expectEmpty();

    const std::vector<EqBand> bands(4, Peak(1000.0, 6.0));
    ASSERT_TRUE(model.InitBands(4, bands));
    model.SetHighPass2(EqPassQ0707, 100.0, -12.0, 1.0);
    model.RecalcAll(10.0);
    EXPECT_GT(model.Largest(), 0.0);
    // ReleaseBands returns the model to exactly the fresh state, including filter indices and
    // Largest.
    model.ReleaseBands();
    expectEmpty();
}

TEST(EqCurveModel, InitBandsRefusesImpossibleCountsAndKeepsTheModel)
{
    EqCurveModel model;
    const std::vector<EqBand> bands(2, Peak(1000.0, 6.0));
    ASSERT_TRUE(model.InitBands(2, bands));
    model.RecalcAll(10.0);
    const double largest = model.Largest();
    // −1, a count larger than the two bands given, and counts near the int32 maximum are all
    // refused, and the model keeps its two bands and its Largest.
    for (const int32_t count :
        {-1, 3, std::numeric_limits<int32_t>::max() - 3, std::numeric_limits<int32_t>::max()})
        EXPECT_FALSE(model.InitBands(count, bands)) << count;
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Largest(), largest);

    model.SetHighPass(EqPassQ0707, 100.0, -12.0, 1.0);
    model.SelectBand(model.HighPass());
    ASSERT_TRUE(model.InitBands(1, bands)); // a new init starts without filters or selection
    EXPECT_EQ(model.Count(), 1);
    EXPECT_EQ(model.HighPass(), -1);
    EXPECT_EQ(model.Selected(), -1);
    // One band slot plus four filter slots.
    EXPECT_EQ(model.Slots().size(), 5u);
}

// ---------------------------------------------------------------------------------------------

TEST(EqFrequencyTable, PointsRunLogarithmicallyFromTheStartFrequencyToJustBelowNyquist)
{
    const struct
    {
        double requested;
        double used;
    } cases[] = {{5.0, 10.0}, {10.0, 10.0}, {14.5, 14.5}, {20.0, 20.0}, {40.0, 20.0},
        {std::numeric_limits<double>::quiet_NaN(), 10.0}};
    for (const auto& c : cases) {
        EqFrequencyTable table;
        EXPECT_EQ(table.StartFrequency(), -1.0);
        EXPECT_EQ(table.Build(c.requested), c.used);
        // A second Build keeps the first start frequency and returns it.
        EXPECT_EQ(table.Build(15.0), c.used); // built once
        const auto w = table.Omega();
        EXPECT_NEAR(table.FrequencyHz(0), c.used, 1e-9);
        // ratio is the step between neighbouring points. The last point times ratio reaching π
        // shows the table stops one step below Nyquist.
        const double ratio = std::pow(kFs / 2.0 / c.used, 1.0 / kEqPoints);
        EXPECT_NEAR(w[kEqPoints - 1] * ratio, kPi, 1e-12);
        EXPECT_NEAR(w[400] / w[399], ratio, 1e-12);
        // The table also holds sin²(w/2) and sin²(w) for each point.
        EXPECT_NEAR(table.HalfAngleSinSquared()[700], std::pow(std::sin(w[700] / 2.0), 2), 1e-15);
        EXPECT_NEAR(table.SinSquared()[700], std::pow(std::sin(w[700]), 2), 1e-15);
    }
}

TEST(EqFrequencyTable, ConcurrentBuildsAgreeOnOneStartFrequency)
{
    EqFrequencyTable table;
    std::vector<double> seen(4, 0.0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&table, &seen, t] { seen[t] = table.Build(11.0 + static_cast<double>(t)); });
    for (std::thread& t : threads)
        t.join();
    for (const double s : seen)
        EXPECT_EQ(s, table.StartFrequency());
    EXPECT_GE(table.StartFrequency(), 11.0);
}

TEST(EqCurveModel, WithoutATableSlotsGetCoefficientsButNoResponse)
{
    EqFrequencyTable table;
    // The model uses a table of its own that has not been built yet.
    EqCurveModel model(table);
    const std::vector<EqBand> bands {Peak(1000.0, 6.0)};
    ASSERT_TRUE(model.InitBands(1, bands));
    EXPECT_TRUE(model.SetBand(0, Peak(2000.0, 6.0)));
    // SetBand still computes coefficients, but with no table points the response, total and
    // Largest stay zero.
    EXPECT_NE(model.Slots()[0].b0, 1.0);
    EXPECT_EQ(model.Response(0)[512], 0.0);
    EXPECT_EQ(model.Total()[512], 0.0);
    EXPECT_EQ(model.Largest(), 0.0);

    // RecalcAll builds the unbuilt table with its start of 16 Hz, so the responses appear: the
    // total peaks near 2000 Hz at about 6 dB.
    model.RecalcAll(16.0);
    EXPECT_EQ(table.StartFrequency(), 16.0);
    const int peak = static_cast<int>(
        std::max_element(model.Total().begin(), model.Total().end()) - model.Total().begin());
    EXPECT_NEAR(table.FrequencyHz(peak), 2000.0, 20.0);
    EXPECT_NEAR(model.Largest(), 6.0, 0.01);
}

} // namespace
