#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tables/spreadsheet_reader.h"
#include "tables/workbook_text.h"
#include "tables/workbook_writer.h"
#include "tests/batch/calc_read_back.h"

namespace {

using Cell = WorkbookCell;

struct Case {
    const char* label;
    Cell cell;
    std::string read; // as the sheet's reader gives it back
};

// Numbers are numbers (their text as a spreadsheet stores them), any other text stays the text
// it was, whatever a spreadsheet would make of it typed: a formula, a number, a coded character.
std::vector<Case> cases() {
    const std::string long_text(40000, 'x');
    return {
        {"a whole number", Cell::number_of("3000"), "3000"},
        {"a number's decimals are its format's", Cell::number_of("1.50"), "1.5"},
        {"a rounded -0.00 is 0", Cell::number_of("-0.00"), "0"},
        {"no number stays a text", Cell::number_of("OK"), "OK"},
        {"typed, a number read back the same", Cell::typed("66666666.6666667"), "66666666.6666667"},
        {"typed, zeros a number would drop", Cell::typed("1.50"), "1.50"},
        {"typed, a leading zero", Cell::typed("090000"), "090000"},
        {"typed, full-width digits", Cell::typed("３０００"), "３０００"},
        {"typed, blanks around", Cell::typed(" 12 "), " 12 "},
        {"a formula", Cell::text_of(std::string("=1+1")), "=1+1"},
        {"a sum", Cell::text_of(std::string("+SUM(A1:A2)")), "+SUM(A1:A2)"},
        {"a negative number as text", Cell::text_of(std::string("-3")), "-3"},
        {"a command", Cell::text_of(std::string("@cmd")), "@cmd"},
        {"a number's text", Cell::text_of(std::string("1e5")), "1e5"},
        {"a coded character's look", Cell::text_of(std::string("A_x0041_B")), "A_x0041_B"},
        {"a coded underscore's look", Cell::text_of(std::string("_x005F_")), "_x005F_"},
        {"controls", Cell::text_of(std::string("B\x1b]0;evil\x07x\ny")), "B\x1b]0;evil\x07x\ny"},
        {"what XML cannot hold", Cell::text_of(std::string("nc\xEF\xBF\xBFx\xEF\xBF\xBEy")),
         "nc\xEF\xBF\xBFx\xEF\xBF\xBEy"},
        {"wide characters", Cell::text_of(std::string("𠮷田 居間")), "𠮷田 居間"},
        {"a text cut at what a cell holds", Cell::text_of(long_text),
         long_text.substr(0, std::size_t(xlsx_text_cap))},
        {"blank", Cell::text_of(std::string()), ""},
    };
}

const std::vector<QString> header = {QStringLiteral("label"), QStringLiteral("cell"),
                                     QStringLiteral("=after")};

std::vector<WorkbookRow> rows_of(const std::vector<Case>& cases) {
    std::vector<WorkbookRow> rows;
    for (const Case& c : cases)
        rows.push_back({Cell::text_of(std::string(c.label)), c.cell, Cell::number_of("1")});
    return rows;
}

// The records of the workbook's first sheet, as the batch's sources read them.
std::vector<std::vector<std::string>> read_back(QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto book = SpreadsheetReader::open(in);
    if (!book) {
        ADD_FAILURE() << book.error().why;
        return {};
    }
    (*book)->next_sheet();
    std::vector<std::vector<std::string>> records;
    while (auto record = (*book)->next()) {
        records.emplace_back();
        for (const QString& cell : record->cells)
            records.back().push_back(cell.toStdString());
    }
    if (const beam::Failure* failure = (*book)->failure())
        ADD_FAILURE() << failure->why;
    return records;
}

beam::Result<QByteArray> streamed(const std::vector<WorkbookRow>& rows) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    auto writer = WorkbookWriter::open(out, QStringLiteral("out.xlsx"),
                                       {.streamed = true, .frozen_header = true});
    if (!writer)
        return beam::unexpected(std::move(writer).error());
    auto written = (*writer)->header(header);
    for (std::size_t k = 0; written && k < rows.size(); ++k)
        written = (*writer)->add(rows[k]);
    if (written)
        written = (*writer)->finish();
    if (!written)
        return beam::unexpected(written.error());
    return bytes;
}

class WorkbookForms : public testing::TestWithParam<bool> {};

