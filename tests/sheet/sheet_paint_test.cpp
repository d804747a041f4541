#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sheet/calculation_sheet.h"
#include "tests/sheet/page_recorder.h"

namespace {

// A polyline as painted: its points in the painter's coordinates, and the device dots to a
// unit of them.
struct Polyline {
    QPolygonF points;
    double dots_per_unit;
};

// A device that keeps the polylines painted on it and lets everything else go; lines (the
// axis, the rules) too.
class PolylineRecorder : public PageRecorder {
  public:
    using PageRecorder::PageRecorder;
    const std::vector<Polyline>& polylines() const { return polylines_; }

  protected:
    void polyline_painted(const QPolygonF& points, const QTransform& t) override {
        polylines_.push_back({points, t.m22()});
    }

  private:
    std::vector<Polyline> polylines_;
};

beam::BeamTexts heavy_beam(bool fixed) {
    beam::BeamTexts in;
    in.span = "9999";
    in.fixed = fixed;
    in.i = "43740000";
    in.e = "90000";
    using beam::LoadType;
    const beam::LoadTexts loads[] = {{true, LoadType::uniform, "0", "0", "120"},
                                     {true, LoadType::point, "1234", "0", "800"},
                                     {true, LoadType::partial, "500", "3000", "450"},
                                     {true, LoadType::point, "5000", "0", "2500"},
                                     {true, LoadType::partial, "7000", "2500", "999"}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, LoadType::uniform, "0", "0", "0"};
    std::copy(std::begin(loads), std::end(loads), in.loads.begin());
    return in;
}

// The sheet's curves as painted: a polyline a diagram, from the axis's left end through
// samples of the diagram back to the axis.
class SheetPaint : public testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(SheetPaint, CurvesPassThroughTheLabelledExtremesAndCloseToEverySample) {
    const auto [fixed, dpi] = GetParam();
    const beam::BeamTexts in = heavy_beam(fixed);
    beam::BeamCalculation calc;
    beam::calculate_beam(in, calc, ".");
    ASSERT_TRUE(calc.computed());
    const CalculationSheet sheet(in, QDateTime(), ".");
    PolylineRecorder device(dpi);
    QPainter painter(&device);
    sheet.paint(painter, dpi);
    painter.end();

    ASSERT_EQ(device.polylines().size(), calc.series.size());
    std::size_t segments = 0;
    for (std::size_t q = 0; q < calc.series.size(); ++q) {
        const TQmdSeries& s = calc.series[q];
        const QPolygonF& curve = device.polylines()[q].points;
        const double dots_per_unit = device.polylines()[q].dots_per_unit;
        segments += curve.size() - 1;
        ASSERT_GE(curve.size(), 4);
        const QPointF axis_left = curve.front(), axis_right = curve.back();
        ASSERT_EQ(axis_left.y(), axis_right.y());
        const double xstep = (axis_right.x() - axis_left.x()) / s.intervals;
        // Each vertex between the axis's ends is a sample: its index and its height.
        std::vector<int> kept;
        for (qsizetype v = 1; v + 1 < curve.size(); ++v)
            kept.push_back(static_cast<int>(std::lround((curve[v].x() - axis_left.x()) / xstep)));
        ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        const auto widest = std::max_element(kept.begin(), kept.end(), [&](int a, int b) {
            return std::abs(s.vals[a]) < std::abs(s.vals[b]);
        });
        const double yscale =
            (curve[widest - kept.begin() + 1].y() - axis_left.y()) / s.vals[*widest];
        const auto height = [&](int i) { return axis_left.y() + s.vals[i] * yscale; };
        for (std::size_t v = 0; v < kept.size(); ++v)
            ASSERT_NEAR(curve[v + 1].y(), height(kept[v]), 1e-9) << "vertex " << v;

        // R1, R2, M1 and M2 stand at the ends, the maxima and minima where the labels say.
        EXPECT_EQ(kept.front(), 0);
        EXPECT_EQ(kept.back(), s.intervals);
        for (double x : {s.xmax, s.xmin})
            EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), int(std::lround(x * 10))))
                << "diagram " << q << " x " << x;

        // No sample is more than a fiftieth of a dot off the curve.
        const double tolerance = 0.0201 / dots_per_unit;
        for (int i = 0; i <= s.intervals; ++i) {
            const auto after = std::lower_bound(kept.begin(), kept.end(), i);
            const int a = *after == i ? i : *(after - 1), b = *after;
            const double chord =
                a == b ? height(a) : height(a) + (height(b) - height(a)) * (i - a) / (b - a);
            ASSERT_LE(std::abs(chord - height(i)), tolerance) << "diagram " << q << " sample " << i;
        }
    }
    // Some 8,900 segments at 300 dpi when each column's first and last were drawn.
    EXPECT_LT(segments, 600u) << dpi;
}

INSTANTIATE_TEST_SUITE_P(PinnedAndFixedOnScreenPaperAndPrinter, SheetPaint,
                         testing::Combine(testing::Bool(), testing::Values(96, 300, 1200)));

} // namespace
