#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tests/batch/batch_in_memory.h"

namespace batch_rows_test {
namespace {

const std::string header = "name,span,support,I,E,type1,a1,b1,w1,type2,a2,b2,w2";

struct Ran {
    BatchOutcome outcome;
    std::string rows;                              // the output after its header
    std::vector<std::vector<std::string>> records; // the output read back, header too
    std::vector<std::pair<qint64, std::string>> refused;
};

Ran run(const std::string& input) {
    Ran r;
    BatchOptions options;
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 line = told.line;
        const QString message = shown_why(told);
        r.refused.emplace_back(line, message.toStdString());
    };
    const BatchInMemory batch = run_in_memory(input, options);
    r.outcome = batch.outcome;
    r.rows = batch.output.mid(batch.output.indexOf("\r\n") + 2).toStdString();
    for (const auto& record : csv_records(batch.output)) {
        r.records.emplace_back();
        for (const QString& cell : record)
            r.records.back().push_back(cell.toStdString());
    }
    return r;
}

// One input row and the output row it must give.
struct RowCase {
    const char* name;
    const char* row;
    const char* output;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const uniform_pinned =
    "150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,";
const char* const no_values = ",,,,,,,,,,,,,";

const RowCase row_cases[] = {
    // Computed, with the values the result window shows.
    {"UniformPinned", "b,3000,pin,43740000,90000,uniform,,,100,,,,",
     "b,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,"},
    {"JapaneseWords", "固定,3000,両端固定,43740000,90000,等分布荷重,,,100,,,,",
     "固定,150.00,-150.00,150.00,0.0,-150.00,3000.0,-75.00,-75.00,37.50,1500.0,0.54,1500.0,"
     "5598,"},
    {"WordsInAnyCase", ",3000,PIN,43740000,90000,Point,1000,,1000,,,,",
     ",666.67,-333.33,666.67,0.0,-333.33,3000.0,0.00,0.00,666.67,1000.0,12.29,1367.0,244,"},
    {"NoLoadHasNoRatio", "none,3000,pin,43740000,90000,,,,,,,,",
     "none,0.00,0.00,0.00,0.0,0.00,3000.0,0.00,0.00,0.00,0.0,0.00,0.0,,"},
    {"FractionOfI", "frac,3000,pin,66666666.6666667,90000,uniform,,,100,,,,",
     "frac,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,1.76,1500.0,1706,"},
    {"LoadsOnTheSupport", "s,3000,fix,43740000,2100000,point,3000,,1000,partial,0,3000,50",
     "s,75.00,-75.00,75.00,0.0,-75.00,3000.0,-37.50,-37.50,18.75,1500.0,0.01,1500.0,261273,"},
    {"TwoLoads", "m,2500,fix,43740000,80000,partial,500,700,900,point,1200,,450",
     "m,695.58,-384.42,695.58,0.0,-384.42,2500.0,-369.20,-254.74,245.00,1200.0,2.13,1174.0,"
     "1172,"},
    {"BlanksAndFullWidthDigits", " p , ３０００ , pin ,43740000, 90000 ,uniform, , ,１００,,,,",
     " p ,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,"},
    {"UnusedCellsIgnored", "u,3000,pin,43740000,90000,uniform,xyz,-1,100,,x,y,z",
     "u,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,"},
    {"QuotedName", "\"a, \"\"b\"\"\",3000,pin,43740000,90000,uniform,,,100,,,,",
     "\"a, \"\"b\"\"\",150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,"
     "1500.0,1119,"},
    // Numbers as a spreadsheet shows them: grouped, or with a fraction of zeros.
    {"ShownAsSpreadsheetsShowThem",
     "g,\"3,000\",pin,\"43,740,000\",\"90,000.0\",uniform,0.0,,100.00,,,,",
     "g,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,"},
    {"ShownWithFullWidthDigitsAndBlanks",
     "g,\" ３,０００ \",pin,43740000,90000,uniform,,, 100.0 ,,,,",
     "g,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,"},
    {"EmptyCellsBeyondTheHeader", "e,3000,pin,43740000,90000,uniform,,,100,,,,,,",
     "e,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,"},

    // Refused with the window's own message.
    {"SpanOne", "r,1,pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,梁長さは2以上の値を入力してください"},
    {"SpanEmpty", "r,,pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,梁長さは2以上の値を入力してください"},
    {"IHundred", "r,3000,pin,100,90000,,,,,,,,", "r,,,,,,,,,,,,,,断面二次モーメントが小さすぎます"},
    {"IEmpty", "r,3000,pin,,90000,,,,,,,,", "r,,,,,,,,,,,,,,断面二次モーメントが小さすぎます"},
    {"EHundred", "r,3000,pin,43740000,100,,,,,,,,", "r,,,,,,,,,,,,,,ヤング率が小さすぎます"},
    {"PointBeyondSpan", "r,3000,pin,43740000,90000,point,3001,,10,,,,",
     "r,,,,,,,,,,,,,,aの値が梁長Lより長い、又はａの値が不正です"},
    {"PointWithoutA", "r,3000,pin,43740000,90000,point,,,10,,,,",
     "r,,,,,,,,,,,,,,aの値が梁長Lより長い、又はａの値が不正です"},
    {"PartialBeyondSpan", "r,3000,pin,43740000,90000,partial,2000,1001,10,,,,",
     "r,,,,,,,,,,,,,,a+bの値が梁長Lより長い、又はbの値が不正です"},
    {"PartialWithoutB", "r,3000,pin,43740000,90000,partial,2000,,10,,,,",
     "r,,,,,,,,,,,,,,a+bの値が梁長Lより長い、又はbの値が不正です"},
    {"NoWeight", "r,3000,pin,43740000,90000,uniform,,,,,,,",
     "r,,,,,,,,,,,,,,'' は有効な整数値ではありません。"},
    {"LoadChecksBeforeTheWeight", "r,3000,pin,43740000,90000,uniform,,,,point,,,5",
     "r,,,,,,,,,,,,,,aの値が梁長Lより長い、又はａの値が不正です"},

    // No place for them in the window.
    {"SpanTooLong", "r,12345,pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「span」: 「12345」は4桁を超えています"},
    {"SpanNegative", "r,-5,pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「span」: 「-5」は0以上の整数ではありません"},
    {"SpanFraction", "r,3000.5,pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「span」: 「3000.5」は小数です（この列は整数だけを取ります）"},
    {"WeightFractionGrouped", "r,3000,pin,43740000,90000,uniform,,,\"1,000.5\",,,,",
     "r,,,,,,,,,,,,,,\"列「w1」: 「1,000.5」は小数です（この列は整数だけを取ります）\""},
    {"DecimalCommaInSpan", "r,\"3,5\",pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,\"列「span」: 「3,5」は0以上の整数ではありません\""},
    {"DecimalCommaInI", "r,3000,pin,\"437,4\",90000,,,,,,,,",
     "r,,,,,,,,,,,,,,\"列「I」: 「437,4」は0以上の数値ではありません\""},
    {"FullWidthCommaGroupsNothing", "r,３，０００,pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「span」: 「３，０００」は0以上の整数ではありません"},
    {"GroupedSpanTooLong", "r,\"12,345\",pin,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,\"列「span」: 「12,345」は4桁を超えています\""},
    {"UnknownSupport", "r,3000,hinge,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「support」: "
     "「hinge」は支持条件ではありません（pin、fix、両端ピン、両端固定）"},
    {"NoSupport", "r,3000,,43740000,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「support」: 「」は支持条件ではありません（pin、fix、両端ピン、両端固定）"},
    {"IWithExponent", "r,3000,pin,1e7,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「I」: 「1e7」は0以上の数値ではありません"},
    {"ITwoPoints", "r,3000,pin,1.2.3,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「I」: 「1.2.3」は0以上の数値ではありません"},
    {"ITooLong", "r,3000,pin,12345678901234567,90000,,,,,,,,",
     "r,,,,,,,,,,,,,,列「I」: 「12345678901234567」は16桁を超えています"},
    {"ETooLong", "r,3000,pin,43740000,123456789,,,,,,,,",
     "r,,,,,,,,,,,,,,列「E」: 「123456789」は8桁を超えています"},
    {"UnknownType", "r,3000,pin,43740000,90000,,,,,beam,1,1,1",
     "r,,,,,,,,,,,,,,列「type2」: 「beam」は荷重の種類ではありません（uniform、point、partial、"
     "等分布荷重、集中荷重、一部分等分布荷重）"},
    {"TextForA", "r,3000,pin,43740000,90000,point,abc,,10,,,,",
     "r,,,,,,,,,,,,,,列「a1」: 「abc」は0以上の整数ではありません"},
    {"WeightTooLong", "r,3000,pin,43740000,90000,uniform,,,10000,,,,",
     "r,,,,,,,,,,,,,,列「w1」: 「10000」は4桁を超えています"},
    {"TooFewCells", "r,3000,pin", "r,,,,,,,,,,,,,,列「I」の値がありません"},
    {"CellBeyondTheHeader", "r,3000,pin,43740000,90000,,,,,,,,,,x",
     "r,,,,,,,,,,,,,,見出しのない15列目に値があります"},
    {"LongCellShortenedInTheMessage",
     "r,3000,pin,43740000,90000,point,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,,1,,,,",
     "r,,,,,,,,,,,,,,列「a1」: "
     "「aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…」は0以上の整数ではありません"},
};

class Rows : public testing::TestWithParam<RowCase> {};

TEST_P(Rows, GiveTheirOutputRow) {
    const RowCase& c = GetParam();
    const Ran r = run(header + "\n" + c.row + "\n");
    EXPECT_EQ(r.rows, std::string(c.output) + "\r\n");
    const bool refused = std::string(c.output).find(no_values) != std::string::npos;
    EXPECT_EQ(r.outcome.status, refused ? BatchStatus::some_refused : BatchStatus::computed);
    EXPECT_EQ(r.refused.size(), refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, Rows, testing::ValuesIn(row_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, EveryRowInItsOrderAndEveryRefusalWithItsRow) {
    const Ran r = run(header + "\r\n" + "one,3000,pin,43740000,90000,uniform,,,100,,,,\r\n" +
                      "\r\n" + "two,1,pin,43740000,90000,,,,,,,,\r\n" +
                      "\"three\r\nlines\",3000,pin,43740000,90000,uniform,,,100,,,,\r\n" +
                      "four,3000,pin,,90000,,,,,,,,");
    ASSERT_EQ(r.records.size(), 5u);
    std::vector<std::string> names;
    for (std::size_t k = 1; k < r.records.size(); ++k) {
        ASSERT_EQ(r.records[k].size(), 15u);
        names.push_back(r.records[k][0]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three\r\nlines", "four"}));
    EXPECT_EQ(r.outcome.rows, 4);
    EXPECT_EQ(r.outcome.refused_rows, 2);
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    ASSERT_EQ(r.refused.size(), 2u);
    using Refused = std::pair<qint64, std::string>;
    EXPECT_EQ(r.refused[0], Refused(4, "梁長さは2以上の値を入力してください"));
    // "three\r\nlines" is one row of a spreadsheet.
    EXPECT_EQ(r.refused[1], Refused(6, "断面二次モーメントが小さすぎます"));
}

TEST(Batch, ColumnsInAnyOrderAndCaseWithOnlyTheNeededOnes) {
    const Ran r = run("W1,E,TYPE1,Support,i,SPAN\n100,90000,uniform,pin,43740000,3000\n");
    EXPECT_EQ(r.rows, std::string(",") + uniform_pinned + "\r\n");
}

// A spreadsheet reads UTF-8 as such only after a BOM; --no-bom leaves it out.
TEST(Batch, OutputHeaderAfterABomOrNot) {
    const QByteArray names =
        "name,R1_kgf,R2_kgf,Qmax_kgf,Qmax_x_mm,Qmin_kgf,Qmin_x_mm,M1_kgfm,"
        "M2_kgfm,Mmax_kgfm,Mmax_x_mm,dmax_mm,dmax_x_mm,L_over_dmax,message\r\n";
    for (const bool bom : {true, false}) {
        BatchOptions options;
        options.bom = bom;
        const BatchInMemory batch = run_in_memory(header + "\n", options);
        EXPECT_EQ(batch.outcome.status, BatchStatus::computed);
        EXPECT_EQ(batch.output, (bom ? "\xEF\xBB\xBF" : "") + names);
    }
}

// Tables that cannot be read at all, and why.
struct Unreadable {
    const char* name;
    std::string input;
    const char* error;
    qint64 line;
};

void PrintTo(const Unreadable& c, std::ostream* os) {
    *os << c.name;
}

const Unreadable unreadable_cases[] = {
    {"Empty", "", "見出しの行がありません", 0},
    {"OnlyBlankLines", "\n\r\n,,\n", "見出しの行がありません", 0},
    {"NoSpan", "\nname,support,I,E\n", "見出しに列「span」がありません", 2},
    {"NoSupport", "span,I,E\n", "見出しに列「support」がありません", 1},
    {"NoI", "span,support,E\n", "見出しに列「I」がありません", 1},
    {"NoE", "span,support,I\n", "見出しに列「E」がありません", 1},
    {"MisspeltColumn", "span,support,I,E,typ1\n",
     "見出しの列「typ1」は分かりません（「type1」のことですか）", 1},
    {"RepeatedColumn", "span,support,I,E,Span\n", "見出しに列「span」が二度あります", 1},
    {"UnterminatedHeader", "span,\"support,I,E\n",
     "2列目の引用符が閉じないままファイルが終わっています", 1},
};

class UnreadableTables : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableTables, FailWithTheReason) {
    const Unreadable& c = GetParam();
    const Ran r = run(c.input);
    EXPECT_EQ(r.outcome.status, BatchStatus::failed);
    EXPECT_EQ(r.outcome.why().toStdString(), c.error);
    EXPECT_EQ(r.outcome.failure.line, c.line);
    EXPECT_EQ(r.outcome.stage, BatchOutcome::Stage::input);
}

INSTANTIATE_TEST_SUITE_P(Headers, UnreadableTables, testing::ValuesIn(unreadable_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace batch_rows_test
