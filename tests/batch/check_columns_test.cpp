#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_table.h"
#include "files/failure_text.h"
#include "model/beam_calculation.h"
#include "model/field_text.h"
#include "design/material_checks.h"
#include "design/member_check.h"
#include "tests/batch/batch_in_memory.h"

namespace {

using beam::CheckTexts;
using beam::LimitTexts;
using beam::SectionShape;
using beam::SectionTexts;

const std::string beam_header = "name,span,support,I,E,type1,w1";
const std::string check_header = ",section,B,H,D,t1,t2,Z,A,kappa,fb,fs,n,limit_mm,creep";
const std::string checks_out = ",M_kNm,Q_kN,sigma_b_Nmm2,ratio_b,tau_Nmm2,ratio_s,"
                               "delta_creep_mm,delta_limit_mm,ratio_d,verdict,fb_Nmm2,fs_Nmm2";
const std::size_t value_cells = 13;
// name, values, message, the checks and the allowable stresses used.
const std::size_t row_cells =
    1 + value_cells + 1 + beam::check_columns.size() + beam::allowable_columns.size();

// The verdict of an output row, before the allowable stresses.
std::string verdict_of(const std::vector<std::string>& row) {
    return row.size() < row_cells ? "(short row)"
                                  : row[row_cells - 1 - beam::allowable_columns.size()];
}

// A row of a beam of 3000 mm, pinned, under 100 kgf/m.
std::string beam_row(const std::string& i) {
    return "c,3000,pin," + i + ",90000,uniform,100";
}

std::vector<std::vector<std::string>> records_of(const QByteArray& output) {
    std::vector<std::vector<std::string>> records;
    for (const auto& record : csv_records(output)) {
        records.emplace_back();
        for (const QString& cell : record)
            records.back().push_back(cell.toStdString());
    }
    return records;
}

// The output row of one input row under the check header.
std::vector<std::string> checked_row(const std::string& row, const BatchOptions& options = {}) {
    const auto run = run_in_memory(beam_header + check_header + "\n" + row + "\n", options);
    const auto records = records_of(run.output);
    return records.size() == 2 ? records[1] : std::vector<std::string>{};
}

// The values that the same beam gives in a table without checks, with I as typed.
std::vector<std::string> values_with_i(const std::string& i) {
    const auto records = records_of(run_in_memory(beam_header + "\n" + beam_row(i) + "\n").output);
    return {records.at(1).begin() + 1, records.at(1).begin() + 1 + value_cells};
}

SectionTexts rect(const char* b, const char* h) {
    SectionTexts s;
    s.shape = SectionShape::rectangle;
    s.b = b;
    s.h = h;
    return s;
}
SectionTexts circle(const char* d) {
    SectionTexts s;
    s.shape = SectionShape::circle;
    s.d = d;
    return s;
}
SectionTexts i_shape(const char* b, const char* h, const char* t1, const char* t2) {
    SectionTexts s;
    s.shape = SectionShape::i_shape;
    s.b = b;
    s.h = h;
    s.t1 = t1;
    s.t2 = t2;
    return s;
}
SectionTexts typed(const char* z, const char* a, const char* kappa) {
    SectionTexts s;
    s.shape = SectionShape::typed;
    s.z = z;
    s.a = a;
    s.kappa = kappa;
    return s;
}
LimitTexts limits(const char* fb, const char* fs, const char* n = "", const char* mm = "",
                  const char* creep = "") {
    return {.fb = fb, .fs = fs, .n = n, .limit_mm = mm, .creep = creep};
}

// A computed row with check cells: the I it is computed with, the checks the model must be
// asked, or the message that leaves its check columns empty; or a warning beside them.
struct CheckCase {
    const char* name;
    const char* i;     // the cell of I
    const char* cells; // section,B,H,D,t1,t2,Z,A,kappa,fb,fs,n,limit_mm,creep
    const char* i_used;
    CheckTexts texts;
    const char* message;  // empty: checked
    bool figures = false; // checked beside the message, a warning
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

const CheckCase check_cases[] = {
    // I from the helpers when its cell is empty, 90 × 180 being the window's own example.
    {"RectangleGivesI",
     "",
     "rect,90,180,,,,,,,9,0.9,,,",
     "43740000",
     {rect("90", "180"), limits("9", "0.9")},
     ""},
    {"CircleGivesITruncated",
     "",
     "circle,,,150,,,,,,150,90,,,",
     "24850488",
     {circle("150"), limits("150", "90")},
     ""},
    {"ISectionGivesITruncated",
     "",
     "I,100,200,,6,9,,,,156,90,,,",
     "19442884",
     {i_shape("100", "200", "6", "9"), limits("156", "90")},
     ""},
    {"RectangleOfOddSizesGivesAFraction",
     "",
     "rect,105,241,,,,,,,9,0.9,,,",
     "122478308.75",
     {rect("105", "241"), limits("9", "0.9")},
     ""},
    // A typed I stands; the section still serves the checks, and is told apart from it
    // when their I differ by more than 0.5 %.
    {"RectangleKeepsTypedI",
     "50000000",
     "rect,90,180,,,,,,,9,0.9,,,",
     "50000000",
     {rect("90", "180"), limits("9", "0.9")},
     "注意: 断面のI（43740000 mm4）が計算のI（50000000 mm4）と0.5%を超えて異なります",
     true},
    {"CircleKeepsTypedI",
     "30000000",
     "circle,,,150,,,,,,150,90,,,",
     "30000000",
     {circle("150"), limits("150", "90")},
     "注意: 断面のI（24850488 mm4）が計算のI（30000000 mm4）と0.5%を超えて異なります",
     true},
    {"ISectionKeepsTypedI",
     "20000000",
     "I,100,200,,6,9,,,,156,90,,,",
     "20000000",
     {i_shape("100", "200", "6", "9"), limits("156", "90")},
     "注意: 断面のI（19442884 mm4）が計算のI（20000000 mm4）と0.5%を超えて異なります",
     true},
    {"AnotherSectionsIFarAway",
     "100000000",
     "rect,90,180,,,,,,,9,0.9,,,",
     "100000000",
     {rect("90", "180"), limits("9", "0.9")},
     "注意: 断面のI（43740000 mm4）が計算のI（100000000 mm4）と0.5%を超えて異なります",
     true},
    {"TypedIWithinHalfAPercent",
     "43900000",
     "rect,90,180,,,,,,,9,0.9,,,",
     "43900000",
     {rect("90", "180"), limits("9", "0.9")},
     ""},
    // Tenths of a millimetre, also full-width; I from them by the helpers' formulas.
    {"RectangleOfTenths",
     "",
     "rect,90.5,180,,,,,,,9,0.9,,,",
     "43983000",
     {rect("90.5", "180"), limits("9", "0.9")},
     ""},
    {"ISectionOfTenthsFullWidth",
     "",
     "I,１５０,３００,,６．５,９．０,,,,156,90,,,",
     "69325191",
     {i_shape("150", "300", "6.5", "9.0"), limits("156", "90")},
     ""},
    {"CircleOfTenths",
     "",
     "circle,,,150.5,,,,,,150,90,,,",
     "25183488",
     {circle("150.5"), limits("150", "90")},
     ""},
    {"FullWidthPointsInTheReals",
     "４３７４００００．０",
     ",,,,,,486000,16200,,１０．３４,０．７,,,",
     "43740000.0",
     {typed("486000", "16200", ""), limits("10.34", "0.7")},
     ""},
    // Z, A and κ typed, κ blank for 1.5.
    {"TypedSection",
     "43740000",
     ",,,,,,486000,16200,1.2,9,0.9,300,,",
     "43740000",
     {typed("486000", "16200", "1.2"), limits("9", "0.9", "300")},
     ""},
    {"TypedSectionKappaBlank",
     "43740000",
     ",,,,,,486000,16200,,9,0.9,,,",
     "43740000",
     {typed("486000", "16200", ""), limits("9", "0.9")},
     ""},
    {"TypedAsShownBySpreadsheets",
     "43740000",
     ",,,,,,\"486,000\",\"16,200.0\",,9.00,0.90,,,",
     "43740000",
     {typed("486000", "16200.0", ""), limits("9.00", "0.90")},
     ""},
    // The words of the shapes, in any case, with blanks around; digits full-width.
    {"JapaneseRectangle",
     "",
     "矩形,90,180,,,,,,,9,0.9,,,",
     "43740000",
     {rect("90", "180"), limits("9", "0.9")},
     ""},
    {"JapaneseCircle",
     "",
     "円形,,,150,,,,,,150,90,,,",
     "24850488",
     {circle("150"), limits("150", "90")},
     ""},
    {"JapaneseISection",
     "",
     "I形,100,200,,6,9,,,,156,90,,,",
     "19442884",
     {i_shape("100", "200", "6", "9"), limits("156", "90")},
     ""},
    {"WordsInAnyCase",
     "",
     " RECT ,９０,１８０,,,,,,,9,0.9,,,",
     "43740000",
     {rect("90", "180"), limits("9", "0.9")},
     ""},
    {"LowerCaseI",
     "",
     "i形,100,200,,6,9,,,,156,90,,,",
     "19442884",
     {i_shape("100", "200", "6", "9"), limits("156", "90")},
     ""},
    // The limits.
    {"TimberCreepTwo",
     "",
     "rect,90,180,,,,,,,9,0.9,,,2.0",
     "43740000",
     {rect("90", "180"), limits("9", "0.9", "", "", "2.0")},
     ""},
    {"ISectionCreepTwo",
     "",
     "I,100,200,,6,9,,,,156,90,250,,2.0",
     "19442884",
     {i_shape("100", "200", "6", "9"), limits("156", "90", "250", "", "2.0")},
     ""},
    {"CircleCreepTwo",
     "",
     "circle,,,150,,,,,,150,90,,,2",
     "24850488",
     {circle("150"), limits("150", "90", "", "", "2")},
     ""},
    {"LimitInMillimetres",
     "",
     "rect,90,180,,,,,,,9,0.9,200,5,",
     "43740000",
     {rect("90", "180"), limits("9", "0.9", "200", "5")},
     ""},
    // The dimensions count only in a row whose section is filled.
    {"SectionEmptyButBFilled",
     "43740000",
     ",90,180,,,,486000,16200,,9,0.9,,,",
     "43740000",
     {typed("486000", "16200", ""), limits("9", "0.9")},
     ""},
    {"SectionEmptyButBFilledWithoutZ",
     "43740000",
     ",90,180,,,,,,,9,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「Z」が空です: 断面係数Zは0.01～1e12の値を入力してください"},
    // Missing or invalid check inputs: the results stand, the check columns stay empty.
    {"MissingFb",
     "",
     "rect,90,180,,,,,,,,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「fb」が空です: 許容曲げ応力度fbは0.01～10000の値を入力してください"},
    {"InvalidN",
     "",
     "rect,90,180,,,,,,,9,0.9,abc,,",
     "43740000",
     {},
     "検定なし: 列「n」の「abc」: たわみ制限L/nのnは1～10000の値を入力してください"},
    {"ZeroN",
     "",
     "rect,90,180,,,,,,,9,0.9,0,,",
     "43740000",
     {},
     "検定なし: 列「n」の「0」: たわみ制限L/nのnは1～10000の値を入力してください"},
    // Limits that stand for no member, which would print infinite or 300-digit figures.
    {"TinyFb",
     "",
     "rect,90,180,,,,,,,1e-308,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「fb」の「1e-308」: 許容曲げ応力度fbは0.01～10000の値を入力してください"},
    {"HugeN",
     "",
     "rect,90,180,,,,,,,9,0.9,1e300,,",
     "43740000",
     {},
     "検定なし: 列「n」の「1e300」: たわみ制限L/nのnは1～10000の値を入力してください"},
    {"TinyN",
     "",
     "rect,90,180,,,,,,,9,0.9,1e-308,,",
     "43740000",
     {},
     "検定なし: 列「n」の「1e-308」: たわみ制限L/nのnは1～10000の値を入力してください"},
    {"HugeZ",
     "43740000",
     ",,,,,,1e300,16200,,9,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「Z」の「1e300」: 断面係数Zは0.01～1e12の値を入力してください"},
    {"CreepBelowOne",
     "",
     "rect,90,180,,,,,,,9,0.9,,,0.5",
     "43740000",
     {},
     "検定なし: 列「creep」の「0.5」: 変形増大係数αは1～10の値を入力してください"},
    {"NegativeFs",
     "",
     "rect,90,180,,,,,,,9,-1,,,",
     "43740000",
     {},
     "検定なし: 列「fs」の「-1」: 許容せん断応力度fsは0.01～10000の値を入力してください"},
    {"KappaZero",
     "43740000",
     ",,,,,,486000,16200,0,9,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「kappa」の「0」: せん断応力度の係数κは1～10の値を入力してください"},
    {"WebWiderThanFlanges",
     "20000000",
     "I,50,200,,60,9,,,,156,90,,,",
     "20000000",
     {},
     "検定なし: 列「t1」の「60」: t1の値がBより大きい、又はt1の値が不正です"},
    // Like the window's helper, an empty I takes the formula's I of any proportions; the
    // checks refuse them.
    {"WebWiderWithoutI",
     "",
     "I,50,200,,60,9,,,,156,90,,,",
     "38357140",
     {},
     "検定なし: 列「t1」の「60」: t1の値がBより大きい、又はt1の値が不正です"},
    {"FlangesMeet",
     "20000000",
     "I,100,180,,6,99,,,,156,90,,,",
     "20000000",
     {},
     "検定なし: 列「t2」の「99」: t2の2倍がH以上、又はt2の値が不正です"},
    {"ZeroBreadthWithTypedI",
     "43740000",
     "rect,0,180,,,,,,,9,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「B」の「0」: Bの値が0又は不正です"},
    {"HundredthsOfBWithTypedI",
     "43740000",
     "rect,90.55,180,,,,,,,9,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「B」の「90.55」: Bは小数1桁（0.1 mm）までで入力してください"},
    {"UnknownShapeWithTypedI",
     "43740000",
     "box,90,180,,,,,,,9,0.9,,,",
     "43740000",
     {},
     "検定なし: 列「section」: "
     "「box」は断面の形ではありません（rect、circle、I、矩形、円形、I形）"},
};

class CheckColumnsRows : public testing::TestWithParam<CheckCase> {};

// Values as with the I that the row stands for; checks as the model makes them of the same
// texts, or the message alone.
TEST_P(CheckColumnsRows, CarryTheModelsChecksOrItsMessage) {
    const CheckCase& c = GetParam();
    const std::vector<std::string> got = checked_row(beam_row(c.i) + "," + c.cells);
    ASSERT_EQ(got.size(), row_cells);
    EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.begin() + 1 + value_cells),
              values_with_i(c.i_used));
    EXPECT_EQ(got[1 + value_cells], c.message);

