#include <QElapsedTimer>
#include <QProcess>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>

#include "tests/batch/batch_in_memory.h"
#include "tests/support/address_sanitizer.h"
#include "tests/batch/sequential_input.h"

namespace {

const std::string header = "name,span,support,I,E\n";

std::string encoded(const QString& text, const char* encoding, bool bom = false) {
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return QByteArray(encoder.encode(text)).toStdString();
}

// `count` rows named `name`, quick to refuse (no span), as text.
QString rows(const QString& name, int count) {
    QString text;
    for (int k = 0; k < count; ++k)
        text += name + QStringLiteral(",0,pin,1,1\n");
    return text;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString last_name(const QByteArray& output) {
    const auto records = csv_records(output);
    return records.empty() ? QString() : records.back().front();
}

TEST(SequentialInput, GivesWhatABufferGives) {
    const std::string table = header + "ok,3000,pin,43740000,90000\n" +
                              utf8(rows(QStringLiteral("梁"), 3)) + "bad,1,pin,1,1\n";
    SequentialInput in(once(table), 7);
    const SequentialRun streamed = run_sequential(in);
    const BatchInMemory buffered = run_in_memory(table);
    EXPECT_EQ(streamed.output, buffered.output);
    EXPECT_EQ(streamed.outcome.rows, 5);
    EXPECT_EQ(streamed.outcome.status, buffered.outcome.status);
}

// A process's output comes when it comes: a pause is not the end.
TEST(SequentialInput, WaitsForAProcessThatPauses) {
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("printf 'name,span,support,I,E\\na,0,pin,1,1\\n'; sleep 0.3; "
                                  "printf 'b,0,pin,1,1\\n'")});
    ASSERT_TRUE(process.waitForStarted());
    process.closeWriteChannel();
    const SequentialRun r = run_sequential(process);
    EXPECT_EQ(r.outcome.rows, 2);
    EXPECT_EQ(last_name(r.output), QStringLiteral("b"));
    process.waitForFinished();
}

// A table in some encoding: what the batch notes of it, and how it ends. The bytes are made
// when the case runs, so listing the tests costs nothing.
struct EncodedCase {
    const char* name;
    std::function<std::string()> bytes;
    QStringList notes;
    QString last_name = {}; // of a table read, or
    QString error = {};     // why it was not
    qint64 line = 0;
};

void PrintTo(const EncodedCase& c, std::ostream* os) {
    *os << c.name;
}

const QString cp932_note = QStringLiteral("文字コードを Shift_JIS（CP932）と判断しました");
const QString utf8_bad = QStringLiteral("UTF-8 として読めないバイトがあります");
const QString cp932_bad = QStringLiteral("Shift_JIS（CP932） として読めないバイトがあります");
// More ASCII than the first block holds.
QString ascii_rows() {
    return rows(QStringLiteral("beam"), 10000);
}
// UTF-8 that CP932 would also take, byte for byte.
QString katakana_rows() {
    return rows(QStringLiteral("アカ"), 2000);
}

const EncodedCase encoded_cases[] = {
    {"Ascii", [] { return header + utf8(ascii_rows()); }, {}, QStringLiteral("beam")},
    {"Utf8",
     [] { return header + utf8(rows(QStringLiteral("居間の梁"), 3)); },
     {},
     QStringLiteral("居間の梁")},
    {"Utf8WithBom",
     [] {
         return encoded(QString::fromStdString(header) + rows(QStringLiteral("梁"), 3), "UTF-8",
                        true);
     },
     {},
     QStringLiteral("梁")},
    {"Utf16WithBom",
     [] {
         return encoded(QString::fromStdString(header) + rows(QStringLiteral("梁"), 3), "UTF-16LE",
                        true);
     },
     {QStringLiteral("BOM から文字コードを UTF-16LE と判断しました")},
     QStringLiteral("梁")},
    {"Cp932",
     [] {
         return encoded(QString::fromStdString(header) + rows(QStringLiteral("髙橋邸"), 3),
                        "windows-31j");
     },
     {cp932_note},
     QStringLiteral("髙橋邸")},
    {"Cp932AfterMoreAsciiThanABlock",
     [] {
         return encoded(QString::fromStdString(header) + ascii_rows() +
                            rows(QStringLiteral("居間"), 1),
                        "windows-31j");
     },
     {cp932_note},
     QStringLiteral("居間")},
    // One stray byte (± in Latin-1, ｱ in CP932) among UTF-8 that CP932 would also take.
    {"Utf8WithAStrayByteInTheFirstBlock",
     [] { return header + utf8(katakana_rows()) + "x\xb1,0,pin,1,1\n" + utf8(katakana_rows()); },
     {},
     {},
     utf8_bad,
     2002},
    {"Utf8WithAStrayByteFarIn",
     [] {
         return header + utf8(rows(QStringLiteral("梁"), 30000)) + "x\xb1,0,pin,1,1\n" +
                utf8(rows(QStringLiteral("梁"), 3));
     },
     {},
     {},
     utf8_bad,
     30002},
    {"Utf8CutOffAtTheEnd",
     [] { return header + utf8(rows(QStringLiteral("梁"), 3)) + "\xe6\xa2"; },
     {},
     {},
     utf8_bad,
     5},
    {"Cp932WithAByteItCannotTakeFarIn",
     [] {
         return encoded(QString::fromStdString(header) + rows(QStringLiteral("居間"), 30000),
                        "windows-31j") +
                "\x80\n";
     },
     {cp932_note},
     {},
     cp932_bad,
     30002},
    {"Cp932LeadByteAtTheEnd",
     [] {
         return encoded(QString::fromStdString(header) + rows(QStringLiteral("居間"), 3),
                        "windows-31j") +
                "\x8b";
     },
     {cp932_note},
     {},
     cp932_bad,
     5},
};

