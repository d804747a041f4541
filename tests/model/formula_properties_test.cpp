#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/model/random_loads.h"

namespace {

// Beam theory that every slot must obey, checked on many random loads: the moment is
// continuous and its slope is the shear force; the deflection is continuous with a
// continuous slope, vanishes at the supports (with zero slope at fixed ends) and its
// curvature is -M / EI. Finite differences stay clear of the load's edges.
class BeamTheory : public testing::TestWithParam<bool> {
  protected:
    void check(const LoadCase& c) {
        TKa s;
        apply(s, c);
        const double L = s.len(), EI = s.fe * s.fi;
        std::vector<double> edges;
        if (c.type == beam::LoadType::point)
            edges = {s.left()};
        else if (c.type == beam::LoadType::partial)
            edges = {s.left(), s.left() + s.width()};

        double maxQ = 0, maxM = 0, maxY = 0;
        for (int k = 0; k <= 400; ++k) {
            const double x = L * k / 400;
            maxQ = std::max(maxQ, std::fabs(s.calcq(x)));
            maxM = std::max(maxM, std::fabs(s.calcm(x)));
            maxY = std::max(maxY, std::fabs(s.calcd(x)));
        }
        for (double t : edges)
            maxM = std::max(maxM, std::fabs(s.calcm(t)));
        const double maxCurv = maxM / EI; // |y''|
        const double w = c.type == beam::LoadType::point ? 0.0 : s.weight() / 1000;
        SCOPED_TRACE(testing::Message() << "fixed=" << c.fixed << " type=" << beam::code_of(c.type)
                                        << " L=" << L << " a=" << s.left() << " b=" << s.width()
                                        << " w=" << s.weight() << " E=" << c.E << " I=" << c.I);

        // Supports.
        EXPECT_LE(std::fabs(s.calcd(0)), 1e-12 * maxY);
        EXPECT_LE(std::fabs(s.calcd(L)), 1e-12 * maxY);
        const double h = L * 1e-3;
        const double noise = 1e-9 * maxY / h; // rounding of a difference of deflections
        if (c.fixed) {
            EXPECT_LE(std::fabs((s.calcd(h) - s.calcd(0)) / h), 0.51 * h * maxCurv + noise);
            EXPECT_LE(std::fabs((s.calcd(L) - s.calcd(L - h)) / h), 0.51 * h * maxCurv + noise);
        } else {
            EXPECT_LE(std::fabs(s.calcm(0)), 1e-12 * maxM);
            EXPECT_LE(std::fabs(s.calcm(L)), 1e-12 * maxM);
        }

        // Across the edges of the load: M and y continuous, y' continuous.
        for (double t : edges) {
            if (t - h < 0 || t + h > L)
                continue;
            const double d = L * 1e-9;
            EXPECT_NEAR(s.calcm(t - d), s.calcm(t + d), 2.1 * d * maxQ + 1e-9 * maxM) << "at " << t;
            EXPECT_NEAR(s.calcd(t - d), s.calcd(t + d), 1e-7 * maxY) << "at " << t;
            const double left = (s.calcd(t) - s.calcd(t - h)) / h;
            const double right = (s.calcd(t + h) - s.calcd(t)) / h;
            EXPECT_NEAR(left, right, 1.01 * h * maxCurv + 2 * noise) << "at " << t;
        }

        // Inside each segment: dM/dx = Q and EI y'' = -M.
        for (int k = 1; k < 40; ++k) {
            const double x = L * k / 40;
            if (std::any_of(edges.begin(), edges.end(),
                            [&](double t) { return std::fabs(x - t) <= 1.01 * h; }))
                continue;
            const double slope = (s.calcm(x + h) - s.calcm(x - h)) / (2 * h);
            EXPECT_NEAR(slope, s.calcq(x), 1e-6 * maxQ + 1e-9 * maxM / h) << "x=" << x;
            const double curvature = (s.calcd(x + h) - 2 * s.calcd(x) + s.calcd(x - h)) / (h * h);
            EXPECT_NEAR(curvature * EI, -s.calcm(x),
                        1e-6 * maxM + h * h * w / 12 + 1e-11 * maxY * EI / (h * h))
                << "x=" << x;
        }
    }
};

TEST_P(BeamTheory, HoldsForRandomLoads) {
    RandomLoads random(GetParam() ? 7u : 11u);
    for (int n = 0; n < 400; ++n) {
        const double L = random.span();
        check(random.load(GetParam(), L));
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Supports, BeamTheory, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "fixed" : "pinned"; });

TEST(BeamTheory, DeflectionIsSymmetricForSymmetricLoads) {
    for (bool fixed : {false, true}) {
        TKa s;
        apply(s, {fixed, beam::LoadType::partial, 3000, 1000, 1000, 1000});
        for (double x : {100.0, 700.0, 1200.0})
            expect_close(s.calcd(x), s.calcd(3000 - x));
    }
}

} // namespace
