#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>

#include "batch/xlsx_writer.h"
#include "files/failure_text.h"
#include "tables/record_source.h"
#include "tables/spreadsheet_reader.h"
#include "tables/workbook_text.h"
#include "tables/workbook_writer.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/calc_read_back.h"

namespace xlsx_writer_test {
namespace {

const std::string header = "name,span,support,I,E,type1,a1,b1,w1";
const std::string uniform = ",3000,pin,43740000,90000,uniform,,,100";

// Names that a spreadsheet would take for something else (a formula, a number, a date, a
// coded character) or that need quoting in a CSV.
const char* const awkward_names[] = {
    "B1 居間",
    "=1+2",
    "+SUM(A1:A2)",
    "-3",
    "@cmd",
    "0123",
    "1e5",
    "12.50",
    "TRUE",
    "2026-12-17",
    "A_x0041_B",
    "_x005F_",
    "comma, \"quoted\"",
    "two\nlines",
    "tab\there",
    "全角　スペース",
};

// Names whose characters a workbook codes, or that look like such codes: controls and the
// non-characters U+FFFE and U+FFFF, which XML cannot hold, runs of "_xHHHH_", and characters
// beyond 16 bits; DEL and a C1 control, which it holds as they are.
const char* const coded_names[] = {
    "B1_x0041_居間",
    "_x005F_x0041_",
    "B\x1b]0;evil\x07x",
    "cr\rhere",
    "𠮷野家",
    "_xD842__xDFB7_",
    "nc\xEF\xBF\xBFx\xEF\xBF\xBEy",
    "del\x7f\xC2\x85z",
};

// Rows beyond the names': refused ones, one with no load (no ratio), fixed ends (negative
// moments), a point load (positions off the middle).
const char* const other_rows[] = {
    "short,1,pin,43740000,90000,uniform,,,100",    "far,2730,pin,43740000,80000,point,3000,,500",
    ",3000,pin,43740000,90000,uniform,,,100",      "none,3000,pin,43740000,90000,,,,",
    "fixed,3000,fix,43740000,90000,uniform,,,100", "point,3000,pin,43740000,90000,point,1000,,1000",
};

std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

struct Workbook {
    BatchOutcome outcome;
    QByteArray bytes;
    QString error; // of opening the writer
};

Workbook run_to_workbook(const std::string& table, const BatchOptions& options = {}) {
    QByteArray in_bytes = QByteArray::fromStdString(table);
    QBuffer in(&in_bytes);
    in.open(QIODevice::ReadOnly);
    Workbook book;
    QBuffer out(&book.bytes);
    out.open(QIODevice::WriteOnly);
    auto writer = XlsxWriter::open(out, QStringLiteral("out.xlsx"));
    if (!writer) {
        book.error = shown_why(writer.error());
        return book;
    }
    book.outcome = run_batch(in, **writer, options);
    return book;
}

double number(const QString& text) {
    const std::string s = text.toStdString();
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

// What Calc must show of a value that the CSV writes: the same digits, but a rounded
// -0.00 is 0.
QString shown(const QString& csv_text) {
    return number(csv_text) == 0 && csv_text.startsWith(u'-') ? csv_text.mid(1) : csv_text;
}

// Calc is the judge: the workbook goes through a real spreadsheet program, and every cell
// must come back as the CSV of the same table holds it, values as numbers with the shown
// decimals, names and messages as text, however they look.
TEST(XlsxWriter, CalcReadsEveryValueAsANumberAndEveryNameAsText) {
    const QString long_name(40000, QChar(u'長'));
    std::string table = header + "\n";
    for (const char* name : awkward_names)
        table += csv_cell(name) + uniform + "\n";
    for (const char* row : other_rows)
        table += std::string(row) + "\n";
    table += long_name.toStdString() + uniform + "\n";

    const BatchInMemory csv = run_in_memory(table);
    const Workbook book = run_to_workbook(table);
    ASSERT_EQ(book.outcome.status, BatchStatus::some_refused) << book.outcome.why().toStdString();
    ASSERT_EQ(book.outcome.rows, csv.outcome.rows);
    const CalcSheet sheet = read_back_with_calc(book.bytes);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    std::vector<std::vector<QString>> expected = csv_records(csv.output);
    // A text is cut at what a cell holds.
    expected.back()[0] = long_name.left(xlsx_text_cap);
    ASSERT_EQ(sheet.rows.size(), expected.size());
    const std::size_t message = expected[0].size() - 1;
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1));
            const QString& want = expected[r][c];
            const CalcCell got = c < sheet.rows[r].size() ? sheet.rows[r][c] : CalcCell{};
            EXPECT_EQ(got.bold, r == 0);
            if (want.isEmpty()) {
                EXPECT_TRUE(got.type.isEmpty()) << got.text.toStdString();
            } else if (r == 0 || c == 0 || c == message) {
                // The CSV guards a text that a spreadsheet would run with a quote; a workbook's
                // text cell needs none.
                static const QRegularExpression guarded(QStringLiteral("^'[=+\\-@\t\r]"));
                EXPECT_EQ(got.type, u"string");
                EXPECT_EQ(got.text, want.contains(guarded) ? want.mid(1) : want);
            } else {
                EXPECT_EQ(got.type, u"float") << got.text.toStdString();
                EXPECT_EQ(got.value, number(want));
                EXPECT_EQ(got.text, shown(want));
            }
        }

