#include <QStringEncoder>

#include <functional>

#include <gtest/gtest.h>

#include "tests/batch/batch_in_memory.h"

namespace input_files_test {
namespace {

// A table with Japanese names and words, as a spreadsheet in Japan would write it.
const QString japanese_table =
    QStringLiteral("name,span,support,I,E,type1,a1,b1,w1,type2,a2,b2,w2\r\n"
                   "居間の梁,3640,両端ピン,43740000,90000,等分布荷重,,,150,集中荷重,1820,,300\r\n"
                   "廊下①,1820,両端固定,16433333,2100000,一部分等分布荷重,400,900,800,,,,\r\n"
                   "髙橋邸～,0,両端ピン,43740000,90000,,,,,,,,\r\n");

QByteArray encoded(const QString& text, const char* encoding, bool bom = false) {
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

std::string as_bytes(const QByteArray& bytes) {
    return bytes.toStdString();
}

TEST(InputEncodings, EveryOneGivesTheSameTable) {
    const BatchInMemory utf8 = run_in_memory(as_bytes(japanese_table.toUtf8()));
    ASSERT_EQ(utf8.outcome.status, BatchStatus::some_refused);
    const auto records = csv_records(utf8.output);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1][0], QStringLiteral("居間の梁"));
    EXPECT_EQ(records[1][1], QStringLiteral("423.00"));
    EXPECT_EQ(records[2][0], QStringLiteral("廊下①"));
    EXPECT_EQ(records[2][7], QStringLiteral("-157.85"));
    EXPECT_EQ(records[3][0], QStringLiteral("髙橋邸～"));

