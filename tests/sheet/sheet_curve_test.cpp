#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/qmd_series.h"
#include "sheet/sheet_curve.h"

namespace {

// A beam whose diagrams jump (a point load) and bend (a partial load).
class SheetCurve : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        for (TKa& slot : ka) {
            slot.setflen(span);
            slot.fisfix = GetParam() % 2 == 1;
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

// Whatever the resolution, every sample lies within the kept points of its column, and the
// values the labels name are kept where they occur.
TEST_P(SheetCurve, KeepsEveryColumnsExtentAndTheLabelledExtremes) {
    const int columns = std::vector<int>{1, 7, 565, 1476, 5906, 200000}[GetParam() / 2];
    for (beam::Quantity q :
         {beam::Quantity::shear, beam::Quantity::moment, beam::Quantity::deflection}) {
        const TQmdSeries s = sample_qmd(ka, q, span);
        const std::vector<int> kept = curve_samples(s, columns);
        ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        ASSERT_TRUE(std::adjacent_find(kept.begin(), kept.end()) == kept.end());

        std::vector<double> low(columns, 1e300), high(columns, -1e300);
        for (int i : kept) {
            const int c = column_of(i, s.intervals, columns);
            low[c] = std::min(low[c], s.vals[i]);
            high[c] = std::max(high[c], s.vals[i]);
        }
        for (int i = 0; i <= s.intervals; ++i) {
            const int c = column_of(i, s.intervals, columns);
            ASSERT_LE(low[c], s.vals[i]) << "sample " << i << " column " << c;
            ASSERT_GE(high[c], s.vals[i]) << "sample " << i << " column " << c;
        }
        const auto kept_at = [&](double x) {
            return std::binary_search(kept.begin(), kept.end(), int(std::lround(x * 10)));
        };
        EXPECT_EQ(kept.front(), 0);
        EXPECT_EQ(kept.back(), s.intervals);
        EXPECT_TRUE(kept_at(s.xmax)) << s.xmax;
        EXPECT_TRUE(kept_at(s.xmin)) << s.xmin;
        if (columns < s.intervals / 4) {
            EXPECT_LT(kept.size(), std::size_t(4 * columns + 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PinnedAndFixedAtResolutions, SheetCurve, testing::Range(0, 12));

TEST(SheetCurveColumns, SpreadTheSamplesEvenly) {
    EXPECT_EQ(column_of(0, 30000, 1476), 0);
    EXPECT_EQ(column_of(30000, 30000, 1476), 1475);
    EXPECT_EQ(column_of(15000, 30000, 1476), 738);
    EXPECT_EQ(column_of(5, 20, 100000), 25000);
}

} // namespace
