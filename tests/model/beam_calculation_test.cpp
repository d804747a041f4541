/*
 * Runs calculate_beam from the texts of the input fields to the finished labels, samples and
 * ratio. The table of cases gives input that breaks several checks at once, so the message that
 * comes back shows which check runs first. The other tests compare a uniform load with values
 * worked out by hand, calculate three beams into one result object, and call deflection_ratio
 * directly at its limits. Beams start from defaults() and change only what a test needs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/beam_calculation.h"

namespace {

using beam::BeamTexts;
using beam::LoadType;

// The window's start values, every load off.
BeamTexts defaults() {
    BeamTexts in;
    in.span = "3000";
    in.i = "43740000";
    in.e = "90000";
    // Rows that are off still need readable numbers, because their texts are converted as well.
    for (beam::LoadTexts& load : in.loads)
        load = {false, LoadType::uniform, "500", "500", "500"};
    return in;
}

// Input that fails more than one check, and the message that comes first.
struct Order {
    const char* name;
    std::function<void(BeamTexts&)> change;
    const char* message; // nullptr: computed
};

// Found by googletest through the argument's namespace, so a failing case prints its name instead
// of the raw bytes of the struct.
void PrintTo(const Order& c, std::ostream* os) {
    *os << c.name;
}

const Order orders[] = {
    {"SpanBeforeI", [](BeamTexts& in) { in.span = "1", in.i = "100"; },
     "梁長さは2以上の値を入力してください"},
    {"EmptySpan", [](BeamTexts& in) { in.span = ""; }, "梁長さは2以上の値を入力してください"},
    {"IBeforeE", [](BeamTexts& in) { in.i = "100", in.e = "100"; },
     "断面二次モーメントが小さすぎます"},
    {"EBeforeTheLoads",
     [](BeamTexts& in) {
         in.e = "";
         in.loads[0] = {true, LoadType::point, "9999", "0", "10"};
     },
     "ヤング率が小さすぎます"},
    {"LoadsBeforeTheConversionError",
     [](BeamTexts& in) {
         // Row 0 has a w that cannot be converted and row 1 a missing a. The message about a wins,
         // so the positions of all rows are checked before any row is converted.
         in.loads[0] = {true, LoadType::uniform, "0", "0", ""};
         in.loads[1] = {true, LoadType::point, "", "0", "10"};
     },
     "aの値が梁長Lより長い、又はａの値が不正です"},
    {"StartBeforeEnd",
     [](BeamTexts& in) {
         // Both checks would fail here: 3001 is past the span of 3000, and so is 3001 + 9999.
         in.loads[3] = {true, LoadType::partial, "3001", "9999", "10"};
     },
     "aの値が梁長Lより長い、又はａの値が不正です"},
    {"End",
     [](BeamTexts& in) {
         // 2000 + 1001 = 3001, one more than the span; the next case ends at exactly 3000 and is
         // accepted.
         in.loads[3] = {true, LoadType::partial, "2000", "1001", "10"};
     },
     "a+bの値が梁長Lより長い、又はbの値が不正です"},
    {"EndOnTheSupport",
     [](BeamTexts& in) {
         in.loads[3] = {true, LoadType::partial, "2000", "1000", "10"};
     },
     nullptr},
    {"PositionsOfAUniformLoadAreNotChecked",
     [](BeamTexts& in) {
         in.loads[0] = {true, LoadType::uniform, "9999", "9999", "10"};
     },
     nullptr},
    {"ARowThatIsOffIsReadAllTheSame",
     [](BeamTexts& in) {
         in.loads[9] = {false, LoadType::uniform, "0", "0", "x"};
     },
     "'x' は有効な整数値ではありません。"},
};

class CheckOrder : public testing::TestWithParam<Order> {};

TEST_P(CheckOrder, FirstFailureGivesTheMessage) {
    const Order& c = GetParam();
    BeamTexts in = defaults();
    c.change(in);
    const beam::BeamCalculation calc = beam::calculate_beam(in);
    if (!c.message) {
        EXPECT_TRUE(calc.computed()) << calc.message;
        EXPECT_EQ(calc.items.size(), 8u);
        return;
    }
    EXPECT_EQ(calc.message, c.message);
    EXPECT_TRUE(calc.items.empty());
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckOrder, testing::ValuesIn(orders),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 kgf/m over 3 m is 300 kgf, so each support carries 150, and the moment at midspan is 100 * 3
// * 3 / 8 = 112.5. The ratio's quotient is about 1119.7 and is expected as 1119, so it is cut
// down, not rounded.
TEST(Calculation, ResultsOfAUniformLoadAsTheLabelsShowThem) {
    BeamTexts in = defaults();
    in.loads[4] = {true, LoadType::uniform, "0", "0", "100"};
    const beam::BeamCalculation calc = beam::calculate_beam(in);
    ASSERT_TRUE(calc.computed());
    std::vector<std::string> labels;
    for (const beam::ResultItem& item : calc.items)
        labels.push_back(beam::label_text(item, "."));
    const std::vector<std::string> want = {
        "R1=     150.00kgf",
        "R2=    -150.00kgf",
        "Qmax=     150.00kgf\r\n(X=     0.0mm)",
        "Qmin=    -150.00kgf\r\n(X=  3000.0mm)",
        "M1=       0.00kgfm",
        "M2=       0.00kgfm",
        "Mmax=     112.50kgf･m\r\n(X=  1500.0mm)",
        "δmax=       2.68mm\r\n(X=  1500.0mm)",
    };
    EXPECT_EQ(labels, want);
    // 3000 / (5 w L^4 / (384 E I)) = 3000 / 2.6792...
    EXPECT_EQ(calc.ratio, 1119.0);
}

TEST(Calculation, SamplesAreUsedAgainAndNothingStaysFromTheLastBeam) {
    BeamTexts in = defaults();
    in.loads[0] = {true, LoadType::point, "1000", "0", "1000"};
    beam::BeamCalculation calc;
    beam::calculate_beam(in, calc);
    ASSERT_TRUE(calc.computed());
    // Kept to compare after the next run: an equal address means the samples were written into the
    // same storage.
    const double* samples = calc.series[0].vals.data();

    in.span = "2000";
    beam::calculate_beam(in, calc);
    EXPECT_EQ(calc.series[0].vals.data(), samples);
    EXPECT_EQ(calc.series[0].vals.size(), 20001u);
    // The same beam in a new object; any difference would be something left over from the 3000
    // span.
    const beam::BeamCalculation fresh = beam::calculate_beam(in);
    for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(calc.series[q].vals, fresh.series[q].vals);
        EXPECT_EQ(calc.series[q].vmax, fresh.series[q].vmax);
        EXPECT_EQ(calc.series[q].xmin, fresh.series[q].xmin);
    }

    // A refused span must also clear the items, ratio and samples of the run before.
    in.span = "1";
    beam::calculate_beam(in, calc);
    EXPECT_FALSE(calc.computed());
    EXPECT_TRUE(calc.items.empty());
    EXPECT_FALSE(calc.ratio);
    EXPECT_TRUE(calc.series[2].vals.empty());
}

TEST(Calculation, RatioNeedsADeflection) {
    EXPECT_EQ(beam::deflection_ratio(3000, 0.0), std::nullopt);
    EXPECT_EQ(beam::deflection_ratio(3000, -1e-9), std::nullopt);
    EXPECT_EQ(beam::deflection_ratio(3000, 2.5), 1200.0);
    // 5e-324 is the smallest positive double, so 2 divided by it overflows to infinity.
    EXPECT_EQ(beam::deflection_ratio(2, 5e-324), std::nullopt); // no finite ratio
}

} // namespace