    std::vector<std::string> checks(got.begin() + 2 + value_cells, got.end());
    std::vector<std::string> want(row_cells - 2 - value_cells);
    if (!*c.message || c.figures) {
        beam::BeamTexts in;
        in.span = "3000";
        in.i = c.i_used;
        in.e = "90000";
        // Unused fields hold what the window starts with, as in the batch.
        for (beam::LoadTexts& load : in.loads)
            load.a = load.b = load.w = beam::start_text::load;
        in.loads[0].enabled = true;
        in.loads[0].w = "100";
        const beam::BeamCalculation calc = beam::calculate_beam(in);
        ASSERT_TRUE(calc.computed()) << calc.message;
        const auto member = beam::parse_member(c.texts, ".");
        ASSERT_TRUE(member) << member.error().why;
        const auto checked = beam::check_member(*member, calc);
        const auto cells = beam::check_cells(checked.result, ".");
        want.assign(cells.begin(), cells.end());
        const auto allowable = beam::allowable_cells(checked.result, ".");
        want.insert(want.end(), allowable.begin(), allowable.end());
    }
    EXPECT_EQ(checks, want);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckColumnsRows, testing::ValuesIn(check_cases));

// A 90 × 180 timber beam worked by hand: M = 100·3²/8 kgf·m = 1.10 kN·m, Q = 150 kgf =
// 1.47 kN; Z = 486000 mm3, σb = 2.27 N/mm2 (0.2522 of 9, shown 0.26); τ = 1.5·Q/A = 0.14
// (0.1513 of 0.9, shown 0.16); δ = 2.679 mm, twice for creep 5.36 against L/300 = 10.
TEST(CheckColumns, AHandWorkedTimberBeam) {
    const auto got = checked_row(beam_row("") + ",rect,90,180,,,,,,,9,0.9,,,2.0");
    ASSERT_EQ(got.size(), 27u);
    EXPECT_EQ(std::vector<std::string>(got.begin() + 14, got.end()),
              (std::vector<std::string>{"", "1.10", "1.47", "2.27", "0.26", "0.14", "0.16", "5.36",
                                        "10.00", "0.54", "OK", "9.00", "0.90"}));
}