    // Wide enough for what they hold: the default would show 8 digits, not the messages.
    ASSERT_EQ(sheet.column_cm.size(), std::size_t(64));
    const double default_cm = sheet.column_cm.back();
    EXPECT_GT(sheet.column_cm[message], 4 * default_cm) << "aの値が梁長Lより長い、…";
    EXPECT_GT(sheet.column_cm[0], 20 * default_cm) << "the long name, at the widest";
    for (std::size_t c = 1; c < message; ++c)
        EXPECT_GE(sheet.column_cm[c], default_cm) << c;
}

// The check columns too: figures, ratios and the allowable stresses as numbers with their two
// decimals, the verdict as text; a row without checks has none of them.
TEST(XlsxWriter, CalcReadsTheChecksAsNumbersAndTheVerdictAsText) {
    const std::string table = "name,span,support,I,E,type1,w1,section,B,H,fb,fs,creep\n"
                              "ok,3000,pin,,90000,uniform,100,rect,90,180,9,0.9,2.0\n"
                              "ng,3000,fix,,90000,uniform,100,rect,90,180,1,0.1,\n"
                              "unchecked,3000,pin,,90000,uniform,100,rect,90,180,,0.9,\n"
                              "refused,x,pin,,90000,uniform,100,rect,90,180,9,0.9,\n";
    const BatchInMemory csv = run_in_memory(table);
    const Workbook book = run_to_workbook(table);
    ASSERT_EQ(book.outcome.status, BatchStatus::some_refused) << book.outcome.why().toStdString();
    const CalcSheet sheet = read_back_with_calc(book.bytes);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    const std::vector<std::vector<QString>> expected = csv_records(csv.output);
    ASSERT_EQ(expected[0].size(), 27u);
    ASSERT_EQ(sheet.rows.size(), expected.size());
    const std::size_t message = 14, verdict = 24;
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1));
            const QString& want = expected[r][c];
            const CalcCell got = c < sheet.rows[r].size() ? sheet.rows[r][c] : CalcCell{};
            if (want.isEmpty()) {
                EXPECT_TRUE(got.type.isEmpty()) << got.text.toStdString();
            } else if (r == 0 || c == 0 || c == message || c == verdict) {
                EXPECT_EQ(got.type, u"string");
                EXPECT_EQ(got.text, want);
            } else {
                EXPECT_EQ(got.type, u"float") << got.text.toStdString();
                EXPECT_EQ(got.value, number(want));
                EXPECT_EQ(got.text, shown(want));
            }
        }
    EXPECT_EQ(sheet.rows[1][verdict].text, u"OK");
    EXPECT_EQ(sheet.rows[2][verdict].text, u"NG");
    EXPECT_EQ(sheet.rows[1][16].text, u"1.47") << "Q_kN";
}

// The batch reads its own workbook back as its CSV: names and messages, whatever they hold.
TEST(XlsxWriter, ReadsBackEveryTextItWrote) {
    std::string table = header + "\n";
    for (const char* name : awkward_names)
        table += csv_cell(name) + uniform + "\n";
    for (const char* name : coded_names)
        table += csv_cell(name) + uniform + "\n";
    table += "refused\x1b[2J,1,pin,43740000,90000,uniform,,,100\n";

    const BatchInMemory csv = run_in_memory(table);
    const Workbook book = run_to_workbook(table);
    ASSERT_EQ(book.outcome.status, BatchStatus::some_refused) << book.outcome.why().toStdString();
    QByteArray bytes = book.bytes;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto source = open_record_source(in, {});
    ASSERT_TRUE(source) << source.error().why;
    ASSERT_TRUE((*source)->workbook());
    (*source)->workbook()->next_sheet();
    const std::vector<std::vector<QString>> expected = csv_records(csv.output);
    const std::size_t message = expected[0].size() - 1;
    static const QRegularExpression guarded(QStringLiteral("^'[=+\\-@\t\r]"));
    for (const std::vector<QString>& want : expected) {
        const auto got = (*source)->next();
        ASSERT_TRUE(got) << want[0].toStdString();
        for (const std::size_t c : {std::size_t(0), message}) {
            const QString cell = c < got->cells.size() ? got->cells[c] : QString();
            EXPECT_EQ(cell.toStdString(),
                      (want[c].contains(guarded) ? want[c].mid(1) : want[c]).toStdString());
        }
    }
    EXPECT_FALSE((*source)->next());
}

