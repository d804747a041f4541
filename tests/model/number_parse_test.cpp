#include <gtest/gtest.h>

#include <optional>

#include "model/number_format.h"
#include "model/number_parse.h"

namespace {

// A text and what the whole-number reads make of it; nullopt: no whole number.
struct IntCase {
    const char* text;
    std::optional<int> value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

const IntCase int_cases[] = {
    {"0", 0},
    {"9999", 9999},
    {"0042", 42},
    {"2147483647", 2147483647},
    {"2147483648", std::nullopt},
    {"-2147483648", -2147483647 - 1},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"+5", 5},
    {"-0", 0},
    {"+-5", std::nullopt},
    {"--5", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"", std::nullopt},
    {" 12 ", 12},
    {"\t7\r\n", 7},
    {"1 2", std::nullopt},
    {"12a", std::nullopt},
    {"0x10", std::nullopt},
    {"1.0", std::nullopt},
    {"1,0", std::nullopt},
    {"1e3", std::nullopt},
    {"１２", std::nullopt}, // full-width digits are no number here
    {"\u3000"
     "12",
     std::nullopt}, // nor is an ideographic space a blank
};

class WholeNumbers : public testing::TestWithParam<IntCase> {};

TEST_P(WholeNumbers, LenientFallsBackAndStrictFails) {
    const IntCase& c = GetParam();
    const beam::Result<int> strict = beam::strict_int(c.text);
    if (c.value) {
        EXPECT_EQ(beam::lenient_int(c.text, -77), *c.value);
        ASSERT_TRUE(strict);
        EXPECT_EQ(*strict, *c.value);
        return;
    }
    EXPECT_EQ(beam::lenient_int(c.text, -77), -77);
    ASSERT_FALSE(strict) << "no conversion error";
    EXPECT_EQ(strict.error().what, c.text);
    // Built in steps: GCC 12 warns falsely of overlap in a + b + c here.
    std::string message = "'";
    message.append(c.text).append("' は有効な整数値ではありません。");
    EXPECT_EQ(strict.error().why, message);
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeNumbers, testing::ValuesIn(int_cases));

struct RealCase {
    const char* text;
    const char* point;
    std::optional<double> value;
};

void PrintTo(const RealCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" with '" << c.point << "'";
}

const RealCase real_cases[] = {
    {"66666666.6666667", ".", 66666666.6666667},
    {"66666666,6666667", ",", 66666666.6666667},
    {"1,5", ".", std::nullopt},
    {"1.5", ",", std::nullopt},  // the other separator is no number
    {"1\u066b5", "\u066b", 1.5}, // a separator of more than one byte
    {"101", ".", 101.0},
    {" 101 ", ".", 101.0},
    {"-3.5", ".", -3.5},
    {"+2", ".", 2.0},
    {"+-2", ".", std::nullopt},
    {".5", ".", 0.5},
    {"5.", ".", 5.0},
    {"1.2.3", ".", std::nullopt},
    {"1,2,3", ",", std::nullopt},
    {"1e7", ".", 1e7},
    {"1e400", ".", std::nullopt},
    {"inf", ".", std::nullopt},
    {"nan", ".", std::nullopt},
    {"", ".", std::nullopt},
    {"abc", ".", std::nullopt},
    {"１０１", ".", std::nullopt},
    {"1234567890123456", ".", 1234567890123456.0},
};

class RealNumbers : public testing::TestWithParam<RealCase> {};

TEST_P(RealNumbers, ReadWithTheSeparatorGiven) {
    const RealCase& c = GetParam();
    EXPECT_EQ(beam::real_number(c.text, c.point), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, RealNumbers, testing::ValuesIn(real_cases));

// As typed, full-width digits and the full-width full stop are ASCII ones; the full stop is
// '.', so it is no separator where ',' is.
const RealCase typed_real_cases[] = {
    {"１０．３４", ".", 10.34},
    {"10．34", ".", 10.34},
    {" ４３７４００００ ", ".", 43740000.0},
    {"１０．３４", ",", std::nullopt},
    {"１０，３４", ",", std::nullopt}, // the full-width comma stays text
    {"１０。３４", ".", std::nullopt}, // nor is the ideographic full stop a point
    {"１０．３．４", ".", std::nullopt},
    {"10.34", ".", 10.34},
    {"10,34", ",", 10.34},
};

class TypedRealNumbers : public testing::TestWithParam<RealCase> {};

TEST_P(TypedRealNumbers, TakeFullWidthDigitsAndPoints) {
    const RealCase& c = GetParam();
    EXPECT_EQ(beam::typed_real_number(c.text, c.point), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedRealNumbers, testing::ValuesIn(typed_real_cases));

TEST(NumberTexts, GeneralAndFixedFormats) {
    using beam::fixed_text, beam::general_text;
    EXPECT_EQ(general_text(43740000.0, "."), "43740000");
    EXPECT_EQ(general_text(200.0 * 200 * 200 * 100 / 12, "."), "66666666.6666667");
    EXPECT_EQ(general_text(1.0 / 12, ","), "0,0833333333333333");
    EXPECT_EQ(fixed_text(150.0, 11, 2, "."), "     150.00");
    EXPECT_EQ(fixed_text(-150.0, 11, 2, ","), "    -150,00");
    EXPECT_EQ(fixed_text(3000.0, 8, 1, "."), "  3000.0");
    EXPECT_EQ(fixed_text(-0.004, 11, 2, "."), "      -0.00");
    EXPECT_EQ(fixed_text(123456789012.5, 11, 2, "."), "123456789012.50"); // the field widens
    // The width counts characters, not the bytes of a separator.
    EXPECT_EQ(fixed_text(1.5, 5, 1, "\u066b"), "  1\u066b5");
    EXPECT_EQ(fixed_text(2.25, 0, 2, "."), "2.25");
}

} // namespace
