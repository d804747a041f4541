/*
 * Feeds workbooks through the batch and compares what comes out with what was told on the way.
 * Small books are built in memory from the sheets below, and two saved ones come from the fixture
 * folder. Both go through run(), which turns the batch's callbacks into lines of a single log, so
 * the tests check the order of notes, refusals and sheet changes among each other as well as their
 * words. The output is parsed back from CSV, and rows_of() shortens it to the names by which the
 * tests tell which sheets were read.
 */
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/workbook_bytes.h"

// Which sheets of a workbook the batch reads, what it says of those it passes over, and the
// sheet column of the output when it reads them all.
namespace workbook_sheets_test {
namespace {

using test_book::Format;
using test_book::row_of;
using test_book::Sheet;
using Log = std::vector<std::string>;

struct Ran {
    BatchOutcome outcome;
    std::vector<std::vector<std::string>> records; // the output, header too
    Log log;                                       // what the batch told, in its order
};

// With no sheet given the batch chooses one itself; a name picks that sheet and "*" takes them
// all. The callbacks hold r by reference and are called while run_in_memory() works, so r has to
// be declared before the options and stay in place until the batch is done.
Ran run(const QByteArray& input, const QString& sheet = {}) {
    Ran r;
    BatchOptions options;
    options.sheet = sheet;
    options.report_note = [&r](const QString& note) {
        r.log.push_back("note: " + note.toStdString());
    };
    // The number is the row within its sheet, as in "refused 7: …", and the text is the one
    // shown_why() makes of the failure.
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 line = told.line;
        const QString message = shown_why(told);
        r.log.push_back("refused " + std::to_string(line) + ": " + message.toStdString());
    };
    options.report_passed = [&r](qint64 line, const QString& note) {
        r.log.push_back("passed " + std::to_string(line) + ": " + note.toStdString());
    };
    // An empty name is logged too, as "sheet: " with nothing after it. The logs of the runs over
    // all sheets end with that line.
    options.report_sheet = [&r](const QString& name) {
        r.log.push_back("sheet: " + name.toStdString());
    };
    const BatchInMemory batch = run_in_memory(input.toStdString(), options);
    r.outcome = batch.outcome;
    for (const auto& record : csv_records(batch.output)) {
        r.records.emplace_back();
        for (const QString& cell : record)
            r.records.back().push_back(cell.toStdString());
    }
    return r;
}

// The output's rows by their first cells: the name, or the sheet and the name.
std::vector<std::string> rows_of(const Ran& r) {
    std::vector<std::string> rows;
    // The header decides the form: if its first cell is "sheet", a record "1階", "G1" becomes "1階
    // G1", otherwise the first cell stands alone. With no records at all the test stops at empty()
    // and the loop from 1 adds nothing.
    const bool sheets = !r.records.empty() && r.records[0][0] == "sheet";
    for (std::size_t k = 1; k < r.records.size(); ++k)
        rows.push_back(sheets ? r.records[k][0] + " " + r.records[k][1] : r.records[k][0]);
    return rows;
}

const Sheet cover{QStringLiteral("表紙"), {row_of(QStringLiteral("梁リスト　2026年12月"))}};
// The word span appears here, but in a sentence and not as a column heading, so this sheet must
// count as one without a table.
const Sheet memo{QStringLiteral("メモ"), {row_of(QStringLiteral("span は mm"))}};
const Sheet first_floor{QStringLiteral("1階"),
                        {row_of(QStringLiteral("name,span,support,I,E")),
                         row_of(QStringLiteral("G1,3000,pin,43740000,90000")),
                         row_of(QStringLiteral("G2,3000,pin,43740000,90000"))}};
// Its columns in another order, its beam hidden.
const Sheet second_floor{QStringLiteral("2階"),
                         {row_of(QStringLiteral("support,name,E,I,span")),
                          row_of(QStringLiteral("pin,B1,90000,43740000,3000"), true)}};
// Its table is a good one, so when H1 is absent from the output, the sheet's being hidden is the
// only reason.
const Sheet hidden{QStringLiteral("隠し"),
                   {row_of(QStringLiteral("name,span,support,I,E")),
                    row_of(QStringLiteral("H1,3000,pin,43740000,90000"))},
                   true};
// A header whose column comes twice, under a title.
const Sheet slipped{QStringLiteral("3階"),
                    {row_of(QStringLiteral("3階の梁")),
                     row_of(QStringLiteral("name,span,support,I,E,span")),
                     row_of(QStringLiteral("C1,3000,pin,43740000,90000,3000"))}};

struct ChoiceCase {
    const char* name;
    std::vector<Sheet> sheets;
    const char* sheet; // --sheet
    BatchStatus status;
    std::vector<std::string> rows; // of the output, or the failure's message
    Log log;
};

// gtest finds this by the type's namespace and prints the case's name in a failure, where it would
// otherwise dump the object's bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected wherever second_floor is read, for its one hidden beam B1. This string and the sheets
// above are built at start-up in the order they are written, and choice_cases copies them, so they
// must stay above it.
const std::string hidden_note = "note: 非表示の行が1行あります（計算しています）";

// A hidden sheet passed over leaves no line in the log, as "AllSheets" shows: 表紙 gets a note, 隠し
// gets none. The message of "NoSheetWithATable" likewise lists only the visible sheets. In
// "AllSheetsGoOnPastARefusedOne" the refusal carries row 2 because the header of 3階 stands below a
// title.
const ChoiceCase choice_cases[] = {
    {"OneSheetSaysNothing", {first_floor}, "", BatchStatus::computed, {"G1", "G2"}, {}},
    {"FirstVisibleSheetWithATable",
     {cover, hidden, first_floor, second_floor},
     "",
     BatchStatus::computed,
     {"G1", "G2"},
     {"note: 梁の表のあるシート「1階」を読みます",
      "note: シート「1階」だけを読みました。ほかのシート 「2階」 にも梁の表があります"
      "（すべて読むには --sheet '*'）"}},
    {"AHiddenFirstSheetIsPassedOver",
     {hidden, first_floor},
     "",
     BatchStatus::computed,
     {"G1", "G2"},
     {"note: 梁の表のあるシート「1階」を読みます"}},
    {"AHiddenSheetNamedIsRead",
     {hidden, first_floor},
     "隠し",
     BatchStatus::computed,
     {"H1"},
     {"note: シート「隠し」は非表示ですが、名指しされたので読みます"}},
    {"AVisibleSheetNamed",
     {first_floor, second_floor},
     "2階",
     BatchStatus::computed,
     {"B1"},
     {hidden_note}},
    // The first sheet with a table is the user's: a slip in its header stops the batch.
    {"ASlipInTheTableReadStops",
     {cover, slipped, first_floor},
     "",
     BatchStatus::failed,
     {"見出しに列「span」が二度あります"},
     {}},
    {"OnlyHiddenSheets",
     {hidden},
     "",
     BatchStatus::failed,
     {"表示されているシートがありません（非表示のシート 「隠し」 は --sheet で名指しすれば読み"
      "ます）"},
     {}},
    {"NoSheetWithATable",
     {cover, hidden, memo},
     "",
     BatchStatus::failed,
     {"梁の表（span、support、I、E の列の見出し）のあるシートがありません（シート 「表紙」、"
      "「メモ」）"},
     {}},
    {"OneSheetWithoutATableSaysWhy",
     {cover},
     "",
     BatchStatus::failed,
     {"見出しの行がありません"},
     {}},
    {"AllSheets",
     {cover, first_floor, hidden, second_floor},
     "*",
     BatchStatus::computed,
     {"1階 G1", "1階 G2", "2階 B1"},
     {"note: 梁の表のないシート 「表紙」 を読み飛ばします", "sheet: 1階", "sheet: 2階", hidden_note,
      "sheet: "}},
    {"AllSheetsGoOnPastARefusedOne",
     {first_floor, slipped, second_floor},
     "*",
     BatchStatus::some_refused,
     {"1階 G1", "1階 G2", "2階 B1"},
     {"sheet: 1階", "sheet: 3階",
      "refused 2: 見出しに列「span」が二度あります（このシートは読みません）", "sheet: 2階",
      hidden_note, "sheet: "}},
    {"AllSheetsOfNone",
     {cover, memo},
     "*",
     BatchStatus::failed,
     {"梁の表（span、support、I、E の列の見出し）のあるシートがありません（シート 「表紙」、"
      "「メモ」）"},
     {}},
};

class SheetChoice : public testing::TestWithParam<std::tuple<ChoiceCase, Format>> {};

TEST_P(SheetChoice, ReadsTheSheetsAskedForAndSaysWhatItPassedOver) {
    const auto& [c, format] = GetParam();
    const Ran r = run(test_book::book_of(format, c.sheets), QString::fromUtf8(c.sheet));
    EXPECT_EQ(r.outcome.status, c.status) << r.outcome.why().toStdString();
    // For a failed batch the first entry of rows is the whole message, and the output's rows are
    // not looked at.
    if (c.status == BatchStatus::failed)
        EXPECT_EQ(r.outcome.why().toStdString(), c.rows.at(0));
    else
        EXPECT_EQ(rows_of(r), c.rows);
    // Compared after a failure too: the failing cases expect an empty log, so the reason must come
    // in the outcome and not also as a note.
    EXPECT_EQ(r.log, c.log);
}

// Combine runs a case once as xlsx and once as ods, against the same expected rows and log, so the
// two readers may not differ in either.
INSTANTIATE_TEST_SUITE_P(Batch, SheetChoice,
                         testing::Combine(testing::ValuesIn(choice_cases),
                                          testing::Values(Format::xlsx, Format::ods)),
                         [](const auto& info) {
                             // gtest wants unique names of letters, digits and underscores. The
                             // format has to be part of the name, or the two runs of a case would
                             // clash.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    test_book::name_of(std::get<1>(info.param));
                         });

// Excel's "very hidden" sheet, which only a macro shows, is hidden too.
TEST(SheetChoice, AVeryHiddenSheetIsPassedOver) {
    // The hidden sheet comes first, so reading it by mistake would give H1 in place of G1 and G2.
    const Ran r = run(test_book::xlsx_of({hidden, first_floor}, "1", "veryHidden"));
    EXPECT_EQ(rows_of(r), (std::vector<std::string>{"G1", "G2"}));
}

// Every sheet's table has its own columns: one with check columns gives them to the output,
// and the rows of the others leave them empty.
TEST(SheetChoice, AllSheetsTakeTheCheckColumnsOfAny) {
    const Sheet checked{
        QStringLiteral("検定"),
        {row_of(QStringLiteral("name,span,support,I,E,type1,w1,section,B,H,fb,fs,n,creep")),
         row_of(QStringLiteral("c,3000,pin,,90000,uniform,100,rect,90,180,9,0.9,,2.0"))}};
    for (const Format format : {Format::xlsx, Format::ods}) {
        SCOPED_TRACE(test_book::name_of(format));
        // The sheet without checks comes first, so the header must already have the check columns
        // before any row of the second sheet is written.
        const Ran r = run(test_book::book_of(format, {first_floor, checked}), QStringLiteral("*"));
        EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
        // The header, G1, G2 and c. This is an ASSERT because the lines below index up to
        // records[3].
        ASSERT_EQ(r.records.size(), 4u);
        EXPECT_EQ(r.records[0].front(), "sheet");
        EXPECT_EQ(r.records[0].back(), "fs_Nmm2");
        // G1 has no checks, yet its record must be as wide as the header, with the check cells
        // empty.
        EXPECT_EQ(r.records[1].size(), r.records[0].size());
        EXPECT_EQ(r.records[1].back(), "");
        EXPECT_EQ(r.records[3][0] + " " + r.records[3][1], "検定 c");
        EXPECT_EQ(r.records[3].end()[-3], "OK"); // the verdict, before fb and fs
        EXPECT_EQ(r.records[3].back(), "0.90");
    }
}

// Hidden rows are computed, as their values are stored, and counted in a note; hidden rows
// that are no beams (a title, a blank row, a heading) are not counted.
struct HiddenCase {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing: each fixes one way of
    // marking hidden rows and takes only the sheets.
    QByteArray (*book)(const std::vector<Sheet>&);
};

void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

const HiddenCase hidden_cases[] = {
    {"XlsxAsExcelWritesIt", [](const std::vector<Sheet>& s) { return test_book::xlsx_of(s, "1"); }},
    {"XlsxAsCalcWritesIt",
     [](const std::vector<Sheet>& s) { return test_book::xlsx_of(s, "true"); }},
    {"OdsCollapsed", [](const std::vector<Sheet>& s) { return test_book::ods_of(s, "collapse"); }},
    {"OdsFiltered", [](const std::vector<Sheet>& s) { return test_book::ods_of(s, "filter"); }},
};

class HiddenRows : public testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenRows, AreComputedAndCounted) {
    test_book::Row repeated = row_of(QStringLiteral("G3,3000,pin,43740000,90000"), true);
    // One stored row that stands for two. It has to give two beams, and count as two among the
    // hidden ones.
    repeated.repeated = 2;
    const Sheet sheet{QStringLiteral("梁"),
                      {row_of(QStringLiteral("梁リスト"), true),
                       row_of(QStringLiteral("name,span,support,I,E")),
                       row_of(QStringLiteral("G1,3000,pin,43740000,90000"), true),
                       row_of(QStringLiteral("G2,3000,pin,43740000,90000")),
                       {{}, true},
                       row_of(QStringLiteral("【2階】,,,,"), true),
                       repeated}};
    const Ran r = run(GetParam().book({sheet}));
    EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
    EXPECT_EQ(rows_of(r), (std::vector<std::string>{"G1", "G2", "G3", "G3"}));
    // Title 1, header 2, G1 3, G2 4, blank 5, heading 6, G3 7 and 8. The heading is therefore
    // passed at 6, and the hidden beams are G1 and G3 twice, which makes 3. The blank row is
    // counted in the numbering but gets no line of its own.
    EXPECT_EQ(r.log, (Log{"note: 見出し（2行目）より上の1行を読み飛ばします",
                          "passed 6: 見出しの行「【2階】」を読み飛ばします",
                          "note: 非表示の行が3行あります（計算しています）"}));
}