// A failing batch writes nothing to the output and leaves nothing in the temporary folder.
class XlsxWriterFolders : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        old_tmpdir_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir_.path()));
    }
    void TearDown() override {
        if (mounted_)
            umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        qputenv("TMPDIR", old_tmpdir_);
    }

    bool mount_small_tmpfs() {
        mounted_ =
            mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
        return mounted_;
    }

    QStringList left_in_tmpdir() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
    QByteArray old_tmpdir_;
    bool mounted_ = false;
};

TEST_F(XlsxWriterFolders, AComputedBatchLeavesNoTemporaryFiles) {
    const Workbook book = run_to_workbook(header + "\nb" + uniform + "\n");
    EXPECT_EQ(book.outcome.status, BatchStatus::computed);
    EXPECT_TRUE(book.bytes.startsWith("PK\x03\x04"));
    EXPECT_EQ(left_in_tmpdir(), QStringList());
}

TEST_F(XlsxWriterFolders, AnInputThatFailsHalfWayWritesNothing) {
    std::string table = header + "\n";
    for (int k = 0; k < 20000; ++k)
        table += "short,1,pin,43740000,90000,uniform,,,100\n";
    table += "\xFF\xFE broken" + uniform + "\n";
    BatchOptions options;
    options.encoding = QStringLiteral("UTF-8");
    const Workbook book = run_to_workbook(table, options);
    EXPECT_EQ(book.outcome.status, BatchStatus::failed);
    EXPECT_EQ(book.outcome.stage, BatchOutcome::Stage::input);
    EXPECT_GT(book.outcome.rows, 0) << "rows before the failure went to the workbook";
    EXPECT_TRUE(book.bytes.isEmpty());
    EXPECT_EQ(left_in_tmpdir(), QStringList());
}

TEST_F(XlsxWriterFolders, AFullTemporaryFolderFailsTheBatch) {
    if (!mount_small_tmpfs())
        GTEST_SKIP() << "mounting a small tmpfs refused (" << std::strerror(errno)
                     << "): this process may not mount";
    std::string table = header + "\n";
    for (int k = 0; k < 2000; ++k)
        table.append("b").append(std::to_string(k)).append(uniform).append("\n");
    const Workbook book = run_to_workbook(table);
    EXPECT_EQ(book.outcome.status, BatchStatus::failed);
    EXPECT_EQ(book.outcome.stage, BatchOutcome::Stage::output);
    // The folder that is full is named, in the program's words.
    EXPECT_TRUE(
        book.outcome.why().startsWith(QStringLiteral("out.xlsx に書き出せません: 一時フォルダ ") +
                                      dir_.path() + QStringLiteral(" に書けません")))
        << book.outcome.why().toStdString();
    EXPECT_TRUE(book.bytes.isEmpty());
    EXPECT_EQ(left_in_tmpdir(), QStringList());
}

// Under a limit of the file size (ulimit -f) the rows' file fails before the workbook, which
// is smaller: the failed rows must not pass unnoticed as a shorter sheet.
TEST_F(XlsxWriterFolders, ALimitOfTheFileSizeFailsTheBatch) {
    std::string table = header + "\n";
    for (int k = 0; k < 5000; ++k)
        table.append("b").append(std::to_string(k)).append(uniform).append("\n");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 256 * 1024;
    const auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Workbook book = run_to_workbook(table);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_signal);
    EXPECT_EQ(book.outcome.status, BatchStatus::failed);
    EXPECT_EQ(book.outcome.stage, BatchOutcome::Stage::output);
    EXPECT_TRUE(book.bytes.isEmpty()) << book.bytes.size() << " bytes";
    EXPECT_EQ(left_in_tmpdir(), QStringList());
}

TEST_F(XlsxWriterFolders, AMissingTemporaryFolderIsNamed) {
    qputenv("TMPDIR", QFile::encodeName(dir_.filePath(QStringLiteral("missing"))));
    const Workbook book = run_to_workbook(header + "\nb" + uniform + "\n");
    EXPECT_TRUE(book.error.startsWith(QStringLiteral("out.xlsx に書き出せません: 一時フォルダ ")))
        << book.error.toStdString() << " / " << book.outcome.why().toStdString();
}

// A sheet holds 1,048,576 rows, the header among them; one more fails the batch rather than
// losing rows.
TEST(XlsxWriter, RowsBeyondASheetFail) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    auto writer = XlsxWriter::open(out, QStringLiteral("out.xlsx"));
    ASSERT_TRUE(writer);
    ASSERT_TRUE((*writer)->begin(CheckColumns::absent));
    const ResultRow blank;
    for (long long row = 1; row < xlsx_row_cap; ++row)
        ASSERT_TRUE((*writer)->add(blank)) << row;
    const auto beyond = (*writer)->add(blank);
    ASSERT_FALSE(beyond);
    EXPECT_TRUE(shown_why(beyond.error()).contains(QStringLiteral("1048576 行まで")))
        << beyond.error().why;
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace
} // namespace xlsx_writer_test
