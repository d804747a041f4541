#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/csv_reader.h"

namespace {

struct Record {
    std::vector<std::string> cells;
    qint64 line;
    bool unterminated = false;
};

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<Record> records;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Record> read_all(const std::string& bytes, qsizetype cap = -1) {
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    reader.setCellCap(cap);
    std::vector<Record> records;
    while (auto r = reader.next()) {
        Record got{{}, r->line, r->unterminated};
        for (const QString& cell : r->cells)
            got.cells.push_back(cell.toStdString());
        records.push_back(got);
    }
    return records;
}

const ReaderCase reader_cases[] = {
    {"LineFeeds", "a,b\n1,2\n", {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"CarriageReturnLineFeeds", "a,b\r\n1,2\r\n", {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"CarriageReturnsAlone", "a,b\r1,2\r", {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"NoLineEndAtTheEnd", "a,b\n1,2", {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
    {"ByteOrderMarkSkipped",
     "\xEF\xBB\xBF"
     "a,b\n",
     {{{"a", "b"}, 1}}},
    {"EmptyCells", ",x,,\n", {{{"", "x", "", ""}, 1}}},
    {"BlankLinesAndRowsOfSeparatorsSkipped", "a\n\n \n,,,\r\n\r\nb\n", {{{"a"}, 1}, {{"b"}, 6}}},
    {"QuotedSeparatorsQuotesAndLineEnds",
     "\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\nnext\n",
     {{{"x,y", "say \"hi\"", "two\r\nlines"}, 1}, {{"next"}, 2}}},
    // Rows as a spreadsheet numbers them: a blank line is a row, a line end in quotes is not.
    {"RowsAsASpreadsheetNumbersThem",
     "a\n\"x\ny\r\nz\",1\n\nb\r\"p\rq\"\r\nc",
     {{{"a"}, 1}, {{"x\ny\r\nz", "1"}, 2}, {{"b"}, 4}, {{"p\rq"}, 5}, {{"c"}, 6}}},
    {"EmptyQuotedCell", "\"\",a\n", {{{"", "a"}, 1}}},
    {"TextAfterTheClosingQuoteIsKept", "\"ab\"cd,e\n", {{{"abcd", "e"}, 1}}},
    {"QuoteInsideAnUnquotedCellIsText", "ab\"c,d\n", {{{"ab\"c", "d"}, 1}}},
    {"UnterminatedQuoteRunsToTheEnd",
     "a\n\"open,\nstill\n",
     {{{"a"}, 1}, {{"open,\nstill\n"}, 2, true}}},
    {"JapaneseText", "名前,両端固定\n", {{{"名前", "両端固定"}, 1}}},
    {"Nothing", "", {}},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}},
};

class Reading : public testing::TestWithParam<ReaderCase> {};

TEST_P(Reading, GivesTheRecordsWithTheirRows) {
    const ReaderCase& c = GetParam();
    const std::vector<Record> got = read_all(c.bytes);
    ASSERT_EQ(got.size(), c.records.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].cells, c.records[k].cells) << "record " << k;
        EXPECT_EQ(got[k].line, c.records[k].line) << "record " << k;
        EXPECT_EQ(got[k].unterminated, c.records[k].unterminated) << "record " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Reading, testing::ValuesIn(reader_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records and characters that straddle the reader's blocks come out whole.
TEST(ReadingInBlocks, LongCellsAndSplitCharactersSurvive) {
    std::string big(200000, 'x');
    const std::string japanese = "梁長";
    std::string bytes = "\"" + big + "\"\n";
    for (int k = 0; k < 30000; ++k)
        bytes += japanese + ",\"q\"\"\"\r\n";
    const std::vector<Record> got = read_all(bytes);
    ASSERT_EQ(got.size(), 30001u);
    EXPECT_EQ(got[0].cells[0], big);
    for (std::size_t k = 1; k < got.size(); ++k) {
        ASSERT_EQ(got[k].cells, (std::vector<std::string>{japanese, "q\""})) << k;
        ASSERT_EQ(got[k].line, qint64(k + 1));
    }
}

TEST(ReadingInBlocks, CellsBeyondTheCapAreCountedNotKept) {
    QByteArray data = QByteArray("a,b,c,d,e\n");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    reader.setCellCap(2);
    const auto r = reader.next();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cells.size(), 2u);
    EXPECT_EQ(r->dropped_cells, 3);
    EXPECT_EQ(r->first_dropped_text, 2);
}

} // namespace
