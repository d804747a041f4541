#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/qmd_series.h"
#include "tests/model/random_loads.h"

namespace {

using beam::Quantity;
using enum beam::LoadType;
constexpr Quantity shear = Quantity::shear, moment = Quantity::moment,
                   deflection = Quantity::deflection;

class Series : public testing::Test {
  protected:
    TKaSlots ka; // all switched off, as the window starts

    void load(int slot, const LoadCase& c) { apply(ka[slot], c); }
    void set_span(double L) {
        for (TKa& s : ka)
            s.setflen(L);
    }
};

TEST_F(Series, SamplesEveryTenthOfAMillimetreUpToTheSpan) {
    load(3, {false, uniform, 3000, 0, 0, 100});
    const TQmdSeries s = sample_qmd(ka, shear, 3000);
    EXPECT_EQ(s.intervals, 30000);
    ASSERT_EQ(s.vals.size(), 30001u);
    EXPECT_EQ(s.first, ka[3].calcq(0.0));
    EXPECT_EQ(s.last, ka[3].calcq(3000.0));
    EXPECT_EQ(s.vals[7], ka[3].calcq(0.7)); // 7 / 10, not 0.1 added seven times
}

TEST_F(Series, NoLoadsGiveZeroWithTheTieRules) {
    set_span(3000);
    for (Quantity qmd : {shear, moment, deflection}) {
        const TQmdSeries s = sample_qmd(ka, qmd, 3000);
        for (double v : s.vals)
            ASSERT_EQ(v, 0.0);
        EXPECT_EQ(s.vmax, 0.0);
        EXPECT_EQ(s.xmax, 0.0); // the first sample
        EXPECT_EQ(s.vmin, 0.0);
        EXPECT_EQ(s.xmin, 3000.0); // the last sample
        EXPECT_EQ(s.absmax, 0.0);
        EXPECT_EQ(s.yscale(105), 1.0);
    }
}

TEST_F(Series, PointLoadShearTakesFirstMaximumAndLastMinimum) {
    load(0, {false, point, 3000, 1000, 0, 1000});
    const TQmdSeries s = sample_qmd(ka, shear, 3000);
    for (int i = 0; i <= 30000; ++i)
        ASSERT_EQ(s.vals[i], i <= 10000 ? 2000.0 / 3 : -1000.0 / 3) << i;
    EXPECT_EQ(s.xmax, 0.0);
    EXPECT_EQ(s.xmin, 3000.0);
    EXPECT_EQ(s.first, 2000.0 / 3);
    EXPECT_EQ(s.last, -1000.0 / 3); // the right support keeps the shear force's sign
    EXPECT_EQ(s.absmax, 2000.0 / 3);

    const TQmdSeries m = sample_qmd(ka, moment, 3000);
    expect_close(m.vmax, 2000000.0 / 3);
    EXPECT_EQ(m.xmax, 1000.0);
    EXPECT_EQ(m.first, 0.0);
    EXPECT_EQ(m.last, 0.0);
}

TEST_F(Series, UniformLoadExtremes) {
    load(0, {false, uniform, 3000, 0, 0, 100});
    const TQmdSeries q = sample_qmd(ka, shear, 3000);
    expect_close(q.first, 150);
    expect_close(q.last, -150);
    expect_close(q.vmax, 150);
    EXPECT_EQ(q.xmax, 0.0);
    expect_close(q.vmin, -150);
    EXPECT_EQ(q.xmin, 3000.0);

    const TQmdSeries m = sample_qmd(ka, moment, 3000);
    expect_close(m.vmax, 112500);
    EXPECT_EQ(m.xmax, 1500.0);
    EXPECT_NEAR(m.first, 0, 1e-9);
    EXPECT_NEAR(m.last, 0, 1e-9);

    load(0, {true, uniform, 3000, 0, 0, 100});
    const TQmdSeries f = sample_qmd(ka, moment, 3000);
    expect_close(f.first, -75000);
    expect_close(f.last, -75000);
    expect_close(f.vmax, 37500);
    EXPECT_EQ(f.xmax, 1500.0);
}

TEST_F(Series, ScalesFitTheSurface) {
    load(0, {false, uniform, 3000, 0, 0, 100});
    const TQmdSeries q = sample_qmd(ka, shear, 3000);
    EXPECT_EQ(q.xscale(569), 565.0 / 30000);
    EXPECT_EQ(q.yscale(105), 50.5 / q.absmax);
}

TEST_F(Series, UnknownCodeGivesZeroSamples) {
    load(0, {false, uniform, 3000, 0, 0, 100});
    for (int code : {-1, 3}) {
        const TQmdSeries s = sample_qmd(ka, static_cast<Quantity>(code), 3000);
        ASSERT_EQ(s.vals.size(), 30001u);
        for (double v : s.vals)
            ASSERT_EQ(v, 0.0);
    }
}

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every sample must be the very double that the per-point sums give, also where a
// load's edge falls between, on or next to a sample, and where rows meet.
TEST_F(Series, EverySampleEqualsThePointSumBitForBit) {
    RandomLoads random(2024);
    for (int round = 0; round < 24; ++round) {
        const bool fixed = round % 2 == 1;
        const int span = round < 4 ? 9999 : random.whole(2, 400);
        for (int k = 0; k < 10; ++k) {
            LoadCase c = random.load(fixed, span);
            if (round % 3 == 0) { // edges on tenths of a millimetre, and just beside them
                c.a = random.whole(0, span * 10) / 10.0;
                c.b = random.whole(0, span * 10) * 0.1 + (random.whole(0, 2) - 1) * 1e-12;
            }
            load(k, c);
            ka[k].fenabled = random.whole(0, 5) != 0;
        }
        for (Quantity qmd : {shear, moment, deflection}) {
            const TQmdSeries s = sample_qmd(ka, qmd, span);
            for (int i = 0; i <= s.intervals; ++i) {
                const double x = i / 10.0;
                const double want = qmd == shear    ? calc_q_x(ka, x)
                                    : qmd == moment ? calc_m_x(ka, x)
                                                    : calc_d_x(ka, x);
                ASSERT_TRUE(same_bits(s.vals[i], want))
                    << "round " << round << " qmd " << int(qmd) << " i " << i << ": " << s.vals[i]
                    << " vs " << want;
            }
        }
    }
}

// Keeps every block of each group's samples, and checks that the blocks come in order.
class KeptGroups : public SlotGroupSamples {
  public:
    SlotGroups of_quantity;
    std::vector<std::vector<double>> kept;

