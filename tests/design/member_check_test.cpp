/*
 * Compares the bending, shear and deflection checks of a beam with figures worked by hand, and
 * tests the reading of the texts they start from. Small builders make the beam and section texts;
 * calculate_beam works the beam, check_section and check_limits turn texts into numbers or a
 * refusal, and check_member combines these with the forces from member_forces into stresses,
 * ratios and a verdict. One parameterised test runs that path down to the batch's cells, while
 * table-driven tests take forces, rounding, units, sections, limits and messages one at a time.
 * The tests share constant tables and no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "design/material_checks.h"
#include "design/member_check.h"

namespace {

using beam::BeamTexts;
namespace F = beam::check_field;
using beam::LimitTexts;
using beam::LoadType;
using beam::SectionShape;
using beam::SectionTexts;

// A beam with one load on; the window's start values otherwise.
BeamTexts beam_with(const char* span, bool fixed, const char* i, const char* e, LoadType type,
                    const char* a, const char* w) {
    BeamTexts in;
    in.span = span;
    in.fixed = fixed;
    in.i = i;
    in.e = e;
    // Every slot is overwritten, so what BeamTexts starts with in its loads has no say in the
    // results. The slots that are off still hold readable numbers, and the hand figures count the
    // first load alone, so a load that is off must add nothing.
    for (beam::LoadTexts& load : in.loads)
        load = {false, LoadType::uniform, "500", "500", "500"};
    // For a point load a is its distance from the left end in mm and w its size in kgf; for a
    // uniform load w is in kgf/m. With 500 kgf at a = 1500 on a span of 2000 the left support
    // carries 125 and the right one 375.
    in.loads[0] = {true, type, a, "0", w};
    return in;
}

// Leaves the other fields as SectionTexts starts them; the builders below fill in just those their
// shape uses.
SectionTexts section(SectionShape shape) {
    SectionTexts in;
    in.shape = shape;
    return in;
}
SectionTexts rectangle(const char* b, const char* h) {
    SectionTexts in = section(SectionShape::rectangle);
    in.b = b, in.h = h;
    return in;
}
SectionTexts circle(const char* d) {
    SectionTexts in = section(SectionShape::circle);
    in.d = d;
    return in;
}
// b is the flange width, h the full depth, t1 the web's thickness and t2 that of one flange, which
// gives I = (B*H^3 - (B - t1)*(H - 2*t2)^3)/12. For 125, 250, 6 and 9 the part taken off is 119
// wide and 232 high. All four arguments have the same type, so a swapped pair compiles.
SectionTexts i_shape(const char* b, const char* h, const char* t1, const char* t2) {
    SectionTexts in = section(SectionShape::i_shape);
    in.b = b, in.h = h, in.t1 = t1, in.t2 = t2;
    return in;
}
// A section given by its figures instead of its dimensions: z in mm3, a in mm2 and kappa as the
// factor in τ = κQ/A. A blank kappa is read as 1.5, the factor of a rectangle.
SectionTexts typed(const char* z, const char* a, const char* kappa) {
    SectionTexts in = section(SectionShape::typed);
    in.z = z, in.a = a, in.kappa = kappa;
    return in;
}

// A beam worked by hand: the figures of its checks and the batch's cells for them.
struct HandCase {
    // Becomes part of a GoogleTest name, which has to be unique and made of letters, digits and
    // underscores. The names in the other tables are printed on failure only and may be free text.
    const char* name;
    BeamTexts beam;
    SectionTexts section;
    LimitTexts limits;
    // Stresses are in N/mm2 and deflections in mm. delta_creep already includes the creep factor:
    // 2.67918381 * 2 = 5.35836763 in the first case. delta_limit is the smaller of L/n and the
    // limit in mm, if one is given.
    double moment_knm, shear_kn, sigma_b, tau, delta_creep, delta_limit;
    // In the order of check_columns, with the ratios at 3, 5 and 8 and the verdict last. Ratios
    // are rounded up but values to the nearest hundredth, so a ratio of 0.227 reads 0.23 while a
    // moment of 7.3549875 reads 7.35.
    std::array<const char*, 10> cells;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of HandCase. Without it a failing case would be printed as the bytes of the struct.
void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name;
}

// 1 kgf = 9.80665 N. Loads: 100 kgf/m = 0.1 kgf/mm; E 90000 kgf/cm2 = 900 kgf/mm2,
// 2100000 kgf/cm2 = 21000 kgf/mm2.
const HandCase hand_cases[] = {
    // Hinoki 90 x 180, the window's own beam: L = 3000, uniform 100 kgf/m, I = 43740000.
    // Z = 90*180^2/6 = 486000 mm3, A = 16200 mm2.
    // Pinned: M = wL^2/8 = 112500 kgf*mm = 1103248.125 N*mm; Q = wL/2 = 150 kgf = 1470.9975 N.
    // σb = 1103248.125 / 486000 = 2.27005787 (/10 = 0.227 -> 0.23).
    // τ = 1.5 * 1470.9975 / 16200 = 0.13620347 (/0.7 = 0.1946 -> 0.20).
    // δ = 5wL^4/(384EI) = 15625/5832 = 2.67918381; c = 2: 5.35836763.
    // The limit 20 mm is larger than L/300 = 10, so 10 holds: 0.5358 -> 0.54.
    {"RectanglePinned",
     beam_with("3000", false, "43740000", "90000", LoadType::uniform, "0", "100"),
     rectangle("90", "180"),
     {.fb = "10", .fs = "0.7", .n = "300", .limit_mm = "20", .creep = "2"},
     1.103248125,
     1.4709975,
     1103248.125 / 486000,
     1.5 * 1470.9975 / 16200,
     2 * 15625.0 / 5832,
     10,
     {"1.10", "1.47", "2.27", "0.23", "0.14", "0.20", "5.36", "10.00", "0.54", "OK"}},
    // Fixed: the end moments wL^2/12 = 75000 kgf*mm are the largest, not the middle's 37500.
    // M = 735498.75 N*mm, σb = 1.51337191 (0.1513 -> 0.16); τ as pinned.
    // δ = wL^4/(384EI) = 3125/5832 = 0.53583676; c = 2: 1.07167353 (/10 -> 0.11).
    {"RectangleFixed",
     beam_with("3000", true, "43740000", "90000", LoadType::uniform, "0", "100"),
     rectangle("90", "180"),
     {.fb = "10", .fs = "0.7", .n = "300", .limit_mm = "", .creep = "2"},
     0.73549875,
     1.4709975,
     735498.75 / 486000,
     1.5 * 1470.9975 / 16200,
     2 * 3125.0 / 5832,
     10,
     {"0.74", "1.47", "1.51", "0.16", "0.14", "0.20", "1.07", "10.00", "0.11", "OK"}},
    // Steel H-250 x 125 x 6 x 9 (B, H, t1, t2). The helper's
    // I = (125*250^3 - 119*232^3)/12 = 467152008/12 = 38929334 mm4.
    // Z = I/125 = 311434.672 mm3; A = 2*125*9 + 232*6 = 3642 mm2;
    // S = 125*9*241/2 + 6*116^2/2 = 135562.5 + 40368 = 175930.5 mm3.
    // L = 6000, uniform 1000 kgf/m, pinned: M = 4500000 kgf*mm = 44129925 N*mm,
    // Q = 3000 kgf = 29419.95 N. σb = 141.698818 (/156 = 0.9083 -> 0.91).
    // τ = 29419.95 * 175930.5 / (38929334 * 6) = 22.1592391 (/90 = 0.2462 -> 0.25).
    // δ = 5wL^4/(384EI) = 20.6417975 mm; L/250 = 24 but the 15 mm limit is smaller:
    // 1.3761 -> 1.38, NG.
    {"ISectionPinned",
     beam_with("6000", false, "38929334", "2100000", LoadType::uniform, "0", "1000"),
     i_shape("125", "250", "6", "9"),
     {.fb = "156", .fs = "90", .n = "250", .limit_mm = "15", .creep = ""},
     44.129925,
     29.41995,
     44129925 / 311434.672,
     29419.95 * 175930.5 / (38929334.0 * 6),
     5 * 1296e12 / (384 * 21000 * 38929334.0),
     15,
     {"44.13", "29.42", "141.70", "0.91", "22.16", "0.25", "20.64", "15.00", "1.38", "NG"}},
    // Fixed: end moments wL^2/12 = 3000000 kgf*mm = 29419950 N*mm, σb = 94.4658789
    // (0.6056 -> 0.61); δ = wL^4/(384EI) = 4.1283595 (/15 = 0.2752 -> 0.28).
    {"ISectionFixed",
     beam_with("6000", true, "38929334", "2100000", LoadType::uniform, "0", "1000"),
     i_shape("125", "250", "6", "9"),
     {.fb = "156", .fs = "90", .n = "250", .limit_mm = "15", .creep = ""},
     29.41995,
     29.41995,
     29419950 / 311434.672,
     29419.95 * 175930.5 / (38929334.0 * 6),
     1296e12 / (384 * 21000 * 38929334.0),
     15,
     {"29.42", "29.42", "94.47", "0.61", "22.16", "0.25", "4.13", "15.00", "0.28", "OK"}},
    // Circle D = 100: Z = π*100^3/32 = 98174.770 mm3, A = π*100^2/4 = 7853.982 mm2, and the
    // helper's I = trunc(π*100^4/64) = 4908738. L = 2000, 500 kgf at the middle, pinned:
    // M = PL/4 = 250000 kgf*mm = 2451662.5 N*mm, Q = 250 kgf = 2451.6625 N.
    // σb = 24.9724292 (/8 = 3.1216 -> 3.13); τ = 4Q/(3A) = 0.41620715 (/0.5 = 0.8324 -> 0.84).
    // δ = PL^3/(48EI) = 18.8628101; c = 1.5: 28.2942151 against L/250 = 8: 3.5368 -> 3.54.
    {"CirclePinned",
     beam_with("2000", false, "4908738", "90000", LoadType::point, "1000", "500"),
     circle("100"),
     {.fb = "8", .fs = "0.5", .n = "250", .limit_mm = "", .creep = "1.5"},
     2.4516625,
     2.4516625,
     2451662.5 / (3.14159265358979323846 * 1e6 / 32),
     4 * 2451.6625 / (3 * 3.14159265358979323846 * 1e4 / 4),
     1.5 * 500 * 8e9 / (48 * 900 * 4908738.0),
     8,
     {"2.45", "2.45", "24.97", "3.13", "0.42", "0.84", "28.29", "8.00", "3.54", "NG"}},
    // Exactly 1 by hand with a typed section: Z = 980665 mm3 makes σb = M(kgf*mm) / 100000. A point
    // load of
    // 1000 kgf in the middle of L = 3000 gives M = 750000 kgf*mm, so σb = 7.5 = fb.
    // τ = 1.5 * 500 * 9.80665 / 10000 = 0.73549875 (/1 -> 0.74).
    // δ = PL^3/(48EI) = 1000 * 27e9 / (48 * 900 * 43740000) = 15625/1093.5 = 14.2889803,
    // under L/100 = 30: 0.4763 -> 0.48.
    {"TypedSectionExactlyAtOne",
     beam_with("3000", false, "43740000", "90000", LoadType::point, "1500", "1000"),
     typed("980665", "10000", ""),
     {.fb = "7.5", .fs = "1", .n = "100", .limit_mm = "", .creep = ""},
     7.3549875,
     4.903325,
     7.5,
     1.5 * 500 * 9.80665 / 10000,
     1000 * 27e9 / (48 * 900 * 43740000.0),
     30,
     {"7.35", "4.90", "7.50", "1.00", "0.74", "0.74", "14.29", "30.00", "0.48", "OK"}},
    // Exactly 1 by hand where floating point gives 1.0000000000000002: the 90 x 180 fixed,
    // L = 2160, uniform 700 kgf/m. M = wL^2/12 = 0.7*2160^2/12 = 272160 kgf*mm
    // = 2668977.864 N*mm, σb = 2668977.864 / 486000 = 5.491724 = fb.
    // Q = wL/2 = 756 kgf = 7413.8274 N, τ = 1.5 * 7413.8274 / 16200 = 0.6864655
    // (/0.7 = 0.980665 -> 0.99). δ = wL^4/(384EI) = 126/125 = 1.008; c = 2: 2.016 against
    // L/300 = 7.2: 0.28.
    {"BendingExactlyAtOneFixed",
     beam_with("2160", true, "43740000", "90000", LoadType::uniform, "0", "700"),
     rectangle("90", "180"),
     {.fb = "5.491724", .fs = "0.7", .n = "", .limit_mm = "", .creep = "2"},
     2.668977864,
     7.4138274,
     5.491724,
     0.6864655,
     2.016,
     7.2,
     {"2.67", "7.41", "5.49", "1.00", "0.69", "0.99", "2.02", "7.20", "0.28", "OK"}},
    // The same in deflection: the 90 x 180 pinned, L = 2106, uniform 800 kgf/m.
    // δ = 5wL^4/(384EI) = 20820969/4000000 = 5.20524225 mm, the limit in mm, which is below
    // L/300 = 7.02. M = wL^2/8 = 443523.6 kgf*mm = 4349480.71194 N*mm, σb = 8.94954879
    // (/10 -> 0.90); Q = 842.4 kgf = 8261.12196 N, τ = 0.7649187 (/0.8 = 0.9561 -> 0.96).
    {"DeflectionExactlyAtOne",
     beam_with("2106", false, "43740000", "90000", LoadType::uniform, "0", "800"),
     rectangle("90", "180"),
     {.fb = "10", .fs = "0.8", .n = "300", .limit_mm = "5.20524225", .creep = "1"},
     4.34948071194,
     8.26112196,
     8.94954879,
     0.7649187,
     5.20524225,
     5.20524225,
     {"4.35", "8.26", "8.95", "0.90", "0.76", "0.96", "5.21", "5.21", "1.00", "OK"}},
};

class HandWorked : public testing::TestWithParam<HandCase> {};

TEST_P(HandWorked, EqualsTheHandCalculation) {
    const HandCase& c = GetParam();
    const beam::BeamCalculation calculation = beam::calculate_beam(c.beam);
    // A beam that was not computed ends the test here with its own message, before any forces are
    // taken from it.
    ASSERT_TRUE(calculation.computed()) << calculation.message;
    const auto section = beam::check_section(c.section, ".");
    ASSERT_TRUE(section.has_value());
    const auto limits = beam::check_limits(c.limits, ".");
    ASSERT_TRUE(limits.has_value());

    const beam::CheckResult r =
        beam::check_member(beam::member_forces(calculation), *section, *limits);
    // The tolerance is relative, one part in 1e9, because the figures run from about 0.14 to over
    // 140. An expected value of 0 would leave no tolerance at all; the table has none.
    const auto near = [](double expected) { return std::abs(expected) * 1e-9; };
    EXPECT_NEAR(r.moment_knm, c.moment_knm, near(c.moment_knm));
    EXPECT_NEAR(r.shear_kn, c.shear_kn, near(c.shear_kn));
    EXPECT_NEAR(r.bending.value, c.sigma_b, near(c.sigma_b));
    EXPECT_NEAR(r.shear.value, c.tau, near(c.tau));
    EXPECT_NEAR(r.deflection.value, c.delta_creep, near(c.delta_creep));
    EXPECT_NEAR(r.deflection.limit, c.delta_limit, near(c.delta_limit));

    const auto cells = beam::check_cells(r, ".");
    // The loop runs to the size of what check_cells returns and uses the same index on the hand
    // case, so a column added there needs an entry in HandCase::cells and in each case of the
    // table.
    for (std::size_t k = 0; k < cells.size(); ++k)
        EXPECT_EQ(cells[k], c.cells[k]) << beam::check_columns[k];
    // The verdict is the three checks, each read from its shown ratio.
    EXPECT_EQ(r.bending.ok(), std::stod(c.cells[3]) <= 1.0);
    // Shown as 1.00 passes and shown as 1.01 fails, so the printed ratio and the verdict cannot
    // disagree. In CirclePinned the shear's 0.84 passes, but 3.13 in bending and 3.54 in
    // deflection fail, and the last cell reads NG.
    EXPECT_EQ(r.shear.ok(), std::stod(c.cells[5]) <= 1.0);
    EXPECT_EQ(r.deflection.ok(), std::stod(c.cells[8]) <= 1.0);
}

// The lambda names each test after its case, so a single beam can be picked with a filter such as
// Beams/HandWorked.EqualsTheHandCalculation/CirclePinned.
INSTANTIATE_TEST_SUITE_P(Beams, HandWorked, testing::ValuesIn(hand_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The forces are the largest magnitudes, wherever they are and whichever their sign.
struct ForcesCase {
    const char* name;
    BeamTexts beam;
    // A deflection of -1 means that the case does not compare it; the loop below looks only at
    // values from 0 up.
    double moment, shear, deflection; // kgf*mm, kgf, mm
};

TEST(MemberCheck, ForcesAreTheLargestMagnitudes) {
    // The two point loads mirror each other, so the shear of 375 is at the right support with a
    // negative sign in one case and at the left with a positive sign in the other. Taking the
    // plain maximum instead of the largest magnitude would give 125 for the first case and a
    // moment of 37500 for the fixed beam.
    const ForcesCase cases[] = {
        // P = 500 kgf at a = 1500 of L = 2000: RA = 125, RB = 375 (the shear's minimum);
        // M = P*a*b/L = 187500.
        {"shear largest at the right",
         beam_with("2000", false, "43740000", "90000", LoadType::point, "1500", "500"), 187500, 375,
         -1},
        {"shear largest at the left",
         beam_with("2000", false, "43740000", "90000", LoadType::point, "500", "500"), 187500, 375,
         -1},
        // Fixed, uniform 100 kgf/m on 3000: the ends' -wL^2/12 = -75000 beat the middle's
        // 37500; δ = wL^4/(384EI) = 3125/5832.
        {"hogging ends",
         beam_with("3000", true, "43740000", "90000", LoadType::uniform, "0", "100"), 75000, 150,
         3125.0 / 5832},
    };
    for (const ForcesCase& c : cases) {
        const auto f = beam::member_forces(beam::calculate_beam(c.beam));
        EXPECT_NEAR(f.moment, c.moment, c.moment * 1e-12) << c.name;
        EXPECT_NEAR(f.shear, c.shear, c.shear * 1e-12) << c.name;
        if (c.deflection >= 0) {
            EXPECT_NEAR(f.deflection, c.deflection, c.deflection * 1e-12) << c.name;
        }
    }
}

// A hair above the limit is a failure, shown as such.
TEST(MemberCheck, JustOverTheLimitIsShownAndJudgedNg) {
    // The beam and section of the hand case TypedSectionExactlyAtOne, whose σb is exactly 7.5.
    const auto calculation = beam::calculate_beam(
        beam_with("3000", false, "43740000", "90000", LoadType::point, "1500", "1000"));
    const auto section = beam::check_section(typed("980665", "10000", ""), ".");
    // The texts stand in the order fb, fs, n, limit_mm, creep. 7.5 / 7.4999 is about 1.0000133,
    // which is well beyond the rounding's tolerance of 1e-9 and so goes up to 1.01.
    const auto limits = beam::check_limits({"7.4999", "1", "", "", ""}, ".");
    ASSERT_TRUE(section.has_value() && limits.has_value());
    const auto r = beam::check_member(beam::member_forces(calculation), *section, *limits);
    EXPECT_EQ(beam::check_ratio_text(r.bending.ratio, "."), "1.01");
    EXPECT_FALSE(r.bending.ok());
    // The verdict of the whole member also takes in the deflection, here 14.29 mm against L/300 =
    // 10 for a blank n, which is why bending is asserted separately above.
    EXPECT_FALSE(r.ok());
}

struct Rounding {
    double ratio;
    // A count and not a ratio: 100 is the last that passes.
    double hundredths;
    const char* text;
};

TEST(MemberCheck, RatiosRoundUpToTheHundredthWithinTheTolerance) {
    const Rounding cases[] = {
        {0, 0, "0.00"},
        {0.001, 1, "0.01"},
        {0.29, 29, "0.29"},             // 0.28999999999999998 in binary
        {0.1 + 0.19, 29, "0.29"},       // 0.29000000000000004
        {0.290001, 30, "0.30"},         // beyond the tolerance: up
        {0.5, 50, "0.50"},              //
        {0.995, 100, "1.00"},           //
        {1.0, 100, "1.00"},             //
        {1.0000000000002, 100, "1.00"}, // floating point's 1
        {1.0000000005, 100, "1.00"},    // within 1e-9
        {1.000000002, 101, "1.01"},     // beyond it
        {1.001, 101, "1.01"},           //
        {123.456, 12346, "123.46"},     //
    };
    for (const Rounding& c : cases) {
        EXPECT_EQ(beam::ratio_hundredths(c.ratio), c.hundredths) << c.ratio;
        EXPECT_EQ(beam::check_ratio_text(c.ratio, "."), c.text) << c.ratio;
        // Only the ratio is set, which shows that ok() judges by it alone, after rounding: 0.995
        // becomes 100 hundredths and passes, 1.000000002 becomes 101 and fails.
        EXPECT_EQ((beam::Check{.ratio = c.ratio}).ok(), c.hundredths <= 100) << c.ratio;
    }
    EXPECT_EQ(beam::check_ratio_text(0.5, ","), "0,50");
    // Values go to the nearest hundredth, unlike ratios; rounding up would give 2,68 here.
    EXPECT_EQ(beam::check_value_text(2.675, ","), "2,67"); // 2.67499999... in binary
}

TEST(MemberCheck, KgfTurnsIntoNewtonsExactly) {
    // With Z, A and κ all 1 the stresses equal the moment in N*mm and the shear in N, so the
    // conversion factor can be read straight from the results.
    beam::CheckSection unit{.shape = SectionShape::typed, .z = 1, .a = 1, .kappa = 1};
    const beam::CheckLimits limits{.fb = 1, .fs = 1, .n = 1};
    const auto r = beam::check_member({.moment = 1e6, .shear = 1000, .deflection = 0, .span = 1},
                                      unit, limits);
    // Compared without a tolerance, so the order of multiplying and dividing inside check_member
    // matters: another order could change the last bit. 1e6 kgf*mm is 9806650 N*mm, or 9.80665
    // kN*m.
    EXPECT_EQ(r.moment_knm, 9.80665);
    EXPECT_EQ(r.shear_kn, 9.80665);
    EXPECT_EQ(r.bending.value, 9806650);
    EXPECT_EQ(r.shear.value, 9806.65);
}

// The section's figures, the I-section's from the helper's truncated I.
struct SectionCase {
    const char* name;
    SectionTexts in;
    // The decimal separator the texts are read with; a text using the other one is refused.
    const char* point;
    double z, a, shear_per_newton; // mm3, mm2, τ for Q = 1 N
};

TEST(MemberCheck, SectionsTakeTheHelpersDimensions) {
    constexpr double pi = 3.14159265358979323846;
    // The shear factor depends on the shape: 1.5/A for a rectangle, 4/(3A) for a circle, S/(I*t1)
    // for an I-section and κ/A for a typed section. Tenths count in full: 90.5 x 180 gives Z =
    // 90.5*180^2/6 = 488700 mm3. Typed figures may carry an exponent, as in 1,5e5, whereas the
    // dimension fields refuse one.
    const SectionCase cases[] = {
        {"rectangle", rectangle("90", "180"), ".", 486000, 16200, 1.5 / 16200},
        {"blanks read as the helpers read them", rectangle(" 90 ", "180\t"), ".", 486000, 16200,
         1.5 / 16200},
        {"circle", circle("100"), ".", pi * 1e6 / 32, pi * 1e4 / 4, 4 / (3 * pi * 1e4 / 4)},
        // I = (125*250^3 - 119*232^3)/12 = 38929334, S = 175930.5.
        {"H-250x125x6x9", i_shape("125", "250", "6", "9"), ".", 38929334 / 125.0, 3642,
         175930.5 / (38929334.0 * 6)},
        // A web as wide as the flanges is a solid 10 x 20, but with the helper's I:
        // 10*20^3/12 = 6666.67 truncated to 6666, so Z = 666.6, not 666.67.
        // S = 10*5*15/2 + 10*5^2/2 = 500 = B*H^2/8.
        {"web as wide as the flanges", i_shape("10", "20", "10", "5"), ".", 666.6, 200,
         500 / (6666.0 * 10)},
        {"the largest the fields hold", i_shape("999", "999", "99", "99"), ".",
         // (999^4 - 900*801^3)/12 = 533475835101/12, truncated to 44456319591.
         // S = 999*99*900/2 + 99*400.5^2/2.
         44456319591 / 499.5, 2 * 999 * 99 + 801 * 99,
         (999.0 * 99 * 900 / 2 + 99 * 400.5 * 400.5 / 2) / (44456319591.0 * 99)},
        // Tenths of a millimetre, as an input method may commit them; "6.50" is 6.5.
        {"rectangle of 90.5 full-width", rectangle("９０．５", "１８０"), ".", 488700, 16290,
         1.5 / 16290},
        {"rectangle of 90,5 with a comma", rectangle("90,5", "180"), ",", 488700, 16290,
         1.5 / 16290},
        {"circle of 150.5", circle("150.50"), ".", pi * 150.5 * 150.5 * 150.5 / 32,
         pi * 150.5 * 150.5 / 4, 4 / (3 * pi * 150.5 * 150.5 / 4)},
        // H-300x150x6.5x9: I = (150*300^3 - 143.5*282^3)/12 = 69325191,
        // S = 150*9*291/2 + 6.5*141^2/2 = 261038.25.
        {"H-300x150x6.5x9", i_shape("150", "300", "6.5", "9"), ".", 69325191 / 150.0, 4533,
         261038.25 / (69325191.0 * 6.5)},
        {"typed, κ left blank", typed("486000", "16200", " "), ".", 486000, 16200, 1.5 / 16200},
        {"typed full-width", typed("４８６０００．５", "16200", "１．２"), ".", 486000.5, 16200,
         1.2 / 16200},
        {"typed with a comma", typed("1,5e5", "2000,5", "1,2"), ",", 150000, 2000.5, 1.2 / 2000.5},
    };
    for (const SectionCase& c : cases) {
        const auto s = beam::check_section(c.in, c.point);
        // A refusal ends the whole test, so the cases after it are not run; going on would
        // dereference a result without a value.
        ASSERT_TRUE(s.has_value()) << c.name;
        EXPECT_NEAR(s->z, c.z, c.z * 1e-12) << c.name;
        EXPECT_NEAR(s->a, c.a, c.a * 1e-12) << c.name;
        EXPECT_NEAR(s->max_shear_stress(1), c.shear_per_newton, c.shear_per_newton * 1e-12)
            << c.name;
    }
}

struct SectionRefusal {
    const char* name;
    SectionTexts in;
    // The input the refusal belongs to, compared with the error's what; the message is compared
    // with its why.
    std::string_view field;
    const char* message;
};

// Fields are tested in turn and the first that fails is reported, so B = 0 hides H = 0. For a
// dimension, zero, negative and unreadable texts share one message, while a readable number is
// tested for its decimals before its range: 0.9 is out of range, but 999.95 is told about its
// second decimal.
TEST(MemberCheck, SectionsRefuseWhatIsNoSection) {
    const char* const b = "Bの値が0又は不正です";
    const char* const h = "Hの値が0又は不正です";
    // This message has a small d, while those about the diameter's range and decimals in the table
    // have a capital D. The whole text is compared, so each has to match as written.
    const char* const d = "dの値が0又は不正です";
    const char* const t1 = "t1の値が0又は不正です";
    const char* const t2 = "t2の値が0又は不正です";
    // A typed figure has one message for every kind of refusal, whether empty, zero, unreadable or
    // out of range, where a dimension has separate ones.
    const char* const z = "断面係数Zは0.01～1e12の値を入力してください";
    const char* const a = "断面積Aは0.01～1e8の値を入力してください";
    const char* const kappa = "せん断応力度の係数κは1～10の値を入力してください";
    // The I-section's proportions have different bounds: t1 may equal B but not exceed it, while
    // 2*t2 has to stay below H, so 2 * 9.1 = 18.2 is refused at H = 18.2. A section of B = 1, H =
    // 2.1, t1 = 1 and t2 = 1 meets both, yet its I = 2.1^3/12 = 0.77 truncates to 0, and the shear
    // stress divides by I.
    const SectionRefusal cases[] = {
        {"B = 0, H checked after", rectangle("0", "0"), F::b, b},
        {"B empty", rectangle("", "180"), F::b, b},
        {"B negative", rectangle("-90", "180"), F::b, b},
        {"B beyond the field's digits", rectangle("1000", "180"), F::b,
         "Bは1～999.9 mmの値を入力してください"},
        {"B below 1 mm", rectangle("0.9", "180"), F::b, "Bは1～999.9 mmの値を入力してください"},
        {"two decimals are told before the range", rectangle("999.95", "180"), F::b,
         "Bは小数1桁（0.1 mm）までで入力してください"},
        {"B finer than a tenth", rectangle("90.55", "180"), F::b,
         "Bは小数1桁（0.1 mm）までで入力してください"},
        {"B with an exponent", rectangle("9e1", "180"), F::b, b},
        {"B with two points", rectangle("9.0.5", "180"), F::b, b},
        {"B with a comma where the point is '.'", rectangle("90,5", "180"), F::b, b},
        {"H beyond 999.9", rectangle("90", "1000.0"), F::h, "Hは1～999.9 mmの値を入力してください"},
        {"H finer than a tenth", rectangle("90", "180.05"), F::h,
         "Hは小数1桁（0.1 mm）までで入力してください"},
        {"D beyond 999.9", circle("12345"), F::d, "Dは1～999.9 mmの値を入力してください"},
        {"D finer than a tenth", circle("１５０．２５"), F::d,
         "Dは小数1桁（0.1 mm）までで入力してください"},
        {"H = 0", rectangle("90", "0"), F::h, h},
        {"D = 0", circle("0"), F::d, d},
        {"D no number", circle("abc"), F::d, d},
        {"I: B = 0", i_shape("0", "250", "6", "9"), F::b, b},
        {"I: H = 0", i_shape("125", "0", "6", "9"), F::h, h},
        {"I: t1 = 0", i_shape("125", "250", "0", "9"), F::t1, t1},
        {"I: t1 beyond two digits", i_shape("125", "250", "100", "9"), F::t1,
         "t1は1～99.9 mmの値を入力してください"},
        {"I: t1 finer than a tenth", i_shape("125", "250", "6.25", "9"), F::t1,
         "t1は小数1桁（0.1 mm）までで入力してください"},
        {"I: t2 below 1 mm", i_shape("125", "250", "6", "0.5"), F::t2,
         "t2は1～99.9 mmの値を入力してください"},
        {"I: t2 finer than a tenth", i_shape("125", "250", "6", "9.01"), F::t2,
         "t2は小数1桁（0.1 mm）までで入力してください"},
        {"I: web wider by a tenth", i_shape("6", "250", "6.1", "9"), F::t1,
         "t1の値がBより大きい、又はt1の値が不正です"},
        {"I: flanges meet at a tenth", i_shape("125", "18.2", "6", "9.1"), F::t2,
         "t2の2倍がH以上、又はt2の値が不正です"},
        {"I: so small that its I truncates to 0", i_shape("1", "2.1", "1", "1"), F::b,
         "I形断面が小さすぎます（Iが0になります）"},
        {"I: t2 = 0", i_shape("125", "250", "6", "0"), F::t2, t2},
        {"I: web wider than the flanges", i_shape("5", "250", "6", "9"), F::t1,
         "t1の値がBより大きい、又はt1の値が不正です"},
        {"I: flanges meet", i_shape("125", "18", "6", "9"), F::t2,
         "t2の2倍がH以上、又はt2の値が不正です"},
        {"I: flanges cross", i_shape("125", "17", "6", "9"), F::t2,
         "t2の2倍がH以上、又はt2の値が不正です"},
        {"Z = 0", typed("0", "16200", ""), F::z, z},
        {"Z empty", typed("", "16200", ""), F::z, z},
        {"Z too small to stand for a section", typed("1e-308", "16200", ""), F::z, z},
        {"Z beyond any section", typed("1.1e12", "16200", ""), F::z, z},
        {"A negative", typed("486000", "-1", ""), F::a, a},
        {"A beyond any section", typed("486000", "1e9", ""), F::a, a},
        {"κ = 0", typed("486000", "16200", "0"), F::kappa, kappa},
        {"κ below 1", typed("486000", "16200", "0.9"), F::kappa, kappa},
        {"κ above 10", typed("486000", "16200", "10.5"), F::kappa, kappa},
        {"κ no number", typed("486000", "16200", "x"), F::kappa, kappa},
    };
    for (const SectionRefusal& c : cases) {
        const auto s = beam::check_section(c.in, ".");
        // A case that is accepted by mistake stops the test before error() is read from a result
        // that holds a value.
        ASSERT_FALSE(s.has_value()) << c.name;
        EXPECT_EQ(s.error().what, c.field) << c.name;
        EXPECT_EQ(s.error().why, c.message) << c.name;
    }
}

struct LimitCase {
    const char* name;
    LimitTexts in;
    const char* point;
    // In the order fb, fs, n, limit_mm, creep. A limit_mm of 0 stands for no limit in mm, which
    // leaves L/n to decide alone.
    beam::CheckLimits expected;
};

TEST(MemberCheck, LimitsTakeDefaultsForBlanks) {
    // Blanks give n = 300, no limit in mm and a creep factor of 1, and a single space counts as
    // blank. fb and fs have no default and are refused when empty. The ends of the ranges are
    // themselves accepted.
    const LimitCase cases[] = {
        {"all given", {"10", "0.7", "250", "15", "2"}, ".", {10, 0.7, 250, 15, 2}},
        {"blanks", {"10", "0.7", "", " ", ""}, ".", {10, 0.7, 300, 0, 1}},
        {"comma", {"10,5", "0,7", "300", "", "1,5"}, ",", {10.5, 0.7, 300, 0, 1.5}},
        {"full-width points",
         {"１０．３４", "０．７", "３００", "", "２．０"},
         ".",
         {10.34, 0.7, 300, 0, 2}},
        {"the low ends of the ranges",
         {"0.01", "0.01", "1", "0.01", "1"},
         ".",
         {0.01, 0.01, 1, 0.01, 1}},
        {"the high ends of the ranges",
         {"10000", "1e4", "10000", "10000", "10"},
         ".",
         {10000, 10000, 10000, 10000, 10}},
    };
    for (const LimitCase& c : cases) {
        const auto l = beam::check_limits(c.in, c.point);
        ASSERT_TRUE(l.has_value()) << c.name;
        // Compared exactly: full-width digits or a comma must give the same double as the plain
        // literal.
        EXPECT_EQ(l->fb, c.expected.fb) << c.name;
        EXPECT_EQ(l->fs, c.expected.fs) << c.name;
        EXPECT_EQ(l->n, c.expected.n) << c.name;
        EXPECT_EQ(l->limit_mm, c.expected.limit_mm) << c.name;
        EXPECT_EQ(l->creep, c.expected.creep) << c.name;
    }
}

struct LimitRefusal {
    const char* name;
    LimitTexts in;
    const char* point;
    std::string_view field;
    const char* message;
};

// The fields are read in the order fb, fs, n, limit_mm, creep. In the first case both fb and fs
// are bad, and the error has to name fb.
TEST(MemberCheck, LimitsRefuseTheFirstFieldThatFails) {
    const char* const fb = "許容曲げ応力度fbは0.01～10000の値を入力してください";
    const char* const fs = "許容せん断応力度fsは0.01～10000の値を入力してください";
    const char* const n = "たわみ制限L/nのnは1～10000の値を入力してください";
    const char* const mm = "たわみ制限値(mm)は0.01～10000の値を入力してください";
    const char* const creep = "変形増大係数αは1～10の値を入力してください";
    // The ranges keep the divisions finite: a stress is divided by fb and the span by n, so 1e-308
    // in either could overflow to infinity. A written 0 is not a blank: an empty n or limit takes
    // its default, but 0 is refused.
    const LimitRefusal cases[] = {
        {"fb empty, fs checked after", {"", "0", "", "", ""}, ".", F::fb, fb},
        {"fb = 0", {"0", "1", "", "", ""}, ".", F::fb, fb},
        {"fb no number", {"ten", "1", "", "", ""}, ".", F::fb, fb},
        {"fb with the wrong separator", {"10.5", "1", "", "", ""}, ",", F::fb, fb},
        {"fb so small that the ratio is infinite", {"1e-308", "1", "", "", ""}, ".", F::fb, fb},
        {"fb just below its range", {"0.0099", "1", "", "", ""}, ".", F::fb, fb},
        {"fb just above its range", {"10000.01", "1", "", "", ""}, ".", F::fb, fb},
        {"fs empty", {"10", "", "", "", ""}, ".", F::fs, fs},
        {"fs negative", {"10", "-1", "", "", ""}, ".", F::fs, fs},
        {"fs beyond its range", {"10", "1e5", "", "", ""}, ".", F::fs, fs},
        {"n = 0", {"10", "1", "0", "", ""}, ".", F::n, n},
        {"n below 1", {"10", "1", "0.5", "", ""}, ".", F::n, n},
        {"n of 300 digits", {"10", "1", "1e300", "", ""}, ".", F::n, n},
        {"n so small that the limit is infinite", {"10", "1", "1e-308", "", ""}, ".", F::n, n},
        {"limit = 0", {"10", "1", "", "0", ""}, ".", F::limit_mm, mm},
        {"limit beyond its range", {"10", "1", "", "20000", ""}, ".", F::limit_mm, mm},
        {"creep below 1", {"10", "1", "", "", "0.9"}, ".", F::creep, creep},
        {"creep above 10", {"10", "1", "", "", "11"}, ".", F::creep, creep},
    };
    for (const LimitRefusal& c : cases) {
        const auto l = beam::check_limits(c.in, c.point);
        ASSERT_FALSE(l.has_value()) << c.name;
        EXPECT_EQ(l.error().what, c.field) << c.name;
        EXPECT_EQ(l.error().why, c.message) << c.name;
    }
}

TEST(MemberCheck, OneStepNamesTheSectionBeforeTheLimits) {
    const auto calculation = beam::calculate_beam(
        beam_with("3000", false, "43740000", "90000", LoadType::uniform, "0", "100"));
    // fb is not set until the last step, and the test relies on the text CheckTexts starts it with
    // being refused.
    beam::CheckTexts texts;
    texts.section.shape = SectionShape::rectangle;
    texts.section.b = "0";
    texts.section.h = "180";
    texts.limits.fs = "1";
    auto member = beam::parse_member(texts, ".");
    ASSERT_FALSE(member);
    EXPECT_EQ(member.error().what, F::b);

    // With b put right the section passes, and the refusal moves on to fb, which was just as bad
    // in the first call but came second.
    texts.section.b = "90";
    member = beam::parse_member(texts, ".");
    ASSERT_FALSE(member);
    EXPECT_EQ(member.error().what, F::fb);

    texts.limits.fb = "10";
    member = beam::parse_member(texts, ".");
    ASSERT_TRUE(member);
    // This overload takes the parsed member and returns its section and limits together with the
    // result, so the same check can be repeated from its parts. The comparisons below are exact,
    // which holds as long as both ways do the same arithmetic.
    const auto checked = beam::check_member(*member, calculation);
    const auto by_parts =
        beam::check_member(beam::member_forces(calculation), checked.section, checked.limits);
    EXPECT_EQ(checked.result.bending.value, by_parts.bending.value);
    EXPECT_EQ(checked.result.deflection.ratio, by_parts.deflection.ratio);
}

// A shape's I as its helper writes it into the field of I: whole millimetres give the
// helper's very text, tenths the same formula in the same format.
TEST(MemberCheck, SectionsOfDimensionsCarryTheHelpersI) {
    const struct {
        SectionTexts in;
        const char* point;
        const char* i_text;
        double i;
    } cases[] = {
        {rectangle("90", "180"), ".", "43740000", 43740000},
        {rectangle("105", "241"), ",", "122478308,75", 122478308.75},
        {circle("150"), ".", "24850488", 24850488},
        {i_shape("100", "200", "6", "9"), ".", "19442884", 19442884},
        {rectangle("90.5", "180"), ".", "43983000", 43983000}, // 90.5*180^3/12
        {circle("150.5"), ".", "25183488", 25183488},          // pi*150.5^4/64, truncated
        {i_shape("150", "300", "6.5", "9"), ".", "69325191", 69325191},
        {typed("486000", "16200", ""), ".", "", 0},
    };
    for (const auto& c : cases) {
        const auto s = beam::check_section(c.in, c.point);
        ASSERT_TRUE(s.has_value()) << c.i_text;
        EXPECT_EQ(s->i_text, c.i_text);
        EXPECT_EQ(s->i, c.i) << c.i_text;
        EXPECT_EQ(beam::section_i_text(c.in, c.point).value(), c.i_text);
    }
    // Like the helper, the I judges no proportions: a web wider than B gives the formula's
    // I, (50*200^3 + 10*182^3)/12, and only the checks refuse it. Dimensions it cannot read
    // are refused by their field.
    EXPECT_EQ(beam::section_i_text(i_shape("50", "200", "60", "9"), ".").value(), "38357140");
    // 6.55 has one decimal too many, so t1 cannot be read here either, though its being wider than
    // B would not matter.
    const auto unread = beam::section_i_text(i_shape("50", "200", "6.55", "9"), ".");
    ASSERT_FALSE(unread.has_value());
    EXPECT_EQ(unread.error().what, F::t1);
}

// The section checked against the I the calculation used: more than 0.5 % of the latter
// apart, both are named as the field of I writes them; a typed section has no I to compare.
TEST(MemberCheck, ASectionWhoseIIsNotTheCalculationsIsTold) {
    const struct {
        const char* name;
        const char* calculation_i;
        SectionTexts section;
        const char* point;
        // Empty when nothing is to be told. The 90 x 180 has I = 43740000: against 43530000 the
        // gap of 210000 is within 0.5 %, which is 217650, but against 43500000 the gap of 240000
        // exceeds 217500.
        const char* told;
    } cases[] = {
        {"the same", "43740000", rectangle("90", "180"), ".", ""},
        {"within 0.5 % above", "43950000", rectangle("90", "180"), ".", ""},
        {"within 0.5 % below", "43530000", rectangle("90", "180"), ".", ""},
        {"beyond 0.5 % below", "43500000", rectangle("90", "180"), ".",
         "断面のI（43740000 mm4）が計算のI（43500000 mm4）と0.5%を超えて異なります"},
        {"another section's I", "100000000", rectangle("90", "180"), ".",
         "断面のI（43740000 mm4）が計算のI（100000000 mm4）と0.5%を超えて異なります"},
        {"a circle on an I-section's I", "19442884", circle("150"), ".",
         "断面のI（24850488 mm4）が計算のI（19442884 mm4）と0.5%を超えて異なります"},
        {"a fraction with the platform's separator", "100000000", rectangle("105", "241"), ",",
         "断面のI（122478308,75 mm4）が計算のI（100000000 mm4）と0.5%を超えて異なります"},
        {"typed", "100000000", typed("486000", "16200", ""), ".", ""},
    };
    for (const auto& c : cases) {
        const auto calculation = beam::calculate_beam(
            beam_with("3000", false, c.calculation_i, "90000", LoadType::uniform, "0", "100"),
            c.point);
        ASSERT_TRUE(calculation.computed()) << c.name;
        beam::CheckTexts texts{c.section, {.fb = "10", .fs = "1"}};
        const auto member = beam::parse_member(texts, c.point);
        // What follows << is evaluated only if the assertion fails, so error() is not read from a
        // member that parsed.
        ASSERT_TRUE(member) << c.name << ": " << member.error().why;
        const auto checked = beam::check_member(*member, calculation);
        EXPECT_EQ(beam::i_mismatch(checked, c.point), c.told) << c.name;
        // A mismatch is only a notice: the check still runs and fills in its result.
        EXPECT_GT(checked.result.bending.value, 0) << c.name << ": figures stand all the same";
    }
}

// The header is compared as one string, so a column renamed, moved or added shows up here.
// HandCase::cells follows the same order and the hand test reads the ratios by index, so they have
// to change along with it. The loop writes a comma after the last name too, hence the one that
// ends the expected text.
TEST(MemberCheck, ColumnsOfTheBatch) {
    EXPECT_EQ(std::string(beam::check_columns.front()), "M_kNm");
    std::string header;
    for (std::string_view name : beam::check_columns)
        header += std::string(name) + ",";
    EXPECT_EQ(header, "M_kNm,Q_kN,sigma_b_Nmm2,ratio_b,tau_Nmm2,ratio_s,delta_creep_mm,"
                      "delta_limit_mm,ratio_d,verdict,");
}

} // namespace
