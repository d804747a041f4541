#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/failure_text.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/tables/sheet_zips.h"

// A cell whose formula failed, or that holds a formula without its result, is refused where
// the batch reads it, naming it, as a cell it cannot read; never read as empty or as text.
namespace {

using Refusals = std::vector<std::pair<qint64, std::string>>;

struct Ran {
    BatchOutcome outcome;
    std::vector<std::vector<QString>> records;
    Refusals refused;
};

Ran run(const QByteArray& file) {
    Ran r;
    BatchOptions options;
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 row = told.line;
        const QString message = shown_why(told);
        r.refused.emplace_back(row, message.toStdString());
    };
    const BatchInMemory batch = run_in_memory(file.toStdString(), options);
    r.outcome = batch.outcome;
    r.records = csv_records(batch.output);
    return r;
}

constexpr std::size_t verdict = 24; // the output's last check cell

// Calc's own files (scripts/make_sheet_fixtures.sh): one error cell in each row of beams.
TEST(FormulaCells, CalcErrorsAreRefusedWhereTheyAreRead) {
    for (const char* file : {"formula_errors.ods", "formula_errors.xlsx"}) {
        SCOPED_TRACE(file);
        QFile in(QStringLiteral(BATCH_FIXTURES "/") + QString::fromLatin1(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const Ran r = run(in.readAll());
        // Calc writes SQRT(-1) as #VALUE! in an .xlsx.
        const std::string invalid =
            QString::fromLatin1(file).endsWith(u"ods") ? "Err:502" : "#VALUE!";
        const Refusals refused = {
            {3, "列「type2」: 「#N/A」は計算式のエラーです"},
            {4, "検定なし: 列「creep」: 「#N/A」は計算式のエラーです"},
            {5, "検定なし: 列「n」: 「#DIV/0!」は計算式のエラーです"},
            {6, "検定なし: 列「limit_mm」: 「#VALUE!」は計算式のエラーです"},
            {7, "検定なし: 列「fb」: 「" + invalid + "」は計算式のエラーです"},
            {8, "列「I」: 「#DIV/0!」は計算式のエラーです"},
            {9, "列「span」: 「#N/A」は計算式のエラーです"},
            {11, "列「name」: 「#N/A」は計算式のエラーです"},
        };
        EXPECT_EQ(r.refused, refused);
        EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
        ASSERT_EQ(r.records.size(), 11u);
        // Computed: the row without errors, those whose checks were refused, the remark's.
        for (std::size_t row : {1, 3, 4, 5, 6, 9})
            EXPECT_FALSE(r.records[row][1].isEmpty()) << row;
        for (std::size_t row : {1, 9})
            EXPECT_EQ(r.records[row][verdict], QStringLiteral("OK")) << row;
        for (std::size_t row : {2, 7, 8, 10})
            EXPECT_TRUE(r.records[row][1].isEmpty()) << row;
        EXPECT_EQ(r.records[10][0], QStringLiteral("#N/A"));
    }
}

// Hand-made files: the same table with one cell an error, or a formula without its result (as
// a program writes it that does not compute), in .xlsx and in .ods.
const std::vector<QString> headings = {
    "name",    "span", "support", "I",  "E",  "type1", "w1",       "type2", "w2",      "備考",
    "section", "B",    "H",       "fb", "fs", "n",     "limit_mm", "creep", "project", "designer"};
const std::vector<QString> beam = {"b1",  "3000", "pin",  "",     "90000",  "uniform", "100",
                                   "",    "",     "memo", "rect", "90",     "180",     "9",
                                   "0.9", "",     "",     "2",    "倉庫棟", "山田"};

// A formula without its result: no value at all, or an empty one (openpyxl's <v></v>, an .ods
// number without its value).
enum class Kind { error, no_result, empty_result };
enum class Format { xlsx, ods };

QByteArray xlsx_cell(const QString& text, std::optional<Kind> kind) {
    if (kind == Kind::error)
        return "<c t=\"e\"><f>NA()</f><v>" + text.toUtf8() + "</v></c>";
    if (kind == Kind::no_result)
        return "<c><f>B2*2</f></c>";
    if (kind == Kind::empty_result)
        return "<c><f>B2*2</f><v></v></c>";
    return "<c t=\"inlineStr\"><is><t>" + text.toUtf8() + "</t></is></c>";
}

QByteArray ods_cell(const QString& text, std::optional<Kind> kind) {
    if (kind == Kind::error)
        return "<table:table-cell table:formula=\"of:=NA()\" office:value-type=\"string\" "
               "office:string-value=\"\" calcext:value-type=\"error\"><text:p>" +
               text.toUtf8() + "</text:p></table:table-cell>";
    if (kind == Kind::no_result)
        return "<table:table-cell table:formula=\"of:=[.B2]*2\"/>";
    if (kind == Kind::empty_result)
        return "<table:table-cell table:formula=\"of:=[.B2]*2\" office:value-type=\"float\" "
               "office:value=\"\"><text:p/></table:table-cell>";
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text.toUtf8() +
           "</text:p></table:table-cell>";
}

// The header and the beam, the cell `column` of row `row` (1 or 2) made of `kind`.
QByteArray table(Format format, Kind kind, std::size_t row, std::size_t column) {
    QByteArray rows;
    for (std::size_t r = 1; r <= 2; ++r) {
        const std::vector<QString>& cells = r == 1 ? headings : beam;
        rows += format == Format::xlsx ? "<row>" : "<table:table-row>";
        for (std::size_t k = 0; k < cells.size(); ++k) {
            std::optional<Kind> made;
            if (r == row && k == column)
                made.emplace(kind);
            const QString text = made.has_value() ? QStringLiteral("#N/A") : cells[k];
            rows += format == Format::xlsx ? xlsx_cell(text, made) : ods_cell(text, made);
        }
        rows += format == Format::xlsx ? "</row>" : "</table:table-row>";
    }
    return format == Format::xlsx ? workbook_of(rows) : document_of(rows);
}

enum class Outcome { row_refused, checks_refused, computed };

struct CellCase {
    const char* name;
    std::size_t column;
    Outcome outcome;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

const CellCase cell_cases[] = {
    {"Name", 0, Outcome::row_refused},
    {"Span", 1, Outcome::row_refused},
    {"ITheSectionWouldGive", 3, Outcome::row_refused},
    {"E", 4, Outcome::row_refused},
    {"LoadType", 7, Outcome::row_refused},
    {"WidthOfALoadThatIsOff", 8, Outcome::computed},
    {"Remark", 9, Outcome::computed},
    {"Section", 10, Outcome::row_refused},
    {"BreadthOfTheSection", 11, Outcome::row_refused},
    {"Limit", 13, Outcome::checks_refused},
    {"EmptyLimit", 15, Outcome::checks_refused},
    {"Creep", 17, Outcome::checks_refused},
    {"Project", 18, Outcome::row_refused},
    {"Designer", 19, Outcome::row_refused},
};

class FormulaCell : public testing::TestWithParam<CellCase> {};

TEST_P(FormulaCell, RefusesWhereTheBatchReadsIt) {
    const CellCase& c = GetParam();
    for (Format format : {Format::xlsx, Format::ods})
        for (Kind kind : {Kind::error, Kind::no_result, Kind::empty_result}) {
            SCOPED_TRACE(std::string(format == Format::xlsx ? "xlsx" : "ods") +
                         (kind == Kind::error       ? " error"
                          : kind == Kind::no_result ? " no result"
                                                    : " empty result"));
            const Ran r = run(table(format, kind, 2, c.column));
            ASSERT_EQ(r.records.size(), 2u) << r.outcome.why().toStdString();
            const std::vector<QString>& out = r.records[1];
            const std::string why = kind == Kind::error
                                        ? "「#N/A」は計算式のエラーです"
                                        : "計算式の結果が保存されていません（表計算ソフトで開いて保"
                                          "存し直すと保存されます）";
            const std::string message = "列「" + headings[c.column].toStdString() + "」: " + why;
            switch (c.outcome) {
            case Outcome::row_refused:
                EXPECT_EQ(r.refused, (Refusals{{2, message}}));
                EXPECT_TRUE(out[1].isEmpty());
                break;
            case Outcome::checks_refused:
                EXPECT_EQ(r.refused, (Refusals{{2, "検定なし: " + message}}));
                EXPECT_FALSE(out[1].isEmpty());
                EXPECT_TRUE(out[verdict].isEmpty());
                break;
            case Outcome::computed:
                EXPECT_EQ(r.refused, Refusals{});
                EXPECT_EQ(out[verdict], QStringLiteral("OK"));
                break;
            }
            EXPECT_EQ(r.outcome.status, c.outcome == Outcome::computed ? BatchStatus::computed
                                                                       : BatchStatus::some_refused);
        }
}

INSTANTIATE_TEST_SUITE_P(Table, FormulaCell, testing::ValuesIn(cell_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A heading that failed could have named any column: the table is not read.
TEST(FormulaCells, HeadingThatHoldsNoValueRefusesTheTable) {
    for (Format format : {Format::xlsx, Format::ods}) {
        const Ran error = run(table(format, Kind::error, 1, 9));
        EXPECT_EQ(error.outcome.status, BatchStatus::failed);
        EXPECT_EQ(error.outcome.why(),
                  QStringLiteral("見出しの10列目: 「#N/A」は計算式のエラーです"));
        EXPECT_EQ(error.outcome.failure.line, 1);
        const Ran formula = run(table(format, Kind::no_result, 1, 9));
        EXPECT_TRUE(formula.outcome.why().startsWith(
            QStringLiteral("見出しの10列目: 計算式の結果が保存されていません")))
            << formula.outcome.why().toStdString();
    }
}

QByteArray fixture(const char* name) {
    QFile in(QStringLiteral(BATCH_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name;
    return in.readAll();
}

constexpr std::size_t r1 = 1; // the output's R1_kgf

// openpyxl saves formulas with an empty value (scripts/make_formula_fixtures.sh): a steel beam
// of 6 m under 1,000 kgf/m and 3,000 kgf at mid-span, each row after the first with one cell
// a formula. None may read as blank: the load would be off, lb braced, the limits the
// material's, the name empty.
TEST(FormulaCells, FormulasThatOpenpyxlSavedAreRefusedByName) {
    const Ran r = run(fixture("formulas_openpyxl.xlsx"));
    const std::string why =
        "計算式の結果が保存されていません（表計算ソフトで開いて保存し直すと保存されます）";
    const Refusals refused = {{3, "列「type2」: " + why},
                              {4, "検定なし: 列「lb」: " + why},
                              {5, "列「name」: " + why},
                              {6, "列「project」: " + why},
                              {7, "検定なし: 列「creep」: " + why},
                              {8, "検定なし: 列「limit_mm」: " + why}};
    EXPECT_EQ(r.refused, refused);
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    ASSERT_EQ(r.records.size(), 8u);
    EXPECT_EQ(r.records[1][r1], QStringLiteral("4500.00"));
    EXPECT_FALSE(r.records[1][verdict].isEmpty());
    for (std::size_t row : {2, 4, 5})
        EXPECT_TRUE(r.records[row][r1].isEmpty()) << row;
    // The checks refused, the beam computed with its loads.
    for (std::size_t row : {3, 6, 7}) {
        EXPECT_EQ(r.records[row][r1], QStringLiteral("4500.00")) << row;
        EXPECT_TRUE(r.records[row][verdict].isEmpty()) << row;
    }
}

// Calc saves a formula whose result is the empty text as a blank (no value-type, an empty
// paragraph; t="str", an empty value): the point load of the first beam is off, the name of
// the second blank.
TEST(FormulaCells, EmptyTextThatCalcSavedIsABlank) {
    for (const char* file : {"formulas_calc.ods", "formulas_calc.xlsx"}) {
        SCOPED_TRACE(file);
        const Ran r = run(fixture(file));
        EXPECT_EQ(r.refused, Refusals{});
        EXPECT_EQ(r.outcome.status, BatchStatus::computed);
        ASSERT_EQ(r.records.size(), 3u);
        EXPECT_EQ(r.records[1][0], QStringLiteral("G1"));
        EXPECT_EQ(r.records[1][r1], QStringLiteral("3000.00"));
        EXPECT_EQ(r.records[2][0], QString());
        EXPECT_EQ(r.records[2][r1], QStringLiteral("4500.00"));
    }
}

// A row that holds only formulas without results is no blank row to skip.
TEST(FormulaCells, RowOfFormulasWithoutResultsIsNotSkipped) {
    QByteArray rows = "<row>";
    for (const char* heading : {"span", "support", "I", "E"})
        rows += xlsx_cell(QString::fromLatin1(heading), std::nullopt);
    rows += "</row><row>" + QByteArray("<c><f>1</f></c>").repeated(4) + "</row>";
    const Ran r = run(workbook_of(rows));
    ASSERT_EQ(r.refused.size(), 1u);
    EXPECT_EQ(r.refused[0].first, 2);
    EXPECT_TRUE(QString::fromStdString(r.refused[0].second)
                    .startsWith(QStringLiteral("列「span」: 計算式の結果が")));
}

} // namespace