// A row refused for its beam stays as it is in a table without checks, and so does a row
// whose I the section should have given and could not.
struct RefusedCase {
    const char* name;
    const char* row;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase refused_cases[] = {
    {"SpanNotANumber", "c,x,pin,43740000,90000,uniform,100,rect,90,180,,,,,,,9,0.9,,,",
     "列「span」: 「x」は0以上の整数ではありません"},
    {"HelperRefusesBreadth", "c,3000,pin,,90000,uniform,100,rect,0,180,,,,,,,9,0.9,,,",
     "列「B」の「0」: Bの値が0又は不正です"},
    {"HelperRefusesDiameter", "c,3000,pin,,90000,uniform,100,circle,,,,,,,,,9,0.9,,,",
     "列「D」が空です: dの値が0又は不正です"},
    {"DimensionBeyondTheField", "c,3000,pin,,90000,uniform,100,rect,1000,180,,,,,,,9,0.9,,,",
     "列「B」の「1000」: Bは1～999.9 mmの値を入力してください"},
    {"FlangeBeyondTheField", "c,3000,pin,,90000,uniform,100,I,100,200,,6,100,,,,9,0.9,,,",
     "列「t2」の「100」: t2は1～99.9 mmの値を入力してください"},
    {"WebInHundredths", "c,3000,pin,,90000,uniform,100,I,150,300,,6.55,9,,,,9,0.9,,,",
     "列「t1」の「6.55」: t1は小数1桁（0.1 mm）までで入力してください"},
    {"UnknownShapeWithoutI", "c,3000,pin,,90000,uniform,100,box,90,180,,,,,,,9,0.9,,,",
     "列「section」: 「box」は断面の形ではありません（rect、circle、I、矩形、円形、I形）"},
};

class CheckColumnsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CheckColumnsRefused, HaveNoValuesAndNoChecks) {
    const RefusedCase& c = GetParam();
    const auto got = checked_row(c.row);
    ASSERT_EQ(got.size(), 27u);
    std::vector<std::string> want(27);
    want[0] = "c";
    want[14] = c.message;
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckColumnsRefused, testing::ValuesIn(refused_cases));