INSTANTIATE_TEST_SUITE_P(Batch, HiddenRows, testing::ValuesIn(hidden_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A workbook of a sheet for each floor as LibreOffice Calc saves it (floors.fods, made by
// scripts/make_sheet_fixtures.sh): a cover, a hidden sheet of an old design, a hidden row,
// headings between groups of beams, the second floor's columns in another order.
QByteArray fixture(const char* name) {
    // BATCH_FIXTURES must be defined by the build as a string literal, since it is joined to "/"
    // at compile time.
    QFile file(QStringLiteral(BATCH_FIXTURES "/") + QString::fromLatin1(name));
    // ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // test goes on with an empty array, and this line tells which file it was.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The first floor gives these lines whether it is read alone or with the others, so both tests
// below share them. The note of hidden rows comes last, as their number is known only when the
// sheet has been read to its end.
const Log first_floor_log = {
    "note: 見出し（2行目）より上の1行を読み飛ばします",
    "note: 使わない列を読み飛ばします: 「備考」",
    "passed 3: 見出しの行「【大梁】」を読み飛ばします",
    "passed 6: 見出しの行「【小梁】」を読み飛ばします",
    "refused 7: 梁長さは2以上の値を入力してください",
    "note: 非表示の行が1行あります（計算しています）",
};

TEST(CalcWorkbook, TheFirstFloorAndANoteOfTheSecond) {
    Log log = {"note: 梁の表のあるシート「1階」を読みます"};
    log.insert(log.end(), first_floor_log.begin(), first_floor_log.end());
    log.push_back("note: シート「1階」だけを読みました。ほかのシート 「2階」 にも梁の表があります"
                  "（すべて読むには --sheet '*'）");
    for (const char* file : {"floors.xlsx", "floors.ods"}) {
        SCOPED_TRACE(file);
        const Ran r = run(fixture(file));
        EXPECT_EQ(r.outcome.status, BatchStatus::some_refused) << r.outcome.why().toStdString();
        EXPECT_EQ(rows_of(r), (std::vector<std::string>{"G1", "G2", "B1"}));
        // With no sheet column, cell 1 is the first figure after the name G1. at() throws on a
        // short record, which gtest reports as a failure, where [] would read out of bounds.
        EXPECT_EQ(r.records.at(1).at(1), "273.00");
        EXPECT_EQ(r.log, log);
    }
}

TEST(CalcWorkbook, EveryFloorWithItsSheet) {
    Log log = {"note: 梁の表のないシート 「表紙」 を読み飛ばします", "sheet: 1階"};
    log.insert(log.end(), first_floor_log.begin(), first_floor_log.end());
    // Row numbers start again with the sheet: the heading of 2階 is passed at 2 after the first
    // floor had reached 7.
    log.insert(log.end(),
               {"sheet: 2階", "passed 2: 見出しの行「【2階床梁】」を読み飛ばします", "sheet: "});
    const Ran xlsx = run(fixture("floors.xlsx"), QStringLiteral("*"));
    EXPECT_EQ(xlsx.outcome.status, BatchStatus::some_refused) << xlsx.outcome.why().toStdString();
    EXPECT_EQ(rows_of(xlsx), (std::vector<std::string>{"1階 G1", "1階 G2", "1階 B1", "2階 B2"}));
    EXPECT_EQ(xlsx.log, log);
    const Ran ods = run(fixture("floors.ods"), QStringLiteral("*"));
    // The xlsx run has been held against the expected text, so the ods run need only equal it, and
    // here in all cells, figures included.
    EXPECT_EQ(ods.records, xlsx.records);
    EXPECT_EQ(ods.log, xlsx.log);
}

} // namespace
} // namespace workbook_sheets_test
