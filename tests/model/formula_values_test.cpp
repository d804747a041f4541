#include <gtest/gtest.h>

#include "model/quantity.h"
#include "tests/model/load_case.h"

namespace {

using beam::Quantity;
using enum beam::LoadType;
// The model's quantities, short enough for the table below.
constexpr Quantity Q = Quantity::shear, M = Quantity::moment, D = Quantity::deflection;

// Hand-derived values on a 3000 mm beam (E = 900 kgf/mm2, I = 43740000 mm4).
struct ValueCase {
    const char* name;
    LoadCase load;
    Quantity quantity;
    double x;
    double want;
    double scale; // the diagram's size, for values that must come out as zero
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class FormulaValue : public testing::TestWithParam<ValueCase> {};

TEST_P(FormulaValue, MatchesTheClosedForm) {
    const ValueCase& c = GetParam();
    TKa s;
    apply(s, c.load);
    const double got = c.quantity == Q   ? s.calcq(c.x)
                       : c.quantity == M ? s.calcm(c.x)
                                         : s.calcd(c.x);
    expect_close(got, c.want, c.scale);
}

std::string case_name(const testing::TestParamInfo<ValueCase>& info) {
    return info.param.name;
}

constexpr bool pinned = false, fixed = true;
const LoadCase uniform100_pinned{pinned, uniform, 3000, 0, 0, 100};
const LoadCase uniform100_fixed{fixed, uniform, 3000, 0, 0, 100};
const LoadCase point1000_at1000_pinned{pinned, point, 3000, 1000, 0, 1000};
const LoadCase point1000_at1000_fixed{fixed, point, 3000, 1000, 0, 1000};
const LoadCase partial_middle_pinned{pinned, partial, 3000, 1000, 1000, 1000};
const LoadCase partial_middle_fixed{fixed, partial, 3000, 1000, 1000, 1000};
const LoadCase partial_left_pinned{pinned, partial, 3000, 0, 1000, 1000};
const LoadCase partial_left_fixed{fixed, partial, 3000, 0, 1000, 1000};

INSTANTIATE_TEST_SUITE_P(
    Shear, FormulaValue,
    testing::Values(
        ValueCase{"uniform_pinned_left", uniform100_pinned, Q, 0, 150, 150},
        ValueCase{"uniform_pinned_middle", uniform100_pinned, Q, 1500, 0, 150},
        ValueCase{"uniform_pinned_right", uniform100_pinned, Q, 3000, -150, 150},
        ValueCase{"uniform_fixed_left", uniform100_fixed, Q, 0, 150, 150},
        ValueCase{"uniform_fixed_right", uniform100_fixed, Q, 3000, -150, 150},
        ValueCase{"point_pinned_left", point1000_at1000_pinned, Q, 0, 2000.0 / 3, 0},
        ValueCase{"point_pinned_at_load", point1000_at1000_pinned, Q, 1000, 2000.0 / 3, 0},
        ValueCase{"point_pinned_past_load", point1000_at1000_pinned, Q, 1000.1, -1000.0 / 3, 0},
        ValueCase{"point_pinned_right", point1000_at1000_pinned, Q, 3000, -1000.0 / 3, 0},
        ValueCase{"point_fixed_at_load", point1000_at1000_fixed, Q, 1000, 20000.0 / 27, 0},
        ValueCase{"point_fixed_past_load", point1000_at1000_fixed, Q, 1000.1, -7000.0 / 27, 0},
        ValueCase{"partial_pinned_left", partial_middle_pinned, Q, 0, 500, 500},
        ValueCase{"partial_pinned_middle", partial_middle_pinned, Q, 1500, 0, 500},
        ValueCase{"partial_pinned_load_end", partial_middle_pinned, Q, 2000, -500, 500},
        ValueCase{"partial_pinned_right", partial_middle_pinned, Q, 3000, -500, 500},
        ValueCase{"partial_fixed_left", partial_middle_fixed, Q, 0, 500, 500},
        ValueCase{"partial_fixed_middle", partial_middle_fixed, Q, 1500, 0, 500},
        ValueCase{"partial_fixed_right", partial_middle_fixed, Q, 3000, -500, 500},
        ValueCase{"partial_at_left_fixed", partial_left_fixed, Q, 0, 24500.0 / 27, 0},
        ValueCase{"point_on_left_support", {pinned, point, 3000, 0, 0, 1000}, Q, 0, 1000, 0},
        ValueCase{
            "point_on_left_support_beyond", {pinned, point, 3000, 0, 0, 1000}, Q, 0.1, 0, 1000},
        ValueCase{"point_on_right_support", {pinned, point, 3000, 3000, 0, 1000}, Q, 3000, 0, 1000},
        ValueCase{
            "point_on_right_support_left", {fixed, point, 3000, 3000, 0, 1000}, Q, 0, 0, 1000}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Moment, FormulaValue,
    testing::Values(
        ValueCase{"uniform_pinned_left", uniform100_pinned, M, 0, 0, 112500},
        ValueCase{"uniform_pinned_middle", uniform100_pinned, M, 1500, 112500, 0},
        ValueCase{"uniform_pinned_right", uniform100_pinned, M, 3000, 0, 112500},
        ValueCase{"uniform_fixed_left", uniform100_fixed, M, 0, -75000, 0},
        ValueCase{"uniform_fixed_middle", uniform100_fixed, M, 1500, 37500, 0},
        ValueCase{"uniform_fixed_right", uniform100_fixed, M, 3000, -75000, 0},
        ValueCase{"point_pinned_at_load", point1000_at1000_pinned, M, 1000, 2000000.0 / 3, 0},
        ValueCase{"point_pinned_left", point1000_at1000_pinned, M, 0, 0, 1e6},
        ValueCase{"point_pinned_right", point1000_at1000_pinned, M, 3000, 0, 1e6},
        ValueCase{"point_fixed_left", point1000_at1000_fixed, M, 0, -4000000.0 / 9, 0},
        ValueCase{"point_fixed_at_load", point1000_at1000_fixed, M, 1000, 8000000.0 / 27, 0},
        ValueCase{"point_fixed_right", point1000_at1000_fixed, M, 3000, -2000000.0 / 9, 0},
        ValueCase{"partial_pinned_middle", partial_middle_pinned, M, 1500, 625000, 0},
        ValueCase{"partial_fixed_left", partial_middle_fixed, M, 0, -3250000.0 / 9, 0},
        ValueCase{"partial_fixed_middle", partial_middle_fixed, M, 1500, 2375000.0 / 9, 0},
        ValueCase{"partial_fixed_right", partial_middle_fixed, M, 3000, -3250000.0 / 9, 0},
        ValueCase{"partial_at_left_fixed_left", partial_left_fixed, M, 0, -2750000.0 / 9, 0},
        ValueCase{"partial_at_left_fixed_right", partial_left_fixed, M, 3000, -250000.0 / 3, 0},
        ValueCase{
            "point_on_right_support_pinned", {pinned, point, 3000, 3000, 0, 1000}, M, 1500, 0, 1e6},
        ValueCase{
            "point_on_right_support_fixed", {fixed, point, 3000, 3000, 0, 1000}, M, 1500, 0, 1e6}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    Deflection, FormulaValue,
    testing::Values(
        ValueCase{"uniform_pinned_left", uniform100_pinned, D, 0, 0, 3},
        ValueCase{"uniform_pinned_right", uniform100_pinned, D, 3000, 0, 3},
        ValueCase{"uniform_pinned_quarter", uniform100_pinned, D, 750, 59375.0 / 31104, 0},
        ValueCase{"uniform_pinned_middle", uniform100_pinned, D, 1500, 15625.0 / 5832, 0},
        ValueCase{"uniform_fixed_quarter", uniform100_fixed, D, 750, 3125.0 / 10368, 0},
        ValueCase{"uniform_fixed_middle", uniform100_fixed, D, 1500, 3125.0 / 5832, 0},
        ValueCase{"point_middle_pinned",
                  {pinned, point, 3000, 1500, 0, 1000},
                  D,
                  1500,
                  31250.0 / 2187,
                  0},
        ValueCase{
            "point_middle_fixed", {fixed, point, 3000, 1500, 0, 1000}, D, 1500, 15625.0 / 4374, 0},
        ValueCase{"point_pinned_at_load", point1000_at1000_pinned, D, 1000, 2000000.0 / 177147, 0},
        ValueCase{"point_fixed_at_load", point1000_at1000_fixed, D, 1000, 4000000.0 / 1594323, 0},
        ValueCase{"partial_pinned_start", partial_middle_pinned, D, 1000, 687500.0 / 59049, 0},
        ValueCase{"partial_pinned_middle", partial_middle_pinned, D, 1500, 3203125.0 / 236196, 0},
        ValueCase{"partial_fixed_start", partial_middle_fixed, D, 1000, 437500.0 / 177147, 0},
        ValueCase{"partial_fixed_middle", partial_middle_fixed, D, 1500, 765625.0 / 236196, 0},
        ValueCase{"partial_at_left_pinned", partial_left_pinned, D, 1000, 125000.0 / 19683, 0},
        ValueCase{"partial_at_left_fixed", partial_left_fixed, D, 1000, 1750000.0 / 1594323, 0},
        ValueCase{"partial_whole_span_pinned",
                  {pinned, partial, 3000, 0, 3000, 1000},
                  D,
                  1500,
                  78125.0 / 2916,
                  0},
        ValueCase{"partial_width_zero", {pinned, partial, 3000, 1000, 0, 1000}, D, 1500, 0, 10},
        ValueCase{"point_on_left_support", {fixed, point, 3000, 0, 0, 1000}, D, 1500, 0, 10},
        ValueCase{"point_on_right_support", {pinned, point, 3000, 3000, 0, 1000}, D, 1500, 0, 10}),
    case_name);

TEST(Formula, PartialLoadOverTheWholeSpanIsTheUniformLoad) {
    for (bool support : {pinned, fixed}) {
        TKa whole, partial_load;
        apply(whole, {support, uniform, 3000, 0, 0, 1000});
        apply(partial_load, {support, partial, 3000, 0, 3000, 1000});
        for (double x = 0; x <= 3000; x += 250) {
            expect_close(partial_load.calcq(x), whole.calcq(x), 1500);
            expect_close(partial_load.calcm(x), whole.calcm(x), 1.2e6);
            expect_close(partial_load.calcd(x), whole.calcd(x), 30);
        }
    }
}

TEST(Formula, PartialLoadOfWidthZeroGivesNothing) {
    for (bool support : {pinned, fixed}) {
        TKa s;
        apply(s, {support, partial, 3000, 1200, 0, 1000});
        for (double x : {0.0, 1200.0, 2000.0, 3000.0}) {
            EXPECT_EQ(s.calcq(x), 0.0);
            EXPECT_EQ(s.calcm(x), 0.0);
            EXPECT_NEAR(s.calcd(x), 0.0, 1e-15);
        }
    }
}

} // namespace