// An empty I with no section is refused as in a table without checks.
TEST(CheckColumns, AnEmptyIWithoutASectionIsRefusedAsToday) {
    const auto today = records_of(run_in_memory(beam_header + "\n" + beam_row("") + "\n").output);
    const auto got = checked_row(beam_row("") + ",,,,,,,,,,9,0.9,,,");
    ASSERT_EQ(today.size(), 2u);
    ASSERT_EQ(got.size(), 27u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 15), today[1]);
}

struct Ran {
    BatchOutcome outcome;
    QByteArray output;
    QStringList notes;
    std::vector<std::pair<qint64, QString>> refused;
};

Ran run(const std::string& table) {
    Ran r;
    BatchOptions options;
    options.report_note = [&r](const QString& note) { r.notes << note; };
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 line = told.line;
        const QString why = shown_why(told);
        r.refused.emplace_back(line, why);
    };
    const auto batch = run_in_memory(table, options);
    r.outcome = batch.outcome;
    r.output = batch.output;
    return r;
}

QByteArray header_of(const QByteArray& output) {
    return output.left(output.indexOf("\r\n"));
}

// Any limit gives the output the check columns, after today's.
TEST(CheckHeader, AnyLimitAddsTheCheckColumns) {
    const QByteArray today = QByteArray("\xEF\xBB\xBF") + batch_output_header;
    for (const char* limit : {"fb", "fs", "n", "limit_mm", "creep", "FB"}) {
        const Ran r = run(beam_header + "," + limit + "\n");
        EXPECT_EQ(header_of(r.output), today + checks_out.c_str()) << limit;
        EXPECT_TRUE(r.notes.isEmpty()) << limit << ": " << r.notes.join(u' ').toStdString();
    }
}