    SlotGroups groups(Quantity) const override { return of_quantity; }
    void take(Quantity, int lo, int hi,
              const std::array<const double*, SlotGroups::most>& blocks) override {
        EXPECT_EQ(lo, next_);
        EXPECT_GT(hi, lo);
        EXPECT_LE(hi - lo, sample_block_size);
        next_ = hi;
        kept.resize(of_quantity.count);
        for (int g = 0; g < of_quantity.count; ++g)
            kept[g].insert(kept[g].end(), blocks[g], blocks[g] + (hi - lo));
    }

  private:
    int next_ = 0;
};

// Sampled with groups, the beam's series stays the very one sampled without, and each group's
// samples are those of its slots alone, bit for bit.
TEST_F(Series, GroupsSampleTheirSlotsAloneAndLeaveTheSeries) {
    RandomLoads random(7);
    for (int round = 0; round < 12; ++round) {
        const bool fixed = round % 2 == 1;
        const int span = round < 2 ? 9999 : random.whole(2, 3000);
        std::array<LoadCase, 10> loads{};
        SlotGroups groups;
        groups.count = random.whole(1, SlotGroups::most);
        for (int k = 0; k < 10; ++k) {
            loads[k] = random.load(fixed, span);
            load(k, loads[k]);
            ka[k].fenabled = random.whole(0, 5) != 0;
            groups.of_slot[k] = random.whole(-1, groups.count - 1);
        }
        for (Quantity qmd : {shear, moment, deflection}) {
            const TQmdSeries alone = sample_qmd(ka, qmd, span);
            KeptGroups kept;
            kept.of_quantity = groups;
            TQmdSeries s;
            sample_qmd(ka, qmd, span, s, kept);
            ASSERT_EQ(s.vals.size(), alone.vals.size());
            for (std::size_t i = 0; i < s.vals.size(); ++i)
                ASSERT_TRUE(same_bits(s.vals[i], alone.vals[i])) << "round " << round << " i " << i;
            EXPECT_TRUE(same_bits(s.vmax, alone.vmax) && s.xmax == alone.xmax);
            EXPECT_TRUE(same_bits(s.vmin, alone.vmin) && s.xmin == alone.xmin);
            for (int g = 0; g < groups.count; ++g) {
                TKaSlots own;
                for (int k = 0; k < 10; ++k)
                    if (groups.of_slot[k] == g) {
                        apply(own[k], loads[k]);
                        own[k].fenabled = ka[k].fenabled;
                    }
                const TQmdSeries group = sample_qmd(own, qmd, span);
                ASSERT_EQ(kept.kept[g].size(), group.vals.size());
                for (std::size_t i = 0; i < group.vals.size(); ++i)
                    ASSERT_TRUE(same_bits(kept.kept[g][i], group.vals[i]))
                        << "round " << round << " group " << g << " i " << i;
            }
        }
    }
}

TEST_F(Series, TenLoadsAddUpToTheirSingleRuns) {
    RandomLoads random(99);
    for (bool fixed : {false, true}) {
        const int span = 2500;
        for (int k = 0; k < 10; ++k)
            load(k, random.load(fixed, span));
        for (Quantity qmd : {shear, moment, deflection}) {
            const TQmdSeries all = sample_qmd(ka, qmd, span);
            std::vector<double> sum(all.vals.size(), 0.0);
            for (int k = 0; k < 10; ++k) {
                TKaSlots single;
                apply(single[k], {fixed, beam::load_type_of(ka[k].fkatype), ka[k].len(),
                                  ka[k].left(), ka[k].width(), ka[k].weight(), ka[k].fe, ka[k].fi});
                const TQmdSeries one = sample_qmd(single, qmd, span);
                for (std::size_t i = 0; i < sum.size(); ++i)
                    sum[i] += one.vals[i];
            }
            for (std::size_t i = 0; i < sum.size(); ++i)
                ASSERT_NEAR(all.vals[i], sum[i], 1e-9 * all.absmax)
                    << "qmd " << int(qmd) << " i " << i;
        }
    }
}

} // namespace
