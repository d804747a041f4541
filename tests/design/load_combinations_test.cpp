/*
 * Checks the small functions the combined checks rest on: reading a load case and a snow region,
 * listing the combinations with their factors, scaling a typed stress to a duration, and the
 * self-weights. The tests share no state and can run in any order. Expected values are fixed
 * tables or hand figures, and the readers are also tried with texts they must refuse, where the
 * error has to name the column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/allowable_stress.h"
#include "design/load_combinations.h"
#include "design/rolled_shapes.h"

namespace {

using beam::Duration;
using beam::LoadCase;
using beam::MaterialKind;
using beam::SnowRegion;

// Blanks around a letter are dropped, either letter case is read, and an empty text is dead load.
TEST(LoadCases, ReadAsLettersOrTheirJapaneseNames) {
    const struct {
        const char* text;
        LoadCase expected;
    } cases[] = {{"G", LoadCase::dead},    {" p ", LoadCase::live},  {"s", LoadCase::snow},
                 {"固定", LoadCase::dead}, {"積載", LoadCase::live}, {"積雪", LoadCase::snow},
                 {"", LoadCase::dead},     {"  ", LoadCase::dead}};
    for (const auto& c : cases) {
        const auto read = beam::parse_load_case(c.text, "case1");
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.expected) << c.text;
    }
    // A full-width letter, two letters together and the English names of the cases are refused.
    // The error carries the column passed in, here case7, so the caller must pass the column the
    // text came from.
    for (const char* refused : {"W", "Ｇ", "GP", "dead", "0"}) {
        const auto read = beam::parse_load_case(refused, "case7");
        ASSERT_FALSE(read) << refused;
        EXPECT_EQ(read.error().what, "case7") << refused;
    }
}

// The reader takes no column argument: its error names snow_region by itself.
TEST(SnowRegions, GeneralByDefaultAndRefusedByName) {
    EXPECT_EQ(*beam::parse_snow_region(""), SnowRegion::general);
    EXPECT_EQ(*beam::parse_snow_region("一般"), SnowRegion::general);
    EXPECT_EQ(*beam::parse_snow_region(" general"), SnowRegion::general);
    EXPECT_EQ(*beam::parse_snow_region("多雪"), SnowRegion::heavy);
    EXPECT_EQ(*beam::parse_snow_region("heavy"), SnowRegion::heavy);
    const auto refused = beam::parse_snow_region("豪雪");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().what, "snow_region");
}

// 令82二号: which combinations arise, with their durations and the share of S.
TEST(LoadCombinations, FollowTheRegionAndWhetherSnowIsLoaded) {
    // Joins duration and loads into one string for each combination, so a single comparison covers
    // their number, order and wording. The order matters: the factors below are matched by index,
    // and G+P is expected first.
    const auto names = [](const std::vector<beam::Combination>& combinations) {
        std::vector<std::string> out;
        for (const auto& c : combinations)
            out.push_back(std::string(beam::duration_name(c.duration)) + " " +
                          std::string(c.loads));
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(beam::load_combinations(SnowRegion::general, false)), Names{"長期 G+P"});
    EXPECT_EQ(names(beam::load_combinations(SnowRegion::general, true)),
              (Names{"長期 G+P", "短期積雪 G+P+S"}));
    EXPECT_EQ(names(beam::load_combinations(SnowRegion::heavy, true)),
              (Names{"長期 G+P", "長期積雪 G+P+0.7S", "短期積雪 G+P+S"}));
    const auto heavy = beam::load_combinations(SnowRegion::heavy, true);
    // One share of S for each combination in the heavy region, in their order; a further
    // combination would need a further entry here.
    const double snow_factors[] = {0, 0.7, 1};
    for (std::size_t i = 0; i < heavy.size(); ++i) {
        EXPECT_EQ(beam::case_factor(heavy[i], LoadCase::dead), 1);
        EXPECT_EQ(beam::case_factor(heavy[i], LoadCase::live), 1);
        EXPECT_EQ(beam::case_factor(heavy[i], LoadCase::snow), snow_factors[i]);
    }
}

// A typed fb or fs is the long-term value; the other durations scale it as the material's
// own stresses scale: すぎ's Fb 22.2 gives 8.14 long-term and 10.58 長期積雪 (1.43/3 × 22.2).
TEST(TypedStresses, ScaleByTheFactorsOfTheLaw) {
    // Timber's factors are the law's over 1.1/3, as in 1.43/1.1 = 1.3. Steel knows two steps, so
    // 長期積雪 stays at 1 and both short durations take 1.5.
    const struct {
        MaterialKind kind;
        Duration duration;
        double factor;
    } cases[] = {
        {MaterialKind::timber, Duration::long_term, 1.0},
        {MaterialKind::timber, Duration::long_snow, 1.3},
        {MaterialKind::timber, Duration::short_snow, 1.6 / 1.1},
        {MaterialKind::timber, Duration::short_term, 2 / 1.1},
        {MaterialKind::steel, Duration::long_term, 1.0},
        {MaterialKind::steel, Duration::long_snow, 1.0},
        {MaterialKind::steel, Duration::short_snow, 1.5},
        {MaterialKind::steel, Duration::short_term, 1.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(beam::over_long_term(c.kind, c.duration), c.factor, 1e-12)
            << beam::duration_name(c.duration);
    // Scaling the long-term 8.14 by 1.3 must land on 1.43/3 × 22.2 = 10.582, the value had
    // directly from Fb.
    EXPECT_NEAR(1.1 / 3 * 22.2 * beam::over_long_term(MaterialKind::timber, Duration::long_snow),
                10.582, 1e-9);
}

// The makers' tables print H-300×150×6.5×9 at 36.7 kg/m; 7.85 t/m3 × 4678 mm2 is 36.72.
TEST(SelfWeight, OfSteelByItsDensityAndOfTimberByTheTypedUnitWeight) {
    const auto shape = beam::find_rolled_shape("H-300×150×6.5×9");
    ASSERT_TRUE(shape);
    // The flanges, 2·150·9, and the web, 282·6.5, make 4533 mm2; the other 145 are the fillets at
    // the roots.
    EXPECT_NEAR(beam::shape_area(*shape), 4678, 1);
    EXPECT_NEAR(beam::steel_self_weight(beam::shape_area(*shape)), 36.72, 0.005);
    // 105 × 240 at 4 kN/m3: 0.1008 kN/m, 10.28 kgf/m.
    EXPECT_NEAR(beam::timber_self_weight(4, 105 * 240), 100.8 / 9.80665, 1e-9);
}

} // namespace
