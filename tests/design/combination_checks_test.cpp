/*
 * Checks the design checks of a beam under combined dead, live and snow load against figures had
 * by another road. Most tests build a beam and a case for each load row with pinned_beam, take a
 * member from beam::parse_member, and hand both to checked, which attaches the loading and runs
 * beam::check_combinations. The results are then held to hand formulas, to the plain check of a
 * member without a loading, or to typed stresses. One test goes below that and compares the
 * sampled forces with each case sampled alone; the last stops at the parser and looks at which
 * column a refusal names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "design/combination_checks.h"
#include "design/material_checks.h"
#include "design/rolled_shapes.h"
#include "model/beam_calculation.h"

namespace {

using beam::LoadCase;
using beam::SnowRegion;

// Turns kgf into N in the hand figures, and N/m into kgf/m where a self-weight is expected.
constexpr double g0 = 9.80665;

// A pinned beam of `span` mm with uniform loads over it, one a row, each of its case.
struct Loading {
    int kgf_per_m;
    LoadCase load_case;
};
// The two members go by one row index: cases[row] is the case of texts.loads[row], so a row moved
// in one must be moved in the other.
struct Beam {
    beam::BeamTexts texts;
    beam::RowCases cases{};
};
// The caller gives at most as many loads as texts.loads has rows, since the row index is not
// checked against it. Rows are filled from the first, which leaves the later ones free for a test
// to add its own load.
Beam pinned_beam(int span, const std::string& i, std::vector<Loading> loads) {
    Beam b;
    b.texts.span = std::to_string(span);
    b.texts.i = i;
    b.texts.e = "100000";
    // All rows are switched off first, so that just the rows filled below carry load, whatever a
    // new BeamTexts holds.
    for (beam::LoadTexts& row : b.texts.loads)
        row = {false, beam::LoadType::uniform, "0", "0", "0"};
    for (std::size_t row = 0; row < loads.size(); ++row) {
        // Position and length of \"0\" stand for a load over the whole span, which is what the
        // wL²/8 of the hand figures counts on.
        b.texts.loads[row] = {true, beam::LoadType::uniform, "0", "0",
                              std::to_string(loads[row].kgf_per_m)};
        b.cases[row] = loads[row].load_case;
    }
    return b;
}

// Blank fb and fs leave the stresses to the material; typed ones are taken as long-term values.
// The duration stays blank, which reads as long-term, and no loading is set until checked attaches
// one.
beam::Member timber_member(std::string fb = "", std::string fs = "") {
    beam::CheckTexts t;
    t.section = {.shape = beam::SectionShape::rectangle, .b = "105", .h = "240"};
    t.material = "すぎ";
    t.limits.fb = fb;
    t.limits.fs = fs;
    auto member = beam::parse_member(t, ".");
    EXPECT_TRUE(member);
    return *member;
}

// The member is taken by value, so the loading set here does not reach the caller's copy, which a
// test may still check without one. On an error the reason is printed and an empty result
// returned; the callers' ASSERT on the number of combinations then ends the test before one is
// indexed.
beam::CombinedChecks checked(beam::Member member, const Beam& b, SnowRegion region,
                             double self_weight = 0) {
    member.loading = beam::MemberLoading{b.cases, region, self_weight};
    const auto checks = beam::check_combinations(member, b.texts, ".");
    EXPECT_TRUE(checks) << (checks ? "" : checks.error().why);
    return checks ? *checks : beam::CombinedChecks{};
}

// すぎ 105×240 over 4 m: Z = 1,008,000 mm3, Fb 22.2. A uniform w kgf/m gives
// σb = (w/1000)·L²/8·g0 / Z; fb is k·22.2 with k = 1.1/3, 1.43/3, 1.6/3 (令89).
double timber_bending_ratio(double w, double k) {
    // Dividing by 1000 gives kgf/mm, and g0 brings the moment to N·mm. For w = 200: 0.2·4000²/8 =
    // 400,000 kgf·mm, or 3,922,660 N·mm, over Z 3.89 N/mm2; against 1.1/3·22.2 = 8.14 the ratio is
    // 0.478.
    const double sigma = w / 1000 * 4000.0 * 4000 / 8 * g0 / (105.0 * 240 * 240 / 6);
    return sigma / (k * 22.2);
}

// Span, Z and Fb are common to all rows, so the ratios stand to each other as w/k, and the
// expected governing index is that of the largest. For the middling snow, leaving out the common
// divisor 3: 200/1.1 = 181.8, 270/1.43 = 188.8 and 300/1.6 = 187.5, so the second governs.
TEST(CombinationChecks, TimberRoofBeamsByRegionAndSnow) {
    const struct {
        const char* name;
        int g, p, s;
        SnowRegion region;
        std::vector<double> ratios; // bending, combination by combination
        std::size_t governing;
    } cases[] = {
        {"floor beam, 一般",
         200,
         150,
         0,
         SnowRegion::general,
         {timber_bending_ratio(350, 1.1 / 3)},
         0},
        {"roof, 一般, heavy snow",
         200,
         0,
         300,
         SnowRegion::general,
         {timber_bending_ratio(200, 1.1 / 3), timber_bending_ratio(500, 1.6 / 3)},
         1},
        {"roof, 多雪, light snow",
         200,
         0,
         50,
         SnowRegion::heavy,
         {timber_bending_ratio(200, 1.1 / 3), timber_bending_ratio(235, 1.43 / 3),
          timber_bending_ratio(250, 1.6 / 3)},
         0},
        // 0.43 G < S < 0.55 G: G+P+0.7S against 1.43/3 governs.
        {"roof, 多雪, middling snow",
         200,
         0,
         100,
         SnowRegion::heavy,
         {timber_bending_ratio(200, 1.1 / 3), timber_bending_ratio(270, 1.43 / 3),
          timber_bending_ratio(300, 1.6 / 3)},
         1},
        {"roof, 多雪, deep snow",
         200,
         0,
         400,
         SnowRegion::heavy,
         {timber_bending_ratio(200, 1.1 / 3), timber_bending_ratio(480, 1.43 / 3),
          timber_bending_ratio(600, 1.6 / 3)},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Loading> loads = {{c.g, LoadCase::dead}};
        // A zero is left out, not entered as a load of 0, so the floor beam has no row of the snow
        // case and keeps to its one combination.
        if (c.p)
            loads.push_back({c.p, LoadCase::live});
        if (c.s)
            loads.push_back({c.s, LoadCase::snow});
        const auto checks =
            checked(timber_member(), pinned_beam(4000, "120960000", loads), c.region);
        // The count is asserted before the loop, which indexes both lists by the same i.
        ASSERT_EQ(checks.combinations.size(), c.ratios.size());
        for (std::size_t i = 0; i < c.ratios.size(); ++i)
            EXPECT_NEAR(checks.combinations[i].result.bending.ratio, c.ratios[i], 1e-9) << i;
        EXPECT_EQ(checks.governing, c.governing);
    }
}

// Without snow one combination remains, G+P at 長期, and it is today's check of all the
// loads at 長期, to the last digit shown; the deflection is G+P's in either region.
TEST(CombinationChecks, GAndPAloneAreTodaysCheck) {
    // Two dead rows stand on either side of a live one, so the loads must be gathered by case and
    // not by their place. With both factors 1 the total is 260 kgf/m, the same as when the cases
    // are ignored.
    const Beam b = pinned_beam(4000, "120960000",
                               {{120, LoadCase::dead}, {80, LoadCase::live}, {60, LoadCase::dead}});
    const beam::Member member = timber_member();
    const auto checks = checked(member, b, SnowRegion::general);
    // This member has no loading and a blank duration, so all the enabled rows are checked
    // together at long-term.
    const auto today = beam::check_member(member, beam::calculate_beam(b.texts)).result;
    ASSERT_EQ(checks.combinations.size(), 1u);
    const auto& r = checks.combinations[0].result;
    EXPECT_NEAR(r.bending.ratio, today.bending.ratio, 1e-12);
    EXPECT_NEAR(r.shear.ratio, today.shear.ratio, 1e-12);
    EXPECT_NEAR(checks.deflection.value, today.deflection.value, 1e-12);
    EXPECT_EQ(checks.ok(), today.ok());

    // The fourth row is free, as b fills three. Its 500 kgf/m of snow is nearly twice the other
    // loads together, so a deflection that took in even 0.7 of it would miss the tolerance by far.
    Beam snowy = b;
    snowy.texts.loads[3] = {true, beam::LoadType::uniform, "0", "0", "500"};
    snowy.cases[3] = LoadCase::snow;
    EXPECT_NEAR(checked(member, snowy, SnowRegion::heavy).deflection.value, today.deflection.value,
                1e-12);
}

// Each combination's forces, weighed while the beam is sampled, are those of the cases sampled
// alone, their samples times the factors added in the order G, P, S, self-weight, over random
// beams and loadings: the same largest magnitudes to the bit. The deflection is G+P's.
TEST(CombinationChecks, WeighEachCaseSampledAlone) {
    // The seed is fixed, so a failing round comes up again on the next run with the same standard
    // library.
    std::mt19937 rng(82);
    const auto whole = [&rng](int lo, int hi) {
        return std::uniform_int_distribution(lo, hi)(rng);
    };
    const beam::Quantity quantities[] = {beam::Quantity::shear, beam::Quantity::moment,
                                         beam::Quantity::deflection};
    for (int round = 0; round < 40; ++round) {
        // Every fourth round takes a span of 2 to 40 mm, where there are few samples: 21 at span
        // 2, against 99,991 at span 9999.
        const int span = round % 4 == 0 ? whole(2, 40) : whole(2, 9999);
        beam::BeamTexts texts;
        texts.span = std::to_string(span);
        texts.fixed = whole(0, 1) == 1;
        texts.i = std::to_string(whole(1000000, 999999999));
        texts.e = std::to_string(whole(70000, 2100000));
        beam::MemberLoading loading;
        for (std::size_t row = 0; row < texts.loads.size(); ++row) {
            const auto type = static_cast<beam::LoadType>(whole(0, 2));
            const int a = whole(0, span);
            // The second figure is at most span − a, so the two never add up to more than the
            // span: with span 10 and a = 7 it is 0 to 3. About one row in five is switched off,
            // though its case is still drawn below.
            texts.loads[row] = {whole(0, 4) != 0, type, std::to_string(a),
                                std::to_string(whole(0, span - a)), std::to_string(whole(1, 9999))};
            loading.cases[row] = static_cast<LoadCase>(whole(0, 2));
        }
        loading.region = whole(0, 1) == 0 ? SnowRegion::general : SnowRegion::heavy;
        // Half the rounds have no self-weight, the others 0.01 to 999.99 kgf/m.
        loading.self_weight = whole(0, 1) == 0 ? 0 : whole(1, 99999) / 100.0;

        // The sampling is built from the texts and the loading, then handed to calculate_beam; its
        // forces are read after that run, which does the sampling.
        beam::CombinationSampling sampling(texts, loading, ".");
        beam::BeamCalculation calc;
        beam::calculate_beam(texts, calc, ".", sampling);
        ASSERT_TRUE(calc.computed()) << calc.message;
        const auto forces = sampling.forces();

        // Each case alone, as the window would sample its loads; the self-weight in a slot.
        std::vector<std::pair<LoadCase, std::array<TQmdSeries, 3>>> cases;
        // The series are kept in the order they are to be added. Floating-point sums depend on
        // that order, and the comparison below is exact.
        for (LoadCase c : {LoadCase::dead, LoadCase::live, LoadCase::snow}) {
            beam::BeamTexts part = texts;
            bool any = false;
            for (std::size_t row = 0; row < part.loads.size(); ++row) {
                // Rows of other cases are switched off in place, and a row that was off stays off.
                // A case left with no enabled row gets no series, so a disabled snow row does not
                // bring in the snow combinations further down.
                part.loads[row].enabled = part.loads[row].enabled && loading.cases[row] == c;
                any = any || part.loads[row].enabled;
            }
            if (any)
                cases.push_back({c, beam::calculate_beam(part).series});
        }
        if (loading.self_weight > 0) {
            // The self-weight is not a row of the texts, so it is sampled from slots set up with
            // the same beam, and given as a number without passing through text.
            TKaSlots ka;
            beam::TransferSteps no_steps;
            ASSERT_TRUE(beam::set_beam(ka, texts, ".", no_steps));
            ka[0].fenabled = true;
            ka[0].fkatype = 0;
            ka[0].setfweight(loading.self_weight);
            std::array<TQmdSeries, 3> own;
            for (beam::Quantity q : quantities)
                own[int(q)] = sample_qmd(ka, q, span);
            // It counts as dead load but is kept as a series of its own, last in the list: merged
            // into the dead rows it would be added earlier and could change the last bit.
            cases.push_back({LoadCase::dead, own});
        }
        const auto combinations = beam::load_combinations(
            loading.region, std::any_of(cases.begin(), cases.end(),
                                        [](const auto& c) { return c.first == LoadCase::snow; }));
        ASSERT_EQ(forces.size(), combinations.size());
        for (std::size_t j = 0; j < combinations.size(); ++j)
            for (beam::Quantity q : quantities) {
                // The deflection is weighed by the first combination, G+P, whichever j is being
                // compared, so forces[j].deflection is the same for every j.
                const beam::Combination& weighed =
                    q == beam::Quantity::deflection ? combinations.front() : combinations[j];
                double most = 0;
                // There are ten samples a millimetre with both ends counted, 10·span + 1 in all.
                // With no load enabled and no self-weight the sums stay 0, and the forces must be
                // 0 too.
                for (int i = 0; i <= 10 * span; ++i) {
                    double sum = 0.0;
                    for (const auto& [c, series] : cases)
                        if (const double factor = beam::case_factor(weighed, c); factor != 0)
                            sum += factor * series[int(q)].vals[i];
                    most = std::max(most, std::fabs(sum));
                }
                const double got = q == beam::Quantity::shear    ? forces[j].shear
                                   : q == beam::Quantity::moment ? forces[j].moment
                                                                 : forces[j].deflection;
                // Equality is to the bit, so factor times sample, then the sum in case order, has
                // to be the same arithmetic on both sides. A tolerance would hide a changed order.
                ASSERT_EQ(got, most)
                    << "round " << round << " combination " << j << " quantity " << int(q);
            }
        EXPECT_EQ(forces.front().span, span);
    }
}

// A typed fb is the long-term value, scaled to each combination's duration as the
// material's own would be.
TEST(CombinationChecks, TypedStressesScaleWithTheDuration) {
    const Beam b = pinned_beam(4000, "120960000", {{200, LoadCase::dead}, {300, LoadCase::snow}});
    const auto checks = checked(timber_member("10", "1"), b, SnowRegion::general);
    ASSERT_EQ(checks.combinations.size(), 2u);
    // The long-term factor over itself is 1, so the typed 10 comes back as it was and its text
    // below shows no factor.
    EXPECT_DOUBLE_EQ(checks.combinations[0].result.bending.limit, 10);
    // 令89's 1.6/3 over 1.1/3 leaves 1.6/1.1, and 10 becomes 14.545, shown as 14.55.
    EXPECT_NEAR(checks.combinations[1].result.bending.limit, 10 * 1.6 / 1.1, 1e-12);
    EXPECT_NEAR(checks.combinations[1].result.shear.limit, 1.6 / 1.1, 1e-12);
    // Told as scaled, with 令89's factors; a material's own are its derivation.
    EXPECT_EQ(checks.combinations[0].fb_text, "fb = 10.00");
    EXPECT_EQ(checks.combinations[1].fb_text, "fb = 1.6/1.1 × 10.00 = 14.55");
    EXPECT_EQ(checks.combinations[1].fs_text, "fs = 1.6/1.1 × 1.00 = 1.45");
    EXPECT_EQ(checks.combinations[1].fb_source, "長期の入力値を令89により割増し");
    // The same loads in the heavy region, with blank stresses: index 1 is now 長期積雪, and the text
    // shows the law's factor on Fb itself, not a ratio of two factors.
    const auto own = checked(timber_member(), b, SnowRegion::heavy);
    ASSERT_EQ(own.combinations.size(), 3u);
    EXPECT_EQ(own.combinations[1].fb_text, "fb = 1.43/3 × 22.2 = 10.58");
}

// H-300×150×6.5×9 of SS400 over 6 m, G 1000 kgf/m, P 500 kgf/m and its own 36.72 kgf/m:
// M = 1.5367·6000²/8 kgf·mm against F/1.5 = 156.67.
TEST(CombinationChecks, SteelWithItsOwnWeight) {
    const auto shape = beam::find_rolled_shape("H-300×150×6.5×9");
    ASSERT_TRUE(shape);
    beam::CheckTexts t;
    t.section = {.shape = beam::SectionShape::i_shape, .rolled = "H-300×150×6.5×9"};
    t.material = "SS400";
    const auto member = beam::parse_member(t, ".");
    ASSERT_TRUE(member);
    // The weight comes from the area of the shape itself, fillets included, and goes both into the
    // checks and into the hand moment.
    const double own = beam::steel_self_weight(beam::shape_area(*shape));
    Beam b = pinned_beam(6000, "72100000", {{1000, LoadCase::dead}, {500, LoadCase::live}});
    // Replaces the E that pinned_beam sets. Moment and bending stress of a pinned beam do not
    // depend on it; the deflection does.
    b.texts.e = "2100000";
    const auto checks = checked(*member, b, SnowRegion::general, own);
    // (1500 + 36.72)/1000 · 6000²/8 is about 6,915,000 kgf·mm, or 67.8 kN·m.
    const double moment = (1500 + own) / 1000 * 6000.0 * 6000 / 8 * g0;
    ASSERT_EQ(checks.combinations.size(), 1u);
    EXPECT_NEAR(checks.combinations[0].result.moment_knm, moment / 1e6, 1e-9);
    EXPECT_NEAR(checks.combinations[0].result.bending.ratio,
                moment / beam::shape_modulus(*shape) / (235 / 1.5), 1e-9);
}

// The loading is read last, each refusal naming its column; it needs a material and leaves
// the duration to the combinations.
TEST(MemberLoading, IsRefusedByItsColumn) {
    const struct {
        const char* name;
        std::string material, duration, case3, region, self_weight;
        const char* refused; // nullptr: read
    } cases[] = {
        {"no material", "", "", "P", "", "", "material"},
        {"a duration beside cases", "すぎ", "短期", "P", "", "", "duration"},
        {"an unknown case", "すぎ", "", "W", "", "", "case3"},
        {"an unknown region", "すぎ", "", "S", "豪雪", "", "snow_region"},
        {"yes for timber", "すぎ", "", "", "", "yes", "self_weight"},
        {"a unit weight of 0", "すぎ", "", "", "", "0", "self_weight"},
        {"a number for steel", "SS400", "", "", "", "7.85", "self_weight"},
        {"more than a load may weigh", "すぎ", "", "", "", "100", "self_weight"},
        {"timber read", "すぎ", "", "積雪", "多雪", "4", nullptr},
        {"steel read", "SS400", "", "", "heavy", "yes", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beam::CheckTexts t;
        t.section = {.shape = beam::SectionShape::rectangle, .b = "105", .h = "240"};
        if (c.material == "SS400")
            t.section = {.shape = beam::SectionShape::i_shape, .rolled = "H-300×150×6.5×9"};
        // The 105×240 rectangle would weigh just 2.52 kN/m at this unit weight, some 257 kgf/m, so
        // a far larger area is typed.
        if (c.self_weight == "100") // 100 kN/m3 over 1e7 mm2: 1e6 N/m, some 102,000 kgf/m
            t.section = {.shape = beam::SectionShape::typed, .z = "1e9", .a = "1e7"};
        t.material = c.material;
        t.duration = c.duration;
        // Without a material the stresses have to be typed; left blank they could be refused
        // first, and the row would not reach the loading's own need for a material.
        if (c.material.empty())
            t.limits = {.fb = "10", .fs = "1"};
        t.combinations = beam::CombinationTexts{};
        // Index 2 is the column case3: the columns count from 1.
        t.combinations->cases[2] = c.case3;
        t.combinations->snow_region = c.region;
        t.combinations->self_weight = c.self_weight;
        const auto member = beam::parse_member(t, ".");
        if (c.refused) {
            ASSERT_FALSE(member);
            EXPECT_EQ(member.error().what, c.refused);
            continue;
        }
        ASSERT_TRUE(member) << member.error().why;
        ASSERT_TRUE(member->loading);
        EXPECT_EQ(member->loading->region, SnowRegion::heavy);
        // The first case was left blank, and blank reads as dead.
        EXPECT_EQ(member->loading->cases[0], LoadCase::dead);
    }
    beam::CheckTexts timber;
    timber.section = {.shape = beam::SectionShape::rectangle, .b = "105", .h = "240"};
    timber.material = "すぎ";
    timber.combinations = beam::CombinationTexts{.cases = {"G", "P", "積雪"}, .self_weight = "4"};
    const auto member = beam::parse_member(timber, ".");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->loading->cases[2], LoadCase::snow);
    // 105 × 240 mm is 0.0252 m2; at 4 kN/m3 that is 100.8 N/m, and over g0 10.28 kgf/m, the unit
    // of the loads.
    EXPECT_NEAR(member->loading->self_weight, 100.8 / g0, 1e-9);
}

} // namespace