    const std::pair<const char*, QByteArray> inputs[] = {
        {"UTF-8 with BOM", encoded(japanese_table, "UTF-8", true)},
        {"UTF-16LE with BOM", encoded(japanese_table, "UTF-16LE", true)},
        {"UTF-16BE with BOM", encoded(japanese_table, "UTF-16BE", true)},
        {"Shift_JIS (CP932)", encoded(japanese_table, "windows-31j")},
    };
    for (const auto& [name, bytes] : inputs) {
        const BatchInMemory other = run_in_memory(as_bytes(bytes));
        EXPECT_EQ(other.output, utf8.output) << name;
        EXPECT_EQ(other.outcome.rows, 3) << name;
    }
}

TEST(InputEncodings, AskedForOneItMustFit) {
    const QByteArray cp932 = encoded(japanese_table, "windows-31j");
    BatchOptions options;
    options.encoding = QStringLiteral("Shift_JIS");
    EXPECT_EQ(run_in_memory(as_bytes(cp932), options).output,
              run_in_memory(as_bytes(japanese_table.toUtf8())).output);

    options.encoding = QStringLiteral("UTF-8");
    const BatchInMemory wrong = run_in_memory(as_bytes(cp932), options);
    EXPECT_EQ(wrong.outcome.status, BatchStatus::failed);
    EXPECT_EQ(wrong.outcome.why(), QStringLiteral("UTF-8 として読めないバイトがあります"));
    EXPECT_EQ(wrong.outcome.failure.line, 2);
}

TEST(InputEncodings, BytesNoDecoderTakesAreRefusedWithTheirLine) {
    const BatchInMemory r = run_in_memory("name,span,support,I,E\nok,1,pin,1,1\nbad\x81\x20,1\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::failed);
    EXPECT_EQ(r.outcome.why(),
              QStringLiteral("文字コードが UTF-8、UTF-16（BOM 付き）、Shift_JIS（CP932）"
                             "のどれでもありません"));
    EXPECT_EQ(r.outcome.failure.line, 3);
    // A character cut off at the very end counts as well.
    EXPECT_EQ(run_in_memory("name,span,support,I,E\n\x81").outcome.status, BatchStatus::failed);
}

// UTF-16 that Qt's decoder would let through: a lone surrogate, a byte left over.
TEST(InputEncodings, BrokenUtf16IsRefusedWithItsLine) {
    QByteArray lone = encoded(QStringLiteral("name,span\nok,1\nx"), "UTF-16LE", true);
    lone += QByteArray("\x00\xd8", 2) + QByteArray("y\0\n\0", 4);
    const BatchInMemory r = run_in_memory(as_bytes(lone));
    EXPECT_EQ(r.outcome.status, BatchStatus::failed);
    EXPECT_EQ(r.outcome.why(), QStringLiteral("UTF-16LE として読めないバイトがあります"));
    EXPECT_EQ(r.outcome.failure.line, 3);

    const QByteArray odd = encoded(QStringLiteral("name,span\n"), "UTF-16BE", true) + "x";
    EXPECT_EQ(run_in_memory(as_bytes(odd)).outcome.status, BatchStatus::failed);
}

const std::string header = "name,span,support,I,E,type1,a1,b1,w1\n";
const std::string good = "ok,3000,pin,43740000,90000,uniform,,,100";
const char* const good_output =
    "ok,150.00,-150.00,150.00,0.0,-150.00,3000.0,0.00,0.00,112.50,1500.0,2.68,1500.0,1119,";

// Files that are odd in shape: the output row of their last row, or why the whole file
// cannot be read. The bytes are made when the case runs, so listing the tests costs nothing.
struct OddFile {
    const char* name;
    std::function<std::string()> input;
    BatchStatus status;
    std::function<std::string()> last_output; // the last output record, or the error
    qint64 line = 0;                          // of the refused row or of the error
};

void PrintTo(const OddFile& c, std::ostream* os) {
    *os << c.name;
}

std::string commas(std::size_t n) {
    return std::string(n, ',');
}

const OddFile odd_files[] = {
    {"OnlyAHeader", [] { return header; }, BatchStatus::computed,
     [] { return std::string("\xEF\xBB\xBF") + batch_output_header; }},
    {"CarriageReturnsAlone", [] { return "name,span,support,I,E,type1,a1,b1,w1\r" + good + "\r"; },
     BatchStatus::computed, [] { return std::string(good_output); }},
    {"UnbalancedQuoteAtTheEnd", [] { return header + good + "\n\"open,3000,pin\n"; },
     BatchStatus::some_refused,
     [] {
         return std::string("\"open,3000,pin\n\",,,,,,,,,,,,,,"
                            "列「name」の引用符が閉じないままファイルが終わっています");
     },
     3},
    {"AMillionCommasAfterARow", [] { return header + good + commas(1000000) + "\n"; },
     BatchStatus::computed, [] { return std::string(good_output); }},
    {"AMillionCommasThenText", [] { return header + good + commas(1000000) + "x\n"; },
     BatchStatus::some_refused,
     [] { return std::string("ok,,,,,,,,,,,,,,見出しのない1000009列目に値があります"); }, 2},
    // A row of separators is blank, and blank lines are passed over.
    {"AMillionCommasBeforeTheHeader", [] { return commas(1000000) + "\n" + good + "\n"; },
     BatchStatus::failed, [] { return std::string("見出しの行がありません"); }, 0},
    {"AHeaderTooWide", [] { return commas(300) + "span,support,I,E\n"; }, BatchStatus::failed,
     [] { return std::string("見出しの列が多すぎます（256列まで）"); }, 1},
    // A cell beyond the cap refuses its row; what was kept of the name names it.
    {"TenMegabytesOfName",
     [] { return header + std::string(10'000'000, 'n') + good.substr(2) + "\n"; },
     BatchStatus::some_refused,
     [] {
         return std::string(1 << 20, 'n') + ",,,,,,,,,,,,,,列「name」: 「" + std::string(40, 'n') +
                "…」は1048576文字を超えています";
     },
     2},
    {"TenMegabytesOfSpan",
     [] { return header + "big," + std::string(10'000'000, '9') + ",pin,1,1,,,,\n"; },
     BatchStatus::some_refused,
     [] {
         return "big,,,,,,,,,,,,,,列「span」: 「" + std::string(40, '9') +
                "…」は1048576文字を超えています";
     },
     2},
    {"ANameAtTheCap", [] { return header + std::string(1 << 20, 'n') + good.substr(2) + "\n"; },
     BatchStatus::computed,
     [] { return std::string(1 << 20, 'n') + std::string(good_output).substr(2); }},
    {"ANameOneOverTheCap",
     [] { return header + std::string((1 << 20) + 1, 'n') + good.substr(2) + "\n"; },
     BatchStatus::some_refused,
     [] {
         return std::string(1 << 20, 'n') + ",,,,,,,,,,,,,,列「name」: 「" + std::string(40, 'n') +
                "…」は1048576文字を超えています";
     },
     2},
    // Each cell within its cap, but together more than a row may hold.
    {"FiveCellsNearTheCap",
     [] {
         std::string cells;
         for (int k = 0; k < 5; ++k)
             cells += std::string((1 << 20) - 1, ' ') + "1,";
         return header + "wide," + cells + "\n";
     },
     BatchStatus::some_refused,
     [] { return std::string("wide,,,,,,,,,,,,,,行の値が合わせて4194304文字を超えています"); }, 2},
    {"NulInTheName",
     [] { return header + "o" + std::string(1, '\0') + "k" + good.substr(2) + "\n"; },
     BatchStatus::computed,
     [] {
         // Built in steps: GCC 12 warns of a false overlap in the one-line sum.
         std::string name = "o";
         name += '\0';
         name += 'k';
         return name + std::string(good_output).substr(2);
     }},
    {"NulInTheSpan", [] { return header + "nul,30" + std::string(1, '\0') + "0,pin,1,1,,,,\n"; },
     BatchStatus::some_refused,
     [] {
         return std::string("nul,,,,,,,,,,,,,,列「span」: 「30\\x000」は0以上の整数ではありません");
     },
     2},
};

class OddFiles : public testing::TestWithParam<OddFile> {};

TEST_P(OddFiles, GiveResultsOrAMessageWithLineAndColumn) {
    const OddFile& c = GetParam();
    std::vector<qint64> refused_lines;
    BatchOptions options;
    options.report_refused = [&](const beam::Failure& told) {
        const qint64 line = told.line;
        refused_lines.push_back(line);
    };
    const BatchInMemory r = run_in_memory(c.input(), options);
    const std::string last_output = c.last_output();
    EXPECT_EQ(r.outcome.status, c.status);
    if (c.status == BatchStatus::failed) {
        EXPECT_EQ(r.outcome.why().toStdString(), last_output);
        EXPECT_EQ(r.outcome.failure.line, c.line);
        return;
    }
    const QByteArray output = r.output.endsWith("\r\n") ? r.output.chopped(2) : r.output;
    const qsizetype end_of_previous = output.lastIndexOf("\r\n");
    const QByteArray last = end_of_previous < 0 ? output : output.mid(end_of_previous + 2);
    EXPECT_EQ(last.toStdString().substr(0, 200), last_output.substr(0, 200));
    EXPECT_EQ(last.size(), qsizetype(last_output.size()));
    if (c.status == BatchStatus::some_refused) {
        EXPECT_EQ(refused_lines, std::vector<qint64>{c.line});
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OddFiles, testing::ValuesIn(odd_files),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace input_files_test