// A section without limits gives I, and the output stays as today's.
TEST(CheckHeader, ASectionWithoutLimitsOnlyGivesI) {
    const Ran r = run(beam_header + ",section,B,H\n" + beam_row("") + ",rect,90,180\n");
    const Ran typed = run(beam_header + "\n" + beam_row("43740000") + "\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed);
    EXPECT_EQ(r.output, typed.output);
}

// A table that keeps B, H, Z, A or kappa for its own purposes (the sizes of a section beside
// the beam, as a remark) reads and writes byte for byte as it did: those columns count only
// beside a section or a limit, and are otherwise ignored and named.
TEST(CheckHeader, RemarksNamedLikeSectionsAreIgnoredAsBefore) {
    const Ran remarks = run("name,span,support,I,E,B,H,Z,A,kappa,type1,w1\n"
                            "c,3000,pin,43740000,90000,105,240,x,y,z,uniform,100\n"
                            "d,3000,pin,,90000,0,0,,,,uniform,100\n");
    const Ran plain =
        run(beam_header + "\n" + beam_row("43740000") + "\nd,3000,pin,,90000,uniform,100\n");
    EXPECT_EQ(remarks.output, plain.output);
    EXPECT_EQ(remarks.outcome.status, plain.outcome.status);
    EXPECT_EQ(remarks.notes,
              QStringList{"使わない列を読み飛ばします: 「B」「H」「Z」「A」「kappa」"});
}

// B and H serve a section, not a typed one: beside limits without section they are remarks.
TEST(CheckHeader, DimensionsWithoutSectionAreIgnoredBesideLimits) {
    const Ran r = run(beam_header + ",B,H,Z,A,fb,fs\n" + beam_row("43740000") +
                      ",90,180,486000,16200,9,0.9\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed);
    EXPECT_EQ(r.notes, QStringList{"使わない列を読み飛ばします: 「B」「H」"});
    const auto records = records_of(r.output);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(verdict_of(records[1]), "OK");
}

// A sheet's row of units under the check columns is passed over as under the others.
TEST(CheckHeader, UnitsUnderTheCheckColumnsMakeAUnitsRow) {
    const Ran r = run(beam_header +
                      ",section,B,H,fb,fs,n,creep\n"
                      ",mm,,mm4,kgf/cm2,,kgf/m,,mm,mm,N/mm2,N/mm²,-,\n" +
                      beam_row("") + ",rect,90,180,9,0.9,,2.0\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed);
    EXPECT_EQ(r.notes, QStringList{"見出しの下の単位の行（2行目）を読み飛ばします"});
    const auto records = records_of(r.output);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(verdict_of(records[1]), "OK");
}

// A table with a section column and no I column reads each row as one whose I cell is blank:
// the section gives I, a rolled shape its own, and a row without a section is refused for
// lacking I. Without section too, the table has no header.
TEST(CheckHeader, WithoutAnIColumnTheSectionGivesI) {
    const std::vector<std::string> rows = {
        "c,3000,pin,%,90000,uniform,100,rect,90,180,9,0.9",
        "d,6000,pin,%,2050000,uniform,1000,H-200×100×5.5×8,,,156,90",
        "e,3000,pin,%,90000,uniform,100,,,,9,0.9", "f,3000,pin,%,90000,uniform,100,circle,,,9,0.9"};
    std::string blank_i = "name,span,support,I,E,type1,w1,section,B,H,fb,fs\n";
    std::string no_i = "name,span,support,E,type1,w1,section,B,H,fb,fs\n";
    for (const std::string& row : rows) {
        const auto at = row.find('%');
        blank_i += row.substr(0, at) + row.substr(at + 1) + "\n";
        no_i += row.substr(0, at - 1) + row.substr(at + 1) + "\n";
    }
    const Ran with_blanks = run(blank_i);
    const Ran without = run(no_i);
    EXPECT_EQ(without.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(without.output, with_blanks.output);
    EXPECT_EQ(without.refused, with_blanks.refused);
    EXPECT_EQ(without.refused.size(), 2u);
    const auto records = records_of(without.output);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(verdict_of(records[1]), "OK");
    EXPECT_FALSE(verdict_of(records[2]).empty());

    const Ran neither = run("name,span,support,E,type1,w1,B,H,fb\n");
    EXPECT_EQ(neither.outcome.status, BatchStatus::failed);
    EXPECT_EQ(neither.outcome.why(), QStringLiteral("見出しに列「I」がありません"));
}

TEST(CheckHeader, ALimitTwiceIsRefused) {
    const Ran r = run(beam_header + ",fb,FB\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::failed);
    EXPECT_EQ(r.outcome.why(), QStringLiteral("見出しに列「fb」が二度あります"));
}

// A row whose checks could not be made is reported as a refused row is, and the batch says
// some rows were refused; its results are written all the same.
TEST(CheckRows, RefusedChecksAreReportedWithTheirRow) {
    const Ran r =
        run(beam_header + check_header + "\n" + beam_row("") + ",rect,90,180,,,,,,,9,0.9,,,\n" +
            beam_row("") + ",rect,90,180,,,,,,,,0.9,,,\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(r.outcome.rows, 2);
    EXPECT_EQ(r.outcome.refused_rows, 1);
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(r.refused[0].first, 3);
    EXPECT_EQ(r.refused[0].second.toStdString(),
              "検定なし: 列「fb」が空です: 許容曲げ応力度fbは0.01～10000の値を入力してください");
}

// A row whose section is not the beam's keeps its figures, but is reported and counted as
// a refused row is, so that the batch's status says that some rows need a look.
TEST(CheckRows, ASectionThatIsNotTheBeamsIsReportedWithItsRow) {
    const Ran r =
        run(beam_header + check_header + "\n" + beam_row("") + ",rect,90,180,,,,,,,9,0.9,,,\n" +
            beam_row("100000000") + ",rect,90,180,,,,,,,9,0.9,,,\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(r.outcome.rows, 2);
    EXPECT_EQ(r.outcome.refused_rows, 1);
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(r.refused[0].first, 3);
    EXPECT_EQ(r.refused[0].second.toStdString(),
              "注意: 断面のI（43740000 mm4）が計算のI（100000000 mm4）と0.5%を超えて異なります");
    const auto records = records_of(r.output);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(verdict_of(records[2]), "OK");
}

// An NG is a result, not a refusal.
TEST(CheckRows, AFailedCheckIsAResult) {
    const Ran r =
        run(beam_header + check_header + "\n" + beam_row("") + ",rect,90,180,,,,,,,1,0.1,,,\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed);
    const auto records = records_of(r.output);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(verdict_of(records[1]), "NG");
}

// The sheets of rows with checks carry them; a row whose checks were refused has a sheet
// without them.
TEST(CheckRows, SheetsGetTheChecksOfTheirRow) {
    std::mutex mutex;
    std::vector<std::pair<QString, std::optional<CheckTexts>>> made;
    BatchOptions options;
    QTemporaryDir dir;
    options.sheets_folder = dir.path();
    options.make_sheet = [&](const BatchRow& row, const beam::BeamCalculation&) {
        const std::lock_guard lock(mutex);
        made.emplace_back(row.name, row.checks);
        return QByteArray("%PDF");
    };
    const auto run = run_in_memory(beam_header + check_header + "\n" +
                                       "a,3000,pin,,90000,uniform,100,rect,90,180,,,,,,,9,0.9,,,2\n"
                                       "b,3000,pin,,90000,uniform,100,rect,90,180,,,,,,,9,,,,\n",
                                   options);
    EXPECT_EQ(run.outcome.status, BatchStatus::some_refused);
    ASSERT_EQ(made.size(), 2u);
    std::sort(made.begin(), made.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    ASSERT_TRUE(made[0].second);
    const CheckTexts& a = *made[0].second;
    EXPECT_EQ(a.section.shape, SectionShape::rectangle);
    EXPECT_EQ(a.section.b, "90");
    EXPECT_EQ(a.section.h, "180");
    EXPECT_EQ(a.limits.fb, "9");
    EXPECT_EQ(a.limits.fs, "0.9");
    EXPECT_EQ(a.limits.creep, "2");
    EXPECT_FALSE(made[1].second);
}

} // namespace
