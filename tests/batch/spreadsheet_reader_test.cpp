#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tables/sheet_row.h"
#include "tables/spreadsheet_limits.h"
#include "tables/spreadsheet_reader.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/sequential_input.h"
#include "tests/support/zip_bytes.h"

namespace {

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(BATCH_FIXTURES "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A zip of the given entries, each made by its function a block at a time, so that a huge
// entry need not sit in memory.
using Entry = ZipEntry;

QByteArray zip_of(const std::vector<Entry>& entries) {
    return zip_bytes(entries);
}

Entry whole(const QString& name, const QByteArray& text) {
    return {name, [text](int k) { return k == 0 ? text : QByteArray(); }};
}

// A workbook of one sheet whose sheetData is `rows`, and the shared strings given.
QByteArray workbook(const QByteArray& rows, const QByteArray& strings = {}) {
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::vector<Entry> entries{
        whole(QStringLiteral("[Content_Types].xml"), "<Types/>"),
        whole(QStringLiteral("xl/workbook.xml"),
              "<workbook xmlns:r=\"" + rels.chopped(1) +
                  "\"><sheets><sheet name=\"S\" r:id=\"a\"/></sheets></workbook>"),
        whole(QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships><Relationship Id=\"a\" Type=\"" + rels +
                  "worksheet\" Target=\"s.xml\"/><Relationship Id=\"b\" Type=\"" + rels +
                  "sharedStrings\" Target=\"t.xml\"/></Relationships>"),
        whole(QStringLiteral("xl/t.xml"), "<sst>" + strings + "</sst>"),
        whole(QStringLiteral("xl/s.xml"),
              "<worksheet><sheetData>" + rows + "</sheetData></worksheet>")};
    return zip_of(entries);
}

// An ODF spreadsheet whose only table holds `rows`.
QByteArray document(const QByteArray& rows) {
    return zip_of(
        {whole(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"),
         whole(QStringLiteral("content.xml"),
               "<office:document-content "
               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
               "<office:body><office:spreadsheet><table:table table:name=\"T\">" +
                   rows +
                   "</table:table></office:spreadsheet></office:body>"
                   "</office:document-content>")});
}

struct Read {
    std::vector<std::pair<qint64, std::vector<QString>>> records;
    QString error; // empty when read to the end
};

Read read_all(QByteArray bytes, const QString& sheet = {}) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Read read;
    auto reader = SpreadsheetReader::open(in);
    if (!reader) {
        read.error = shown_why(reader.error());
        return read;
    }
    if (sheet.isEmpty()) {
        (*reader)->next_sheet();
    } else if (auto found = (*reader)->find_sheet(sheet); !found) {
        read.error = shown_why(found.error());
        return read;
    }
    while (auto record = (*reader)->next())
        read.records.emplace_back(record->line, std::move(record->cells));
    if (const beam::Failure* failure = (*reader)->failure())
        read.error = shown_why(*failure);
    return read;
}

using Cells = std::vector<QString>;

// Calc codes a name's controls and its runs of "_xHHHH_" when it saves a workbook
// (scripts/make_coded_fixtures.sh): the batch computes the workbook as the table Calc reads
// back from it.
TEST(SpreadsheetReader, DecodesTheNamesCalcCoded) {
    const BatchInMemory table =
        run_in_memory(fixture(QStringLiteral("coded_names_calc.csv")).toStdString());
    const BatchInMemory book =
        run_in_memory(fixture(QStringLiteral("coded_names_calc.xlsx")).toStdString());
    ASSERT_EQ(table.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(book.outcome.status, table.outcome.status);
    EXPECT_EQ(book.output.toStdString(), table.output.toStdString());
    const auto records = csv_records(book.output);
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[1][0], QStringLiteral("B1_x0041_居間"));
    EXPECT_EQ(records[4][0], QStringLiteral("B\x1b]0;evil\ax"));
}

// The worksheets that scripts/make_sheet_fixtures.sh writes by hand, and Calc's .ods of it:
// a title over merged cells, a blank row, a formula's cached value, inline and rich shared
// strings (the phonetic guide not shown), numbers as stored, an empty cell inside a row.
TEST(SpreadsheetReader, ReadsStoredValuesOfTheNamedSheet) {
    for (const QString& file : {QStringLiteral("handmade.xlsx"), QStringLiteral("handmade.ods")}) {
        SCOPED_TRACE(file.toStdString());
        const Read read = read_all(fixture(file), QStringLiteral("梁"));
        ASSERT_EQ(read.error, QString());
        const std::vector<std::pair<qint64, Cells>> expected{
            {1, {QStringLiteral("梁計算リスト　2026年12月")}},
            {3, {"name", "span", "support", "I", "E", "type1", "w1"}},
            {4, {"大梁", "3640", "pin", "43740000", "90000", "uniform", "100"}},
            {6, {"小梁", "3000", "pin", "43740000", "90000", "", "100"}},
        };
        ASSERT_EQ(read.records.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(read.records[k].first, expected[k].first);
            // A row reaches as far as the widest row above it.
            Cells cells = expected[k].second;
            cells.resize(std::max(cells.size(), k == 0 ? 1 : std::size_t(7)));
            EXPECT_EQ(read.records[k].second, cells) << k;
        }
    }
}

// A cell's text as the sheet shows it, its stored value where it has one, and nothing of a
// note or of a cell that a merge covers.
TEST(SpreadsheetReader, CellsAsStoredOrShown) {
    const Read ods = read_all(
        document("<table:table-row><table:table-cell><text:p>a<text:s text:c=\"3\"/>b<text:tab/>"
                 "</text:p><text:p>c</text:p><office:annotation><text:p>note</text:p>"
                 "</office:annotation></table:table-cell>"
                 "<table:table-cell office:value-type=\"percentage\" office:value=\"0.5\">"
                 "<text:p>50%</text:p></table:table-cell>"
                 "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
                 "<table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>"
                 "<table:table-cell office:value-type=\"float\" office:value=\"1E3\" "
                 "table:number-columns-repeated=\"2\"><text:p>1,000</text:p></table:table-cell>"
                 "</table:table-row>"));
    ASSERT_EQ(ods.error, QString());
    ASSERT_EQ(ods.records.size(), 1u);
    EXPECT_EQ(ods.records[0].second, (Cells{"a   b\t\nc", "0.5", "TRUE", "", "1000", "1000"}));

    const Read xlsx = read_all(workbook(
        "<row r=\"2\"><c r=\"B2\" t=\"b\"><v>0</v></c><c t=\"e\"><v>#DIV/0!</v></c>"
        "<c t=\"s\"><v>0</v></c><c><v>3.64E3</v></c></row>",
        "<si><r><t>a</t></r><r><t xml:space=\"preserve\"> b</t></r><rPh><t>x</t></rPh></si>"));
    ASSERT_EQ(xlsx.error, QString());
    ASSERT_EQ(xlsx.records.size(), 1u);
    EXPECT_EQ(xlsx.records[0].first, 2);
    EXPECT_EQ(xlsx.records[0].second, (Cells{"", "FALSE", "#DIV/0!", "a b", "3640"}));
}

TEST(SpreadsheetReader, FirstSheetUnlessNamedAndUnknownNamesListed) {
    EXPECT_EQ(read_all(fixture(QStringLiteral("handmade.xlsx"))).records.at(0).second, Cells{"1"});
    for (const QString& file : {QStringLiteral("handmade.xlsx"), QStringLiteral("handmade.ods")})
        EXPECT_EQ(read_all(fixture(file), QStringLiteral("柱")).error,
                  QStringLiteral("シート「柱」がありません（あるのは 「一覧」、「梁」）"));
}

// Calc's own .xlsx and .ods of a CSV table give the batch's very output and messages.
TEST(SpreadsheetReader, CalcFilesGiveTheResultsOfTheirCsv) {
    for (const char* table : {"beams", "beams_loads"}) {
        std::vector<std::pair<qint64, QString>> csv_refused;
        BatchOptions options;
        options.report_refused = [&](const beam::Failure& told) {
            const qint64 line = told.line;
            const QString m = shown_why(told);
            csv_refused.emplace_back(line, m);
        };
        const auto csv = run_in_memory(
            fixture(QString::fromLatin1(table) + QStringLiteral(".csv")).toStdString(), options);
        ASSERT_NE(csv.outcome.status, BatchStatus::failed);
        for (const char* suffix : {".xlsx", ".ods"}) {
            SCOPED_TRACE(std::string(table) + suffix);
            std::vector<std::pair<qint64, QString>> refused;
            options.report_refused = [&](const beam::Failure& told) {
                const qint64 line = told.line;
                const QString m = shown_why(told);
                refused.emplace_back(line, m);
            };
            const auto sheet = run_in_memory(
                fixture(QString::fromLatin1(table) + QString::fromLatin1(suffix)).toStdString(),
                options);
            EXPECT_EQ(sheet.outcome.status, csv.outcome.status);
            EXPECT_EQ(sheet.output, csv.output);
            EXPECT_EQ(refused, csv_refused);
        }
    }
}

TEST(SpreadsheetReader, PipedFileReadsAsTheFile) {
    const std::string bytes = fixture(QStringLiteral("beams.xlsx")).toStdString();
    bool given = false;
    SequentialInput in([&] { return std::exchange(given, true) ? std::string() : bytes; });
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    const BatchOutcome outcome = run_batch(in, out, {});
    EXPECT_EQ(outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(output, run_in_memory(bytes).output);
}

struct NumberCase {
    const char* stored;
    const char* text;
};

TEST(StoredNumberText, AsTheBatchReadsNumbers) {
    const NumberCase cases[] = {
        {"3640", "3640"},
        {"3640.0", "3640"},
        {"9.0E4", "90000"},
        {"4.374E7", "43740000"},
        {"51030000.5", "51030000.5"},
        {"43740000.000000007", "43740000"},
        {"100.00000000000001", "100"},
        {"0.30000000000000004", "0.3"},
        {"1E-3", "0.001"},
        {"-0", "0"},
        {"-12.5", "-12.5"},
        {"1E+21", "1000000000000000000000"},
        {"abc", "abc"},
        {"#DIV/0!", "#DIV/0!"},
        {"inf", "inf"},
        {"", ""},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(stored_number_text(QString::fromLatin1(c.stored)), QString::fromLatin1(c.text))
            << c.stored;
}

// What the batch says of a file it cannot read, and that it says it at once.
struct RefusedCase {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* message; // the start of it
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, EndsWithStatus2AndSaysWhy) {
    const auto run = run_in_memory(GetParam().bytes().toStdString());
    EXPECT_EQ(run.outcome.status, BatchStatus::failed);
    EXPECT_EQ(run.outcome.stage, BatchOutcome::Stage::input);
    EXPECT_TRUE(run.outcome.why().startsWith(QString::fromUtf8(GetParam().message)))
        << run.outcome.why().toStdString();
}

QByteArray ole(const QByteArray& body) {
    return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') + body;
}

const QByteArray header_row = "<row r=\"1\"><c t=\"inlineStr\"><is><t>span</t></is></c></row>";

const RefusedCase refused_cases[] = {
    {"LegacyXls", [] { return ole(QByteArray(4096, 'x')); }, "古い Excel 形式（.xls）"},
    {"EncryptedXlsx",
     [] { return ole(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32)); },
     "パスワードで暗号化された"},
    {"EncryptedOds",
     [] {
         return zip_of({whole(QStringLiteral("content.xml"), "x"),
                        whole(QStringLiteral("META-INF/manifest.xml"),
                              "<manifest><file-entry><encryption-data/></file-entry></manifest>")});
     },
     "パスワードで暗号化された"},
    {"OtherZip", [] { return zip_of({whole(QStringLiteral("a.txt"), "a")}); },
     "表計算のファイル（.xlsx、.ods）ではない"},
    {"CutZip", [] { return fixture(QStringLiteral("beams.xlsx")).left(2000); },
     "表計算のファイルが壊れています"},
    {"EntityExpansion",
     [] {
         return zip_of({whole(QStringLiteral("content.xml"),
                              "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                              "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
                              "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><x>&c;&c;&c;</x>")});
     },
     "DTD のある XML は読みません"},
    {"DtdInsideSheet",
     [] { return workbook("<!DOCTYPE x SYSTEM \"file:///etc/passwd\">" + header_row); },
     "DTD のある XML は読みません"},
    {"MissingSharedString", [] { return workbook("<row><c t=\"s\"><v>7</v></c></row>"); },
     "表計算のファイルが壊れています（共有文字列 「7」 がありません）"},
    {"TooManyEntries",
     [] {
         std::vector<Entry> entries;
         for (int k = 0; k <= spreadsheet_limit::entries; ++k)
             entries.push_back(whole(QString::number(k), "x"));
         return zip_of(entries);
     },
     "ZIP の項目が10000を超えています"},
    {"ZipBomb",
     [] {
         const QByteArray spaces(1 << 20, ' ');
         const int blocks = int(spreadsheet_limit::xml_bytes >> 20) + 1;
         return zip_of(
             {whole(QStringLiteral("[Content_Types].xml"), "<Types/>"),
              {QStringLiteral("xl/workbook.xml"), [&](int k) {
                   return k == 0 ? QByteArray("<workbook>") : k <= blocks ? spaces : QByteArray();
               }}});
     },
     "展開した XML が256 MiBを超えています"},
    {"BillionRepeatedCells",
     [] {
         return document("<table:table-row table:number-rows-repeated=\"1000000000\">"
                         "<table:table-cell table:number-columns-repeated=\"1000000000\" "
                         "office:value-type=\"float\" office:value=\"1\"/></table:table-row>");
     },
     "値のあるセルが4194304個を超えています"},
    // Rows of 64 cells each, past the header's four: the cap is reached after 65,536 rows.
    {"TooManyRows",
     [] {
         QByteArray header = "<table:table-row>";
         for (const char* name : {"span", "support", "I", "E"})
             header +=
                 QByteArray("<table:table-cell><text:p>") + name + "</text:p></table:table-cell>";
         return document(header + "</table:table-row>"
                                  "<table:table-row table:number-rows-repeated=\"1000000000\">"
                                  "<table:table-cell table:number-columns-repeated=\"64\"><text:p>1"
                                  "</text:p></table:table-cell></table:table-row>");
     },
     "値のあるセルが4194304個を超えています"},
};

INSTANTIATE_TEST_SUITE_P(SpreadsheetReader, RefusedFile, testing::ValuesIn(refused_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpreadsheetReader, SheetOnlyForSpreadsheets) {
    BatchOptions options;
    options.sheet = QStringLiteral("梁");
    const auto run = run_in_memory("span,support,I,E\n3000,pin,1,1\n", options);
    EXPECT_EQ(run.outcome.status, BatchStatus::failed);
    EXPECT_EQ(run.outcome.why(), QStringLiteral("--sheet は .xlsx と .ods の入力にだけ使えます"));
}

// Empty cells repeated without end only move the place; a value far to the right is seen
// beyond the header, not kept.
TEST(SpreadsheetReader, RepeatedEmptyCellsTakeNoMemory) {
    const Read read = read_all(
        document("<table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell "
                 "table:number-columns-repeated=\"2000000000\"/></table:table-row>"
                 "<table:table-row><table:table-cell table:number-columns-repeated=\"2000000000\"/>"
                 "<table:table-cell><text:p>far</text:p></table:table-cell></table:table-row>"));
    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].first, 2000000001);
    EXPECT_EQ(qint64(read.records[0].second.size()), spreadsheet_limit::columns);
}

} // namespace