class DecidedEncodings : public testing::TestWithParam<EncodedCase> {};

TEST_P(DecidedEncodings, AreNotedOrRefusedWithTheLine) {
    const EncodedCase& c = GetParam();
    SequentialInput in(once(c.bytes()), 1000);
    const SequentialRun r = run_sequential(in);
    EXPECT_EQ(r.notes, c.notes);
    EXPECT_EQ(r.outcome.why(), c.error);
    EXPECT_EQ(r.outcome.failure.line, c.line);
    if (c.error.isEmpty())
        EXPECT_EQ(last_name(r.output), c.last_name);
    else
        EXPECT_EQ(r.outcome.status, BatchStatus::failed);
}

INSTANTIATE_TEST_SUITE_P(Tables, DecidedEncodings, testing::ValuesIn(encoded_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecidedEncodings, AskedForOneNothingIsNoted) {
    BatchOptions options;
    options.encoding = QStringLiteral("Shift_JIS");
    SequentialInput in(once(encoded_cases[4].bytes()));
    const SequentialRun r = run_sequential(in, options);
    EXPECT_TRUE(r.notes.isEmpty());
    EXPECT_EQ(last_name(r.output), QStringLiteral("髙橋邸"));
}

// Blocks end wherever they fall, inside a character as often as not.
TEST(BlockBoundaries, CharactersSplitBetweenThemComeThroughWhole) {
    const QString name = QStringLiteral("𠮷野家の梁");
    const QString cp932_name = QStringLiteral("髙橋邸の梁");
    const struct {
        const char* encoding;
        bool bom;
        QString name;
    } cases[] = {{"UTF-8", false, name},
                 {"windows-31j", false, cp932_name},
                 {"UTF-16LE", true, name},
                 {"UTF-16BE", true, name}};
    for (const auto& c : cases) {
        const QString text = QStringLiteral("name\n") + rows(c.name, 40000);
        SequentialInput in(once(encoded(text, c.encoding, c.bom)), 999);
        CsvReader reader(in, {});
        std::size_t count = 0;
        bool whole = true;
        reader.next();
        while (auto record = reader.next()) {
            ++count;
            whole = whole && record->cells.front() == c.name;
        }
        EXPECT_EQ(reader.failure(), nullptr) << c.encoding << ": " << reader.failure()->why;
        EXPECT_EQ(count, 40000u) << c.encoding;
        EXPECT_TRUE(whole) << c.encoding;
    }
}

// An input that never ends a line, as /dev/zero: given up after the bound, not read on.
TEST(EndlessInput, EndsWithTheLineThatDoesNotEnd) {
    const struct {
        const char* name;
        std::string start;
        qint64 line;
    } cases[] = {{"zeros", "", 1}, {"a header, then zeros", header, 2}};
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        std::string start = c.start;
        SequentialInput in([&] { return std::exchange(start, {}) + std::string(1 << 20, '\0'); },
                           1 << 16);
        const SequentialRun r = run_sequential(in);
        EXPECT_EQ(r.outcome.status, BatchStatus::failed) << c.name;
        EXPECT_EQ(r.outcome.why(), QStringLiteral("行が268435456文字を超えても終わりません"))
            << c.name;
        EXPECT_EQ(r.outcome.failure.line, c.line) << c.name;
        EXPECT_LT(in.bytes_read(), record_length_bound + (1 << 20)) << c.name;
#if !BEAM_ADDRESS_SANITIZER
        EXPECT_LT(timer.elapsed(), 30000) << c.name;
#endif
    }
}

double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A 200 MB name, made as it is read: kept whole, it would take 400 MB.
TEST(LongCells, RefuseTheirRowInFlatMemory) {
#if BEAM_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's own memory hides the batch's";
#endif
    qint64 left = 200'000'000;
    bool ended = false;
    SequentialInput in([&] {
        if (left > 0) {
            const qint64 n = std::min<qint64>(left, 1 << 20);
            left -= n;
            return (left + n == 200'000'000 ? header : std::string()) + std::string(n, 'n');
        }
        return std::exchange(ended, true) ? std::string()
                                          : std::string(",3000,pin,43740000,90000\nok,0,pin,1,1\n");
    });
    const double before = peak_mib();
    const SequentialRun r = run_sequential(in);
    EXPECT_LT(peak_mib() - before, 64.0);
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(r.outcome.rows, 2);
    const auto records = csv_records(r.output);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].front().size(), cell_length_cap);
    EXPECT_EQ(records[1].back(), QStringLiteral("列「name」: 「") + QString(40, u'n') +
                                     QStringLiteral("…」は1048576文字を超えています"));
    EXPECT_EQ(records[2].front(), QStringLiteral("ok"));
}

} // namespace
