#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "batch/header_rules.h"
#include "tests/batch/batch_in_memory.h"

namespace table_header_test {
namespace {

struct Ran {
    BatchOutcome outcome;
    std::vector<std::vector<std::string>> records; // the output, header too
    std::vector<qint64> refused_rows;
    std::vector<std::string> notes;
};

Ran run(const std::string& table) {
    Ran r;
    BatchOptions options;
    options.report_note = [&r](const QString& note) { r.notes.push_back(note.toStdString()); };
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 row = told.line;
        r.refused_rows.push_back(row);
    };
    const BatchInMemory batch = run_in_memory(table, options);
    r.outcome = batch.outcome;
    for (const auto& record : csv_records(batch.output)) {
        r.records.emplace_back();
        for (const QString& cell : record)
            r.records.back().push_back(cell.toStdString());
    }
    return r;
}

const std::string header = "name,span,support,I,E,type1,w1";
const std::string beam = "B1,3000,pin,43740000,90000,uniform,100";

// A sheet as an engineer keeps it: a title, a blank row, the header, its units.
TEST(TitleAndUnits, ArePassedOverWithNotesAndRowsKeepTheirNumbers) {
    const Ran r = run("梁計算リスト　2026年12月,,,,,,\n"
                      "\"作成: 設計部\n第2版\",,,,,,\n"
                      ",,,,,,\n" +
                      header + "\n,mm,,mm4,kgf/cm2,,kgf/m\n" + beam + "\nB2,1,pin,1,1,,\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused) << r.outcome.why().toStdString();
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[1][0], "B1");
    EXPECT_EQ(r.records[1][1], "150.00");
    EXPECT_EQ(r.refused_rows, std::vector<qint64>{7});
    EXPECT_EQ(r.notes, (std::vector<std::string>{
                           "見出し（4行目）より上の2行を読み飛ばします",
                           "見出しの下の単位の行（5行目）を読み飛ばします",
                       }));
}

TEST(TitleAndUnits, NoNotesForAPlainTable) {
    const Ran r = run(header + "\n" + beam + "\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed);
    EXPECT_TRUE(r.notes.empty());
}

// The row under the header, and whether it is a row of units.
struct UnitsCase {
    const char* row;
    bool units;
};

void PrintTo(const UnitsCase& c, std::ostream* os) {
    *os << c.row;
}

const UnitsCase units_cases[] = {
    {",mm,,mm4,kgf/cm2,,kgf/m", true},
    {"単位,mm,-,mm^4,kgf/cm^2,－,kgf", true},
    {",(mm),,[mm4],（kgf/cm²）,,kN/m", true},
    {",㎜,,cm4,N/mm²,,kN·m", true},
    {",MM,,MM4,KGF/CM2,,KGF・M", true},
    {",mm,,,,,", true},
    {"名前,-,,,,,", false}, // a name and a dash but no unit: a row of beams (a name alone is a
                            // heading, see heading_rows_test.cpp)
    {",,,,,,kgf", true},
    {",mm,pin,mm4,kgf/cm2,,", false},
    {",mm,,mm4,kgf/cm2,uniform,", false},
    {",3000,,mm4,kgf/cm2,,", false},
    {",mm,,mm4,kgf/cm2,,100", false},
    {",mm,,mm4,inch,,", false},
    {",mm,,mm4,kgf/cm2/,,", false},
    {",mm,,mm4,1e7,,", false},
    {"B0,3000,pin,43740000,90000,uniform,100", false},
};

class RowUnderTheHeader : public testing::TestWithParam<UnitsCase> {};

TEST_P(RowUnderTheHeader, IsSkippedOnlyWhenItHoldsUnits) {
    const UnitsCase& c = GetParam();
    const Ran r = run(header + "\n" + c.row + "\n" + beam + "\n");
    ASSERT_NE(r.outcome.status, BatchStatus::failed) << r.outcome.why().toStdString();
    EXPECT_EQ(r.records.size(), c.units ? 2u : 3u);
    EXPECT_EQ(r.records.back()[0], "B1");
    EXPECT_EQ(r.notes.size(), c.units ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Units, RowUnderTheHeader, testing::ValuesIn(units_cases));

TEST(TitleAndUnits, OnlyTheRowDirectlyUnderTheHeaderMayBeUnits) {
    const Ran r = run(header + "\n" + beam + "\n,mm,,mm4,kgf/cm2,,kgf/m\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(r.refused_rows, std::vector<qint64>{3});
}

// Tables whose header cannot be found, and where that ends. The rows are made when the case
// runs, so listing the tests costs nothing.
struct NoHeader {
    const char* name;
    std::function<std::string()> input;
    const char* error;
    qint64 row;
};

void PrintTo(const NoHeader& c, std::ostream* os) {
    *os << c.name;
}

std::string rows_of(int count, const std::string& row) {
    std::string rows;
    for (int k = 0; k < count; ++k)
        rows += row + "\n";
    return rows;
}

const NoHeader no_header_cases[] = {
    {"HeaderInTheFiftiethRow", [] { return rows_of(49, "title") + "span,support,I,E\n"; }, "", 0},
    {"HeaderBeyondTheFiftiethRow", [] { return rows_of(50, "title") + "span,support,I,E\n"; },
     "見出しの行がありません", 0},
    {"BlankLinesAreNoRowsToSearch", [] { return rows_of(100, ",,") + "span,support,I,E\n"; }, "",
     0},
    {"AMillionRowsWithoutAHeader", [] { return rows_of(1000000, "x,y"); }, "見出しの行がありません",
     0},
    {"TheRowMostLikeAHeaderSaysWhy",
     [] { return std::string("title\nspan,I\nname,span,support,I\n"); },
     "見出しに列「E」がありません", 3},
    {"AMisspeltRequiredColumn", [] { return std::string("title\nname,spam,support,I,E\n"); },
     "見出しの列「spam」は分かりません（「span」のことですか）", 2},
    {"ATitleRowWithAnOpenQuote", [] { return std::string("\"title\n"); },
     "1列目の引用符が閉じないままファイルが終わっています", 1},
};

class HeaderSearch : public testing::TestWithParam<NoHeader> {};

TEST_P(HeaderSearch, EndsWithTheReason) {
    const NoHeader& c = GetParam();
    const Ran r = run(c.input());
    if (std::string(c.error).empty()) {
        EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
        return;
    }
    EXPECT_EQ(r.outcome.status, BatchStatus::failed);
    EXPECT_EQ(r.outcome.why().toStdString(), c.error);
    EXPECT_EQ(r.outcome.failure.line, c.row);
}

INSTANTIATE_TEST_SUITE_P(Tables, HeaderSearch, testing::ValuesIn(no_header_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace table_header_test
