#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/batch/batch_in_memory.h"

namespace {

const char* const computed_row =
    "B1,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,";

struct SeparatorCase {
    const char* name;
    std::string input;
    QChar delimiter;       // null: decided
    const char* first_row; // the output's first row after its header
    const char* note;      // told of the separator, or empty
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.name;
}

const SeparatorCase separator_cases[] = {
    {"Commas",
     "name,span,support,I,E,type1,w1\nB1,3000,pin,43740000,90000,uniform,100\n",
     {},
     computed_row,
     ""},
    {"Tabs",
     "name\tspan\tsupport\tI\tE\ttype1\tw1\nB1\t3000\tpin\t43740000\t90000\tuniform\t100\n",
     {},
     computed_row,
     "区切り文字をタブと判断しました"},
    {"Semicolons",
     "name;span;support;I;E;type1;w1\nB1;\"3,000\";pin;43740000;90000;uniform;100\n",
     {},
     computed_row,
     "区切り文字を「;」と判断しました"},
    // The header decides, not a title above it that holds commas.
    {"TabsUnderATitleWithCommas",
     "Beams, 2026, rev. 2\n\nname\tspan\tsupport\tI\tE\ttype1\tw1\n"
     "B1\t3,000\tpin\t43,740,000\t90,000\tuniform\t100\n",
     {},
     computed_row,
     "区切り文字をタブと判断しました"},
    {"QuotedTabsAndCommasInAName",
     "name\tspan\tsupport\tI\tE\ttype1\tw1\n\"B\t1,2\"\t3000\tpin\t43740000\t90000\tuniform\t100\n",
     {},
     "\"B\t1,2\",150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,"
     "1119,",
     "区切り文字をタブと判断しました"},
    {"DecimalCommasWithSemicolonsAreRefused",
     "name;span;support;I;E\nB1;3000;pin;\"437,5\";90000\n",
     {},
     "B1,,,,,,,,,,,,,,\"列「I」: 「437,5」は0以上の数値ではありません\"",
     "区切り文字を「;」と判断しました"},
    // Asked for, the separator is not decided.
    {"AskedForTabs",
     "name\tspan\tsupport\tI\tE\ttype1\tw1\nB1\t3000\tpin\t43740000\t90000\tuniform\t100\n", u'\t',
     computed_row, ""},
    {"AskedForSemicolonsInATableOfCommas", "x;name,span,support,I,E\n", u';', "", ""},
    {"NoHeaderFoundStaysWithCommas", "a\tb\n", {}, "", ""},
};

class Separators : public testing::TestWithParam<SeparatorCase> {};

TEST_P(Separators, AreDecidedFromTheHeaderOrAsAskedFor) {
    const SeparatorCase& c = GetParam();
    BatchOptions options;
    options.delimiter = c.delimiter;
    std::vector<std::string> notes;
    options.report_note = [&](const QString& note) { notes.push_back(note.toStdString()); };
    const BatchInMemory r = run_in_memory(c.input, options);
    if (std::string(c.first_row).empty()) {
        EXPECT_EQ(r.outcome.status, BatchStatus::failed);
    } else {
        const std::string output = r.output.toStdString();
        const std::size_t after_header = output.find("\r\n") + 2;
        EXPECT_EQ(output.substr(after_header), std::string(c.first_row) + "\r\n");
    }
    // The separator is told first, when it is not a comma.
    const bool told = !notes.empty() && notes.front().starts_with("区切り文字");
    EXPECT_EQ(told ? notes.front() : std::string(), c.note);
}

INSTANTIATE_TEST_SUITE_P(Tables, Separators, testing::ValuesIn(separator_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
