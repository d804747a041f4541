#include <gtest/gtest.h>

#include <string>

#include "model/beam_input.h"
#include "model/field_text.h"

namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// Blanks are the ASCII controls and the space; other spaces are text.
const TextCase trim_cases[] = {
    {" 12 ", "12"},
    {"\t\r\n7\x01\x1f", "7"},
    {"\x7f"
     "1",
     "\x7f"
     "1"},
    {"\xc2\xa0"
     "1",
     "\xc2\xa0"
     "1"}, // no-break space
    {"\xe3\x80\x80"
     "1",
     "\xe3\x80\x80"
     "1"}, // ideographic space
    {"1 2", "1 2"},
    {"!1!", "!1!"},
    {"   ", ""},
    {"", ""},
};

class TrimBlanks : public testing::TestWithParam<TextCase> {};

TEST_P(TrimBlanks, KeepsWhatIsNoBlank) {
    const TextCase& c = GetParam();
    EXPECT_EQ(beam::trim_blanks(c.text), c.expected);
    EXPECT_EQ(beam::is_blank_text(c.text), std::string(c.expected).empty());
}

INSTANTIATE_TEST_SUITE_P(FieldText, TrimBlanks, testing::ValuesIn(trim_cases));

const TextCase digit_cases[] = {
    {"\xef\xbc\x90\xef\xbc\x99", "09"}, // ０９
    {"1\xef\xbc\x95"
     "3",
     "153"},                          // 1５3
    {"\xef\xbc\x8f", "\xef\xbc\x8f"}, // ／, just below ０
    {"\xef\xbc\x9a", "\xef\xbc\x9a"}, // ：, just above ９
    {"\xef\xbd\x90", "\xef\xbd\x90"}, // ｐ: another lead
    {"\xef\xbc", "\xef\xbc"},         // cut short
    {"\xe3\x80\x80", "\xe3\x80\x80"},
    {"12", "12"},
};

class AsciiDigits : public testing::TestWithParam<TextCase> {};

