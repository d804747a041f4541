#include <gtest/gtest.h>

#include <string>

#include "tables/csv_writer.h"
#include "tests/batch/batch_in_memory.h"

namespace {

struct NameCase {
    const char* name;   // as the input holds it, a CSV cell
    const char* output; // the output's name cell, read back
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

// A spreadsheet would run a cell led by one of these as a formula.
const NameCase name_cases[] = {
    {"=1+1", "'=1+1"},
    {"+81 3", "'+81 3"},
    {"-2F", "'-2F"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"\"=HYPERLINK(\"\"http://x\"\")\"", "'=HYPERLINK(\"http://x\")"},
    {"\"\tx\"", "'\tx"},
    {"\"\rx\"", "'\rx"},
    {"B1=2", "B1=2"},
    {"'=1", "'=1"},
    {"＝1", "＝1"},
    {"", ""},
};

class NamesInTheOutput : public testing::TestWithParam<NameCase> {};

TEST_P(NamesInTheOutput, AreShownAsTextComputedOrRefused) {
    const NameCase& c = GetParam();
    const std::string table = std::string("name,span,support,I,E,type1,w1\n") + c.name +
                              ",3000,pin,43740000,90000,uniform,100\n" + c.name +
                              ",1,pin,43740000,90000,,\n";
    const BatchInMemory r = run_in_memory(table);
    const auto records = csv_records(r.output);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].front().toStdString(), c.output) << "computed";
    EXPECT_EQ(records[2].front().toStdString(), c.output) << "refused";
    EXPECT_EQ(records[1][1].toStdString(), "150.00") << "numbers stay numbers";
}

INSTANTIATE_TEST_SUITE_P(CsvInjection, NamesInTheOutput, testing::ValuesIn(name_cases));

TEST(CsvInjection, OnlyTextCellsAreGuarded) {
    EXPECT_EQ(text_cell("-150.00"), "'-150.00");
    EXPECT_EQ(csv_record({"-150.00", "a"}), "-150.00,a\r\n");
}

} // namespace