TEST_P(WorkbookForms, TheReaderGetsBackEveryCellAsWritten) {
    const std::vector<Case> table = cases();
    const auto bytes = GetParam() ? streamed(rows_of(table))
                                  : workbook_bytes(header, rows_of(table), QStringLiteral("b"));
    ASSERT_TRUE(bytes) << bytes.error().why;
    const auto records = read_back(*bytes);
    ASSERT_EQ(records.size(), table.size() + 1);
    EXPECT_EQ(records[0], (std::vector<std::string>{"label", "cell", "=after"}));
    for (std::size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(table[k].label);
        const std::vector<std::string>& record = records[k + 1];
        ASSERT_EQ(record.size(), 3u);
        EXPECT_EQ(record[1], table[k].read);
        EXPECT_EQ(record[2], "1") << "the cells after it keep their columns";
    }
}

INSTANTIATE_TEST_SUITE_P(StreamedAndWhole, WorkbookForms, testing::Bool(),
                         [](const auto& info) { return info.param ? "streamed" : "whole"; });

// Calc is the judge, once: numbers are numbers shown with their decimals, texts are texts
// however they look, the header is bold, a column is as wide as what it holds.
TEST(WorkbookWriter, CalcReadsNumbersAsNumbersAndTextsAsTexts) {
    const std::vector<WorkbookRow> rows = {
        {Cell::number_of("1.50"), Cell::typed("1.50"), Cell::text_of(std::string("=1+1"))},
        {Cell::typed("3000"), Cell::text_of(std::string(60, 'w')), Cell::number_of("-0.00")},
    };
    const auto bytes = workbook_bytes(header, rows, QStringLiteral("b"));
    ASSERT_TRUE(bytes) << bytes.error().why;
    const CalcSheet sheet = read_back_with_calc(*bytes);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 3u);
    const struct {
        std::size_t row, column;
        const char* type;
        const char* text;
    } expected[] = {
        {0, 2, "string", "=after"}, {1, 0, "float", "1.50"}, {1, 1, "string", "1.50"},
        {1, 2, "string", "=1+1"},   {2, 0, "float", "3000"}, {2, 2, "float", "0.00"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::to_string(e.row) + "," + std::to_string(e.column));
        const CalcCell& got = sheet.rows[e.row][e.column];
        EXPECT_EQ(got.type.toStdString(), e.type);
        EXPECT_EQ(got.text.toStdString(), e.text);
        EXPECT_EQ(got.bold, e.row == 0);
    }
    ASSERT_GE(sheet.column_cm.size(), 3u);
    EXPECT_GT(sheet.column_cm[1], 4 * sheet.column_cm.back()) << "60 characters wide";
}

// Written whole or not at all: a workbook that cannot be made, or a path that cannot take it,
// leaves the folder as it was, an old file too.
TEST(WorkbookFile, AFailedWriteLeavesWhatWasThere) {
    QTemporaryDir folder, temporary;
    ASSERT_TRUE(folder.isValid() && temporary.isValid());
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    const struct {
        const char* label;
        const char* name;
        const char* tmpdir; // under `temporary`; nothing: the system's
        bool old_file;      // a file of that name is there before
        bool written;
    } cases[] = {
        {"a new file", "new.xlsx", nullptr, false, true},
        {"an old file replaced", "old.xlsx", nullptr, true, true},
        {"a missing folder", "no folder/b.xlsx", nullptr, false, false},
        {"a folder in its place", "sub", nullptr, false, false},
        {"no temporary folder: a new file", "t.xlsx", "missing", false, false},
        {"no temporary folder: an old file", "kept.xlsx", "missing", true, false},
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = folder.filePath(QString::fromUtf8(c.name));
        if (c.old_file) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        const QStringList before =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        qputenv("TMPDIR", c.tmpdir ? QFile::encodeName(temporary.filePath(c.tmpdir)) : old_tmpdir);
        const auto written = write_workbook(path, header, {{Cell::number_of("1")}}, Links::follow);
        qputenv("TMPDIR", old_tmpdir);
        const QStringList after =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QFile made(path);
        const QByteArray bytes = made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
        if (c.written) {
            ASSERT_TRUE(written) << written.error().why;
            EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
            EXPECT_EQ(read_back(bytes).size(), 2u);
            EXPECT_TRUE(after.contains(QString::fromUtf8(c.name)));
            EXPECT_EQ(after.size(), before.size() + (c.old_file ? 0 : 1)) << "nothing else left";
            continue;
        }
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().what, path.toStdString());
        EXPECT_TRUE(
            shown_why(written.error()).startsWith(path + QStringLiteral(" に書き出せません: ")))
            << written.error().why;
        EXPECT_EQ(after, before);
        EXPECT_EQ(bytes, c.old_file ? QByteArray("old contents") : QByteArray());
    }
    EXPECT_EQ(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList())
        << "no temporaries left";
}

} // namespace
