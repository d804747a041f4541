#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "model/qmd_series.h"
#include "sheet/sheet_curve.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// How far sample i lies from the polyline through the kept samples, measured vertically.
double distance_from_polyline(const TQmdSeries& s, const std::vector<int>& kept, int i) {
    const auto after = std::lower_bound(kept.begin(), kept.end(), i);
    if (*after == i)
        return 0;
    const int a = *(after - 1), b = *after;
    const double chord = s.vals[a] + (s.vals[b] - s.vals[a]) * (i - a) / (b - a);
    return std::abs(chord - s.vals[i]);
}

// Checks what every curve needs: indices rising from the first sample to the last, the
// labelled extremes among them, and every sample within the tolerance.
void expect_curve_holds(const TQmdSeries& s, const std::vector<int>& kept, double tolerance) {
    ASSERT_FALSE(kept.empty());
    ASSERT_TRUE(std::adjacent_find(kept.begin(), kept.end(), std::greater_equal<int>()) ==
                kept.end());
    ASSERT_EQ(kept.front(), 0);
    ASSERT_EQ(kept.back(), s.intervals);
    for (double x : {s.xmax, s.xmin})
        EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), int(std::lround(x * 10)))) << x;
    const double slack = 1e-9 * s.absmax;
    for (int i = 0; i <= s.intervals; ++i)
        ASSERT_LE(distance_from_polyline(s, kept, i), tolerance + slack) << "sample " << i;
}

// A beam whose diagrams jump (a point load) and bend (a partial load), pinned or fixed.
class SheetCurve : public testing::TestWithParam<std::tuple<bool, double>> {
  protected:
    void SetUp() override {
        for (TKa& slot : ka) {
            slot.setflen(span);
            slot.fisfix = std::get<0>(GetParam());
            slot.fi = 43740000;
            slot.fe = 900;
        }
        ka[0].fenabled = ka[1].fenabled = true;
        ka[0].fkatype = 1;
        ka[0].setfleft(2222);
        ka[0].setfweight(1500);
        ka[1].fkatype = 2;
        ka[1].setfleft(4100);
        ka[1].setfwidth(3000);
        ka[1].setfweight(800);
    }

    static constexpr int span = 9999;
    TKaSlots ka;
};

// The tolerance is in dots of a strip 165 dots from axis to largest value, as the sheet's
// strip is at 300 dpi, where the sheet allows 0.02.
TEST_P(SheetCurve, PassesWithinTheToleranceOfEverySampleThroughTheLabelledExtremes) {
    const double dots = std::get<1>(GetParam());
    for (beam::Quantity q :
         {beam::Quantity::shear, beam::Quantity::moment, beam::Quantity::deflection}) {
        const TQmdSeries s = sample_qmd(ka, q, span);
        const double tolerance = dots * s.absmax / 165;
        const std::vector<int> kept = curve_samples(s, tolerance);
        expect_curve_holds(s, kept, tolerance);
        // Lines need their ends, the jump its two sides, the bending curves some dozens of
        // chords: far fewer than the 1,476 columns of a 300 dpi strip.
        if (dots >= 0.02) {
            EXPECT_LT(kept.size(), 200u) << "quantity " << int(q);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PinnedAndFixedAtTolerances, SheetCurve,
                         testing::Combine(testing::Bool(),
                                          testing::Values(0.0, 0.001, 0.02, 0.5, 50.0)));

TEST(SheetCurveShapes, KeepOnlyTheCornersTheJumpsAndTheExtremes) {
    // A line rising from 0 to 10, falling back to 4 in one interval, then level.
    TQmdSeries ramp_and_jump;
    ramp_and_jump.intervals = 40;
    for (int i = 0; i <= 40; ++i)
        ramp_and_jump.vals.push_back(i <= 10 ? i : 4.0);
    ramp_and_jump.xmax = 1.0;
    ramp_and_jump.xmin = 0.0;
    // Level but for one sample 0.3 high, the labels' extremes put at the ends.
    TQmdSeries bump;
    bump.intervals = 10;
    bump.vals.assign(11, 0.0);
    bump.vals[5] = 0.3;
    bump.xmax = 1.0;
    bump.xmin = 0.0;
    TQmdSeries level = bump;
    level.vals[5] = 0;
    // A parabola bends at every sample.
    TQmdSeries parabola;
    parabola.intervals = 20;
    for (int i = 0; i <= 20; ++i)
        parabola.vals.push_back(i * (20 - i));
    parabola.xmax = 1.0;
    parabola.xmin = 2.0;

    std::vector<int> every_sample(21);
    std::iota(every_sample.begin(), every_sample.end(), 0);
    const struct {
        const char* name;
        const TQmdSeries& series;
        double tolerance;
        std::vector<int> kept;
    } cases[] = {
        {"ramp and jump", ramp_and_jump, 0.0, {0, 10, 11, 40}},
        {"ramp and jump, any tolerance", ramp_and_jump, infinity, {0, 10, 40}},
        {"bump beyond the tolerance", bump, 0.0, {0, 4, 5, 6, 10}},
        {"bump within the tolerance", bump, 0.5, {0, 10}},
        {"level", level, 0.0, {0, 10}},
        {"parabola, exactly", parabola, 0.0, every_sample},
        {"parabola, roughly", parabola, infinity, {0, 10, 20}},
    };
    for (const auto& c : cases) {
        const std::vector<int> kept = curve_samples(c.series, c.tolerance);
        EXPECT_EQ(kept, c.kept) << c.name;
        expect_curve_holds(c.series, kept, c.tolerance);
    }
}

// Values no beam gives still end the walk, every index once.
TEST(SheetCurveShapes, OddValuesStillGiveOneRisingIndexASample) {
    TQmdSeries s;
    s.intervals = 6;
    s.vals = {0, std::nan(""), 1, infinity, -infinity, 2, 0};
    for (double tolerance : {0.0, 1.0, infinity}) {
        const std::vector<int> kept = curve_samples(s, tolerance);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front(), 0);
        EXPECT_EQ(kept.back(), 6);
        EXPECT_TRUE(std::adjacent_find(kept.begin(), kept.end(), std::greater_equal<int>()) ==
                    kept.end());
    }
    EXPECT_TRUE(curve_samples(TQmdSeries{}, 1.0).empty());
}

} // namespace
