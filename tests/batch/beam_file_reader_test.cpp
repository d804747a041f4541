#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "batch/beam_file_reader.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/workbook_bytes.h"

namespace beam_file_reader_test {
namespace {

QString fixture(const char* name) {
    return QStringLiteral(BATCH_FIXTURES "/") + QString::fromUtf8(name);
}

// The batch's output rows of a file, of a workbook read with --sheet '*': of a workbook its
// sheet, then the name, 13 values, message, and the checks' columns.
constexpr std::size_t message = 14;
std::vector<std::vector<QString>> batch_rows(const QString& path, bool workbook) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    BatchOptions options;
    if (workbook)
        options.sheet = all_sheets;
    run_batch(in, out, options);
    auto records = csv_records(output);
    records.erase(records.begin());
    return records;
}

// The window's reader finds the rows the batch computes, in the same order and with the same
// sheets, names, lines and messages: every visible sheet of a workbook that holds a table,
// headings and units rows passed over.
TEST(BeamFileReader, ReadsTheRowsTheBatchComputes) {
    for (const char* name : {"beams.csv", "beams_loads.csv", "beams.xlsx", "beams.ods",
                             "beams_loads.xlsx", "floors.xlsx", "floors.ods", "handmade.ods",
                             "formulas_openpyxl.xlsx", "formulas_calc.ods", "formulas_calc.xlsx"}) {
        SCOPED_TRACE(name);
        const auto read = read_beam_file(fixture(name));
        ASSERT_TRUE(read) << read.error().why;
        const bool workbook = !QString::fromUtf8(name).endsWith(QStringLiteral(".csv"));
        auto rows = batch_rows(fixture(name), workbook);
        ASSERT_EQ(read->size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const ReadBeam& beam = (*read)[k];
            if (workbook) {
                EXPECT_EQ(beam.sheet, rows[k].front());
                rows[k].erase(rows[k].begin());
            }
            EXPECT_EQ(beam.row.name, rows[k].front());
            EXPECT_EQ(beam.message, rows[k][message]);
            EXPECT_EQ(beam.computed, !rows[k][1].isEmpty()) << beam.row.name.toStdString();
        }
    }
}

// The window opens no beam that has a formula without its result among the cells it reads
// (scripts/make_formula_fixtures.sh): its row is refused, or its checks are. A formula whose
// result is the empty text is a blank, and opens.
TEST(BeamFileReader, OpensNoBeamWithAFormulaWithoutItsResult) {
    const std::pair<const char*, std::vector<bool>> files[] = {
        {"formulas_openpyxl.xlsx", {true, false, false, false, false, false, false}},
        {"formulas_calc.ods", {true, true}},
        {"formulas_calc.xlsx", {true, true}}};
    for (const auto& [name, opens] : files) {
        SCOPED_TRACE(name);
        const auto read = read_beam_file(fixture(name));
        ASSERT_TRUE(read) << read.error().why;
        std::vector<bool> opened;
        for (const ReadBeam& beam : *read)
            opened.push_back(beam.computed && beam.row.checks_refused.isEmpty());
        EXPECT_EQ(opened, opens);
    }
}

// What the window must not wait on or hold is refused, naming the file once.
TEST(BeamFileReader, RefusesWhatItCannotHold) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString large = dir.filePath(QStringLiteral("large.csv"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name,span,support,I,E\n");
    for (std::size_t k = 0; k <= beam_file_rows; ++k)
        file.write("b,3000,pin,43740000,90000\n");
    file.close();
    // Few rows, but more characters than the window keeps.
    const QString long_names = dir.filePath(QStringLiteral("long_names.csv"));
    QFile names(long_names);
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    names.write("name,span,support,I,E\n");
    for (int k = 0; k < 9; ++k)
        names.write(QByteArray(1000000, 'n') + ",3000,pin,43740000,90000\n");
    names.close();
    // The rows of every sheet count together.
    std::vector<test_book::Sheet> halves(2);
    for (test_book::Sheet& half : halves) {
        half.name = QStringLiteral("%1階").arg(&half - halves.data() + 1);
        half.rows = {test_book::row_of(QStringLiteral("name,span,support,I,E")),
                     test_book::row_of(QStringLiteral("b,3000,pin,43740000,90000"))};
        half.rows.back().repeated = int(beam_file_rows / 2) + 1;
    }
    const QString split = dir.filePath(QStringLiteral("split.xlsx"));
    QFile book(split);
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write(test_book::book_of(test_book::Format::xlsx, halves));
    book.close();
    const std::pair<QString, const char*> cases[] = {
        {fifo, " はファイルではありません"},
        {large, ": 表が大きすぎます（ウィンドウで開けるのは5000行まで）"},
        {split, ": 表が大きすぎます（ウィンドウで開けるのは5000行まで）"},
        {long_names, ": 表が大きすぎます（ウィンドウで開けるのは8,388,608文字まで）"},
        {QStringLiteral("/proc/self/status"), " は大きさ0のファイルです"},
        {dir.path(), " はファイルではありません"},
        {dir.filePath(QStringLiteral("none.xlsx")), " を開けません: "},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path.toStdString());
        const auto read = read_beam_file(path);
        ASSERT_FALSE(read);
        const QString told = QString::fromStdString(read.error().why);
        EXPECT_TRUE(told.startsWith(path + QString::fromUtf8(why))) << told.toStdString();
        EXPECT_EQ(told.count(path), 1);
    }
}

} // namespace
} // namespace beam_file_reader_test
