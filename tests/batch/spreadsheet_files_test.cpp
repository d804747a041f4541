#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tests/batch/batch_in_memory.h"

// Tables as LibreOffice Calc saves one sheet (scripts/make_fixtures.sh): a title, a blank row,
// the header, its units, numbers as shown, a name on two lines, remarks beside the beams.
namespace spreadsheet_files_test {
namespace {

struct Ran {
    BatchOutcome outcome;
    QByteArray output;
    std::vector<std::string> notes;
    std::vector<std::pair<qint64, std::string>> refused;
};

Ran run_fixture(const char* name) {
    QFile file(QStringLiteral(BATCH_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    Ran r;
    BatchOptions options;
    options.report_note = [&r](const QString& note) { r.notes.push_back(note.toStdString()); };
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 row = told.line;
        const QString message = shown_why(told);
        r.refused.emplace_back(row, message.toStdString());
    };
    const BatchInMemory batch = run_in_memory(file.readAll().toStdString(), options);
    r.outcome = batch.outcome;
    r.output = batch.output;
    return r;
}

const std::vector<std::string> table_notes = {
    "見出し（3行目）より上の1行を読み飛ばします",
    "使わない列を読み飛ばします: 「b」「h」「備考」",
    "見出しの下の単位の行（4行目）を読み飛ばします",
};

TEST(SpreadsheetFiles, CalcCsvAsShownIsTakenAsTheSheetShowsIt) {
    const Ran r = run_fixture("beams_calc.csv");
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused) << r.outcome.why().toStdString();
    const auto records = csv_records(r.output);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1][0], QStringLiteral("B1 居間"));
    EXPECT_EQ(records[1][1], QStringLiteral("273.00"));
    EXPECT_EQ(records[1].back(), QString());
    EXPECT_EQ(records[2][0], QStringLiteral("B2 廊下\n（通り芯 X3）"));
    EXPECT_EQ(records[2][1], QStringLiteral("600.00"));
    EXPECT_EQ(records[3][0], QStringLiteral("'=B3"));
    const std::vector<std::pair<qint64, std::string>> refused = {
        {7, "列「span」: 「2730.5」は小数です（この列は整数だけを取ります）"}};
    EXPECT_EQ(r.refused, refused);
    EXPECT_EQ(r.notes, table_notes);
}

// Excel's "Unicode text" is the same: UTF-16 with its BOM, tabs between the cells.
TEST(SpreadsheetFiles, UnicodeTextWithTabsGivesTheSameResults) {
    const Ran csv = run_fixture("beams_calc.csv");
    const Ran text = run_fixture("beams_unicode.txt");
    EXPECT_EQ(text.outcome.status, BatchStatus::some_refused) << text.outcome.why().toStdString();
    EXPECT_EQ(text.output, csv.output);
    EXPECT_EQ(text.refused, csv.refused);
    std::vector<std::string> notes = {"BOM から文字コードを UTF-16LE と判断しました",
                                      "区切り文字をタブと判断しました"};
    notes.insert(notes.end(), table_notes.begin(), table_notes.end());
    EXPECT_EQ(text.notes, notes);
}

} // namespace
} // namespace spreadsheet_files_test