TEST_P(AsciiDigits, TurnsFullWidthDigitsOnly) {
    EXPECT_EQ(beam::ascii_digits(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FieldText, AsciiDigits, testing::ValuesIn(digit_cases));

// Numbers add the full-width full stop; the digit fields never take it.
TEST(FieldText, AsciiNumberTakesTheFullWidthStopToo) {
    EXPECT_EQ(beam::ascii_number("\xef\xbc\x91\xef\xbc\x8e\xef\xbc\x95"), "1.5"); // １．５
    EXPECT_EQ(beam::ascii_digits("\xef\xbc\x91\xef\xbc\x8e"), "1\xef\xbc\x8e");
    EXPECT_EQ(beam::ascii_number("\xef\xbc\x8d"), "\xef\xbc\x8d"); // －, just below
    EXPECT_EQ(beam::ascii_number("\xe3\x80\x82"), "\xe3\x80\x82"); // 。
}

struct EditCase {
    const char* before;
    const char* after;
    bool accepted;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" -> \"" << c.after << '"';
}

// A field with room for four characters.
const EditCase edit_cases[] = {
    {"", "1234", true},
    {"123", "1234", true},
    {"1234", "12345", false},
    {"500", "5a00", false},
    {"500", "5-00", false},
    {"500", "50", true},
    {"500", "", true},
    {"500", "900", true},
    {"500", "5 00", false},
    {"123456", "12345", true}, // longer than the room, set by the program: may shrink
    {"123456", "1234567", false},
    {"123456", "123457", true}, // replaced in place: no longer than before
    {"1.5", "1.55", true},      // the program's point stays; digits come in
    {"12.5", "12,5", false},
};

class TypedEdit : public testing::TestWithParam<EditCase> {};

TEST_P(TypedEdit, TakesDigitsWithinTheRoom) {
    const EditCase& c = GetParam();
    EXPECT_EQ(beam::accepts_typed_edit(c.before, c.after, 4), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(FieldText, TypedEdit, testing::ValuesIn(edit_cases));

// A field of decimals with room for four characters and "." for its point.
const EditCase decimal_edit_cases[] = {
    {"6", "6.", true},
    {"6.", "6.5", true},
    {"65", "6.5", true},       // a point put between the digits
    {"", ".5", true},
    {"6.5", "6.5.", false},    // a second point
    {"6.5", "6..5", false},
    {"..", "..5", true},       // the program's second point stays; digits come in
    {"6.5", "6,5", false},     // another locale's point
    {"6.5", "-6.5", false},
    {"99.9", "99.99", false},  // beyond the room
    {"6.5", "65", true},
};

class TypedDecimalEdit : public testing::TestWithParam<EditCase> {};

TEST_P(TypedDecimalEdit, TakesDigitsAndOnePointWithinTheRoom) {
    const EditCase& c = GetParam();
    EXPECT_EQ(beam::accepts_typed_edit(c.before, c.after, 4, "."), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(FieldText, TypedDecimalEdit, testing::ValuesIn(decimal_edit_cases));

TEST(TypedDecimalEdit, TheLocalesPointOnly) {
    EXPECT_TRUE(beam::accepts_typed_edit("6", "6,5", 4, ","));
    EXPECT_FALSE(beam::accepts_typed_edit("6", "6.5", 4, ","));
    EXPECT_FALSE(beam::accepts_typed_edit("6,5", "6,5,", 4, ","));
}

struct ShownCase {
    const char* text;
    const char* whole; // the text a field of whole numbers takes
    const char* real;  // the text a field of real numbers takes
    bool fraction;     // a number with a fraction that is not all zeros
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

const ShownCase shown_cases[] = {
    // Grouping commas as a spreadsheet shows them.
    {"51,030,000", "51030000", "51030000", false},
    {"3,640", "3640", "3640", false},
    {"100,000", "100000", "100000", false},
    {"999", "999", "999", false},
    {"1,234,567.25", "1234567.25", "1234567.25", true},
    // A fraction of zeros, as a number shown with decimals.
    {"45.0", "45", "45.0", false},
    {"3,640.00", "3640", "3640.00", false},
    {"0.000", "0", "0.000", false},
    {"45.5", "45.5", "45.5", true},
    {"3,640.50", "3640.50", "3640.50", true},
    {"45.", "45.", "45.", false},
    {".0", ".0", ".0", false},
    {".5", ".5", ".5", false},
    // Commas that may be decimal commas or lists stay for the field to refuse.
    {"1,5", "1,5", "1,5", false},
    {"1,50", "1,50", "1,50", false},
    {"1,5000", "1,5000", "1,5000", false},
    {"0,500", "0,500", "0,500", false},
    {"1234,567", "1234,567", "1234,567", false},
    {",123", ",123", ",123", false},
    {"1,,234", "1,,234", "1,,234", false},
    {"1,234,", "1,234,", "1,234,", false},
    {"1,234,56", "1,234,56", "1,234,56", false},
    {"1,50,000", "1,50,000", "1,50,000", false}, // grouped as lakhs
    {"1.234,56", "1.234,56", "1.234,56", false},
    // Anything else as it is.
    {"-3,640", "-3,640", "-3,640", false},
    {"1.2.3", "1.2.3", "1.2.3", false},
    {"1e7", "1e7", "1e7", false},
    {"abc", "abc", "abc", false},
    {"", "", "", false},
};

class ShownNumber : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumber, GivesTheTextTheFieldTakes) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(beam::shown_number_text(c.text, beam::NumberField::whole), c.whole);
    EXPECT_EQ(beam::shown_number_text(c.text, beam::NumberField::real), c.real);
    EXPECT_EQ(beam::has_fraction(c.text), c.fraction);
}

INSTANTIATE_TEST_SUITE_P(FieldText, ShownNumber, testing::ValuesIn(shown_cases));

TEST(FieldText, LengthCountsWhatTheWindowCounts) {
    EXPECT_EQ(beam::field_length("1234"), 4u);
    EXPECT_EQ(beam::field_length("\xe3\x81\x82"), 1u);     // あ: one unit
    EXPECT_EQ(beam::field_length("\xf0\x9f\x98\x80"), 2u); // an emoji: a surrogate pair
}

TEST(FieldText, SpanIsRefusedBelowTwoAndOtherwiseClamps) {
    EXPECT_TRUE(beam::span_refused("1"));
    EXPECT_TRUE(beam::span_refused("abc"));
    EXPECT_TRUE(beam::span_refused(""));
    EXPECT_FALSE(beam::span_refused("2"));
    EXPECT_EQ(beam::span_of("3000"), 3000);
    EXPECT_EQ(beam::span_of("x"), 2);

    TKaSlots ka;
    for (TKa& slot : ka) {
        slot.setflen(3000);
        slot.setfleft(2500);
    }
    beam::set_span(ka, "2000");
    for (const TKa& slot : ka) {
        EXPECT_EQ(slot.len(), 2000);
        EXPECT_EQ(slot.left(), 2000);
    }
}

} // namespace
