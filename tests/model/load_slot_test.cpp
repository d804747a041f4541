#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/model/load_case.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(LoadSlot, StartsWithItsOwnDefaults) {
    const TKa s;
    EXPECT_EQ(s.left(), 100.0);
    EXPECT_EQ(s.width(), 100.0);
    EXPECT_EQ(s.weight(), 100.0);
    EXPECT_EQ(s.len(), 3000.0);
    EXPECT_EQ(s.fe, 90000.0);
    EXPECT_EQ(s.fi, 300000.0);
    EXPECT_FALSE(s.fenabled);
    EXPECT_EQ(s.fkatype, 0);
    EXPECT_EQ(s.index, 0);
    EXPECT_TRUE(s.fisfix);
}

// Each setter compares with the fields already there: start, call, expected a, b, L.
struct ClampCase {
    const char* name;
    double L, a, b; // state before the call, set without clamping effects
    char setter;    // 'L', 'a', 'b'
    double value;
    double wantL, wantA, wantB;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class Clamping : public testing::TestWithParam<ClampCase> {};

TEST_P(Clamping, KeepsTheSpanAndLoadInside) {
    const ClampCase& c = GetParam();
    TKa s;
    s.setflen(c.L);
    s.setfleft(c.a);
    s.setfwidth(c.b);
    switch (c.setter) {
    case 'L':
        s.setflen(c.value);
        break;
    case 'a':
        s.setfleft(c.value);
        break;
    case 'b':
        s.setfwidth(c.value);
        break;
    }
    EXPECT_EQ(s.len(), c.wantL);
    EXPECT_EQ(s.left(), c.wantA);
    EXPECT_EQ(s.width(), c.wantB);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, Clamping,
    testing::Values(ClampCase{"span_below_two", 3000, 100, 100, 'L', 1, 2, 2, 0},
                    ClampCase{"span_nan", 3000, 100, 100, 'L', nan, 2, 2, 0},
                    ClampCase{"span_two_accepted", 3000, 0, 1, 'L', 2, 2, 0, 1},
                    ClampCase{"span_shorter_than_start", 3000, 2000, 500, 'L', 1000, 1000, 1000, 0},
                    ClampCase{"span_cuts_width", 3000, 2000, 500, 'L', 2400, 2400, 2000, 400},
                    ClampCase{"span_exactly_to_end", 3000, 2000, 500, 'L', 2500, 2500, 2000, 500},
                    ClampCase{"left_cuts_width", 3000, 100, 100, 'a', 2950, 3000, 2950, 50},
                    ClampCase{"left_beyond_span", 3000, 100, 100, 'a', 3500, 3000, 3000, 0},
                    ClampCase{"left_negative_keeps_width", 3000, 100, 100, 'a', -5, 3000, 0, 100},
                    ClampCase{"left_nan", 3000, 100, 100, 'a', nan, 3000, 0, 100},
                    ClampCase{"left_load_ends_at_support", 3000, 100, 100, 'a', 2900, 3000, 2900,
                              100},
                    ClampCase{"left_at_support", 3000, 100, 100, 'a', 3000, 3000, 3000, 0},
                    ClampCase{"width_too_long", 3000, 100, 100, 'b', 5000, 3000, 100, 2900},
                    ClampCase{"width_exactly_to_end", 3000, 100, 100, 'b', 2900, 3000, 100, 2900},
                    ClampCase{"width_negative", 3000, 100, 100, 'b', -1, 3000, 100, 0},
                    ClampCase{"width_nan", 3000, 100, 100, 'b', nan, 3000, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// l - a rounds up here by half a unit, and a + (l - a) then rounds above l: each of the
// three setters that cut the width to the end of the span must still keep a + b <= L.
TEST(LoadSlot, WidthCutToTheEndStaysInsideWhenTheDifferenceRounds) {
    const double L = 2 + 3 * std::ldexp(1.0, -51), a = 3 * std::ldexp(1.0, -52);
    TKa by_width, by_left, by_span;
    by_width.setflen(L);
    by_width.setfleft(a);
    by_width.setfwidth(5);
    by_left.setflen(L);
    by_left.setfleft(0);
    by_left.setfwidth(L);
    by_left.setfleft(a);
    by_span.setfleft(a);
    by_span.setfwidth(2999);
    by_span.setflen(L);
    for (const TKa* s : {&by_width, &by_left, &by_span}) {
        EXPECT_EQ(s->len(), L);
        EXPECT_EQ(s->left(), a);
        EXPECT_LE(s->left() + s->width(), s->len());
        EXPECT_GE(s->width(), L - a - std::ldexp(1.0, -51)); // one unit short at most
    }
}

TEST(LoadSlot, WeightIsClampedToItsRange) {
    const struct {
        double in, want;
    } cases[] = {{120000, 99999}, {-3, 0}, {99999, 99999}, {0, 0}, {500, 500}, {nan, 0}};
    for (const auto& c : cases) {
        TKa s;
        s.setfweight(c.in);
        EXPECT_EQ(s.weight(), c.want) << "weight " << c.in;
    }
}

TEST(LoadSlot, OrderOfTheSettersChangesTheResult) {
    // A slot whose load started at 2000 receives a = 500, b = 2000. Left before width
    // keeps the whole width; width first is cut against the old start.
    TKa left_first, width_first;
    for (TKa* s : {&left_first, &width_first}) {
        s->setflen(3000);
        s->setfleft(2000);
    }
    left_first.setfleft(500);
    left_first.setfwidth(2000);
    width_first.setfwidth(2000);
    width_first.setfleft(500);
    EXPECT_EQ(left_first.width(), 2000);
    EXPECT_EQ(width_first.width(), 1000);
}

TEST(LoadSlot, SwitchedOffOrUnloadedSlotAnswersZero) {
    for (bool fixed : {false, true})
        for (beam::LoadType type : beam::load_types) {
            TKa off, unloaded;
            apply(off, {fixed, type, 3000, 1000, 1000, 500});
            off.fenabled = false;
            apply(unloaded, {fixed, type, 3000, 1000, 1000, 0});
            for (double x : {0.0, 1000.0, 1500.0, 3000.0}) {
                EXPECT_EQ(off.calcq(x), 0.0);
                EXPECT_EQ(off.calcm(x), 0.0);
                EXPECT_EQ(off.calcd(x), 0.0);
                EXPECT_EQ(unloaded.calcq(x), 0.0);
                EXPECT_EQ(unloaded.calcm(x), 0.0);
                EXPECT_EQ(unloaded.calcd(x), 0.0);
            }
        }
}

TEST(LoadSlot, DistributedWeightIsPerMetreAndPointWeightIsAForce) {
    // 500 means 0.5 kgf/mm spread over the span, but 500 kgf at a point.
    TKa spread, single;
    apply(spread, {false, beam::LoadType::uniform, 3000, 0, 0, 500});
    apply(single, {false, beam::LoadType::point, 3000, 1500, 0, 500});
    expect_close(spread.calcq(0), 0.5 * 3000 / 2);
    expect_close(single.calcq(0), 500.0 / 2);
}

TEST(LoadSlot, UnknownTypeCodeAnswersZero) {
    TKa s;
    apply(s, {false, beam::load_type_of(3), 3000, 1000, 1000, 500});
    EXPECT_EQ(s.calcq(100), 0.0);
    EXPECT_EQ(s.calcm(100), 0.0);
    EXPECT_EQ(s.calcd(100), 0.0);
}

} // namespace
