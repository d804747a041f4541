#include "design/section_helpers.h"
#include "tests/design/section_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace section_helpers_test {
namespace {

using beam::SectionShape;
using beam::SectionTexts;

using section_texts::circle;
using section_texts::i_shape;
using section_texts::rectangle;

struct HelperCase {
    const char* name;
    SectionTexts section;
    const char* point;
    const char* i_text;          // the text of I, or nullptr when refused
    const char* field = nullptr; // the field refused
    const char* why = nullptr;
};

void PrintTo(const HelperCase& c, std::ostream* os) {
    *os << c.name;
}

// H-300×150×6.5×9 by hand: (150·300³ − 143.5·282³) / 12 = 69,325,191.5 mm4.
const HelperCase helper_cases[] = {
    {"WebOfTenths", i_shape("150", "300", "6.5", "9"), ".", "69325191"},
    {"WebOfFullWidthTenths", i_shape("150", "300", "６．５", "9"), ".", "69325191"},
    {"WebOfWholeMillimetres", i_shape("150", "300", "65", "9"), ".", "178650810"},
    {"PointWithoutTenths", i_shape("150", "300", "6.", "9"), ".", "68390784"},
    {"ZeroTenths", i_shape("150", "300", "6.0", "9"), ".", "68390784"},
    {"EveryDimensionOfTenths", i_shape("150.5", "300.5", "6.5", "9.5"), ".", "72640627"},
    {"DecimalComma", i_shape("150", "300", "6,5", "9"), ",", "69325191"},
    {"RectangleOfTenths", rectangle("90.5", "180"), ".", "43983000"},
    {"RectangleLargest", rectangle("999.9", "999.9"), ".", "83300004999.6667"},
    {"RectangleCommaWritten", rectangle("90,5", "100"), ",", "7541666,66666667"},
    {"CircleOfTenths", circle("180.5"), ".", "52104918"},
    {"CircleLargest", circle("999.9"), ".", "49067753203"},
    // What cannot be read is refused as the checks refuse it, naming the field.
    {"WebTooFine", i_shape("150", "300", "6.55", "9"), ".", nullptr, "t1",
     "t1は小数1桁（0.1 mm）までで入力してください"},
    {"FlangeNoNumber", i_shape("150", "300", "6.5", "."), ".", nullptr, "t2",
     "t2の値が0又は不正です"},
    {"WebBelowOneMillimetre", i_shape("150", "300", "0.5", "9"), ".", nullptr, "t1",
     "t1は1～99.9 mmの値を入力してください"},
    {"FlangeTooLong", i_shape("150", "300", "6.5", "100"), ".", nullptr, "t2",
     "t2は1～99.9 mmの値を入力してください"},
    {"PointOfAnotherLocale", i_shape("150", "300", "6.5", "9"), ",", nullptr, "t1",
     "t1の値が0又は不正です"},
    {"TwoPoints", i_shape("150", "300", "6.5.5", "9"), ".", nullptr, "t1", "t1の値が0又は不正です"},
    {"BreadthTooLong", rectangle("1000", "180"), ".", nullptr, "B",
     "Bは1～999.9 mmの値を入力してください"},
    {"DepthTooFine", rectangle("90", "999.95"), ".", nullptr, "H",
     "Hは小数1桁（0.1 mm）までで入力してください"},
    {"DiameterNoNumber", circle("."), ".", nullptr, "D", "dの値が0又は不正です"},
    {"DiameterOfZeroTenths", circle("0.0"), ".", nullptr, "D", "dの値が0又は不正です"},
    // B is judged whole before H is read, as ever.
    {"BreadthZeroBeforeDepthUnread", rectangle("0", "x"), ".", nullptr, "B",
     "Bの値が0又は不正です"},
    {"DepthEmptyAfterBreadthOfTenths", rectangle("9.5", ""), ".", nullptr, "H",
     "Hの値が0又は不正です"},
};

class HelperIText : public testing::TestWithParam<HelperCase> {};

TEST_P(HelperIText, TakesTenthsAndRefusesWhatItCannotRead) {
    const HelperCase& c = GetParam();
    const auto outcome = beam::helper_i_text(c.section, c.point);
    if (c.i_text) {
        ASSERT_TRUE(outcome) << outcome.error().why;
        EXPECT_EQ(*outcome, c.i_text);
    } else {
        ASSERT_FALSE(outcome) << *outcome;
        EXPECT_EQ(outcome.error().what, c.field);
        EXPECT_EQ(outcome.error().why, c.why);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HelperIText, testing::ValuesIn(helper_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole millimetres, blanks and zeros included, give the very I or refusal of the whole-mm
// formulas; so do the negatives that only the program can put into a field.
const std::vector<const char*> whole_sections = {"",    "0",   "1",   "7",  "10",  "99",
                                                 "100", "180", "999", "-5", " 90 "};
const std::vector<const char*> whole_thicknesses = {"", "0", "1", "9", "10", "99", "-3"};

void expect_same(const beam::SectionOutcome& now, const beam::SectionOutcome& whole,
                 const std::string& where) {
    ASSERT_EQ(now.has_value(), whole.has_value()) << where;
    if (now)
        EXPECT_EQ(*now, *whole) << where;
    else
        EXPECT_EQ(now.error().why, whole.error().why) << where;
}

TEST(HelperIText, WholeMillimetresGiveTheWholeMillimetreI) {
    for (const char* b : whole_sections) {
        expect_same(beam::helper_i_text(circle(b), "."), beam::circle_section(b), b);
        for (const char* h : whole_sections) {
            const std::string bh = std::string(b) + " x " + h;
            expect_same(beam::helper_i_text(rectangle(b, h), ","),
                        beam::rectangle_section(b, h, ","), bh);
            for (const char* t1 : whole_thicknesses)
                for (const char* t2 : whole_thicknesses)
                    expect_same(beam::helper_i_text(i_shape(b, h, t1, t2), "."),
                                beam::i_section(b, h, t1, t2), bh + " x " + t1 + " x " + t2);
        }
    }
}

TEST(HelperIText, TypedSectionsHaveNoHelper) {
    EXPECT_EQ(beam::helper_i_text({.shape = SectionShape::typed, .z = "1000"}, ".").value(), "");
}

} // namespace
} // namespace section_helpers_test
