#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/workbook_bytes.h"

// Rows between groups of beams that name the group and nothing else are passed over with a
// note, in a CSV file and in a sheet alike; a row with any beam column filled is a beam.
namespace heading_rows_test {
namespace {

using test_book::Format;

struct Ran {
    BatchOutcome outcome;
    std::vector<std::string> names; // of the output's rows
    std::vector<std::pair<qint64, std::string>> passed, refused;
};

Ran run(const std::string& input) {
    Ran r;
    BatchOptions options;
    options.report_passed = [&r](qint64 line, const QString& note) {
        r.passed.emplace_back(line, note.toStdString());
    };
    options.report_refused = [&r](const beam::Failure& told) {
        const qint64 line = told.line;
        const QString message = shown_why(told);
        r.refused.emplace_back(line, message.toStdString());
    };
    const BatchInMemory batch = run_in_memory(input, options);
    r.outcome = batch.outcome;
    const auto records = csv_records(batch.output);
    for (std::size_t k = 1; k < records.size(); ++k)
        r.names.push_back(records[k][0].toStdString());
    return r;
}

const char* const header = "name,span,support,I,E,type1,w1,備考";
const char* const beam = "B1,3000,pin,43740000,90000,uniform,100,";

struct HeadingCase {
    const char* name;
    const char* row;     // on row 2, between the header and a beam
    const char* passed;  // the note, when the row is passed over
    const char* refused; // else the message
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.name;
}

const HeadingCase heading_cases[] = {
    {"NameOnly", "【2階床梁】,,,,,,,", "見出しの行「【2階床梁】」を読み飛ばします", nullptr},
    {"NameAndRemark", "【2階床梁】,,,,,,,X通り", "見出しの行「【2階床梁】」を読み飛ばします",
     nullptr},
    {"RemarkWithoutName", ",,,,,,,以下 2階", "見出しの行「以下 2階」を読み飛ばします", nullptr},
    {"BlanksAroundTheCells", " 【R階】 , , ,,,,,", "見出しの行「【R階】」を読み飛ばします",
     nullptr},
    {"ABeamColumnFilled", "【2階】,3000,,,,,,", nullptr,
     "列「support」: 「」は支持条件ではありません（pin、fix、両端ピン、両端固定）"},
    {"ALoadTypeFilled", "【2階】,,,,,uniform,,", nullptr,
     "列「support」: 「」は支持条件ではありません（pin、fix、両端ピン、両端固定）"},
    // Text beyond the header is a row out of its columns, not a heading.
    {"TextBeyondTheHeader", "【2階】,,,,,,,,3000", nullptr, "見出しのない9列目に値があります"},
};

class HeadingRows : public testing::TestWithParam<std::tuple<HeadingCase, Format>> {};

TEST_P(HeadingRows, ArePassedOverWithANoteOrRefusedAsBeams) {
    const auto& [c, format] = GetParam();
    const QString table = QString::fromUtf8(header) + u'\n' + QString::fromUtf8(c.row) + u'\n' +
                          QString::fromUtf8(beam) + u'\n';
    std::vector<test_book::Row> rows;
    for (const QString& line : table.split(u'\n', Qt::SkipEmptyParts))
        rows.push_back(test_book::row_of(line));
    const std::vector<Ran> runs{
        run(table.toStdString()),
        run(test_book::book_of(format, {{QStringLiteral("梁"), rows}}).toStdString())};
    for (const Ran& r : runs) {
        if (c.passed) {
            EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
            EXPECT_EQ(r.passed, (std::vector<std::pair<qint64, std::string>>{{2, c.passed}}));
            EXPECT_EQ(r.names, std::vector<std::string>{"B1"});
        } else {
            EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
            EXPECT_EQ(r.refused, (std::vector<std::pair<qint64, std::string>>{{2, c.refused}}));
            EXPECT_EQ(r.passed.size(), 0u);
            EXPECT_EQ(r.names.size(), 2u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, HeadingRows,
                         testing::Combine(testing::ValuesIn(heading_cases),
                                          testing::Values(Format::xlsx, Format::ods)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    test_book::name_of(std::get<1>(info.param));
                         });

// A CSV line of the name alone has none of the other cells: a heading all the same.
TEST(HeadingRows, ALineOfTheNameAloneInCsv) {
    const Ran r = run(std::string(header) + "\n" + beam + "\n【2階床梁】\n" + beam + "\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
    EXPECT_EQ(r.passed, (std::vector<std::pair<qint64, std::string>>{
                            {3, "見出しの行「【2階床梁】」を読み飛ばします"}}));
    EXPECT_EQ(r.names, (std::vector<std::string>{"B1", "B1"}));
    EXPECT_EQ(r.outcome.rows, 2);
}

} // namespace
} // namespace heading_rows_test
