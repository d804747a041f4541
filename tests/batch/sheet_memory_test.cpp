#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "batch/csv_reader.h"
#include "batch/zip_xml.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/sheet_zips.h"

// A long text in a spreadsheet's XML never sits whole in memory: the reader gets it in pieces,
// and a cell past the cap refuses its row as a CSV cell does.
namespace {

struct Tokens {
    qsizetype longest = 0; // the longest text given at once
    QString text;          // all of it
    QString error;
};

Tokens read_entry(const QByteArray& xml) {
    QByteArray zip = zip_bytes({whole_entry(QStringLiteral("a.xml"), xml)});
    QBuffer in(&zip);
    in.open(QIODevice::ReadOnly);
    auto opened = ZipXml::open(in);
    EXPECT_TRUE(opened.has_value());
    ZipXml& z = **opened;
    EXPECT_TRUE(z.start(QStringLiteral("a.xml")).has_value());
    Tokens t;
    using Token = QXmlStreamReader::TokenType;
    for (Token k = z.next(); k != Token::Invalid && k != Token::EndDocument; k = z.next())
        if (k == Token::Characters) {
            t.longest = std::max(t.longest, z.xml().text().size());
            t.text += z.xml().text();
        }
    t.error = z.error();
    return t;
}

const qsizetype most_given = qsizetype(1) << 17;

TEST(SheetMemory, LongTextComesInPiecesAndReadsTheSame) {
    const QByteArray line = "ab\r\ncd &amp; &#x3042;あ𠀋 ";
    const QByteArray many = line.repeated((qsizetype(3) << 20) / line.size());
    const QString as_read =
        QString::fromUtf8(many).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString expected = QString(as_read)
                                 .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                                 .replace(QStringLiteral("&#x3042;"), QStringLiteral("あ"));
    for (const QByteArray& xml :
         {"<?xml version=\"1.0\"?><a>" + many + "</a>", "<a><![CDATA[" + many + "]]></a>"}) {
        const Tokens t = read_entry(xml);
        ASSERT_EQ(t.error, QString());
        EXPECT_LE(t.longest, most_given);
        const bool cdata = xml.startsWith("<a><!");
        EXPECT_EQ(t.text, cdata ? as_read : expected);
    }
    // References only, and a UTF-16 entry.
    const Tokens amps = read_entry("<a>" + QByteArray("&amp;").repeated(1 << 19) + "</a>");
    EXPECT_LE(amps.longest, most_given);
    EXPECT_EQ(amps.text, QString(1 << 19, u'&'));
    const QString wide = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>") +
                         QString(1 << 20, u'梁') + QStringLiteral("</a>");
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    const Tokens w = read_entry(utf16);
    EXPECT_LE(w.longest, most_given);
    EXPECT_EQ(w.text, QString(1 << 20, u'梁'));
}

TEST(SheetMemory, LongMarkupIsRefused) {
    const QByteArray long_value = QByteArray(5 << 20, 'x');
    for (const QByteArray& xml :
         {"<a b=\"" + long_value + "\"/>", "<a><!--" + long_value + "--></a>",
          "<a><?p " + long_value + "?></a>"})
        EXPECT_EQ(read_entry(xml).error,
                  QStringLiteral("XML のタグか注釈が4194304文字を超えています"));
    EXPECT_EQ(read_entry("<!DOCTYPE a [" + long_value + "]><a/>").error,
              QStringLiteral("DTD のある XML は読みません"));
}

// A cell of I past the cap, however the sheet stores it.
struct LongCase {
    const char* name;
    std::function<QByteArray(const QByteArray& text)> file;
};

void PrintTo(const LongCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray xlsx_rows(const QByteArray& i_cell) {
    return "<row><c t=\"inlineStr\"><is><t>span</t></is></c><c t=\"inlineStr\"><is><t>support"
           "</t></is></c><c t=\"inlineStr\"><is><t>I</t></is></c><c t=\"inlineStr\"><is><t>E</t>"
           "</is></c></row><row><c><v>3000</v></c><c t=\"inlineStr\"><is><t>pin</t></is></c>" +
           i_cell + "<c><v>90000</v></c></row>";
}

QByteArray ods_rows(const QByteArray& i_cell) {
    QByteArray header = "<table:table-row>";
    for (const char* name : {"span", "support", "I", "E"})
        header += QByteArray("<table:table-cell><text:p>") + name + "</text:p></table:table-cell>";
    return header +
           "</table:table-row><table:table-row><table:table-cell office:value-type="
           "\"float\" office:value=\"3000\"/><table:table-cell><text:p>pin</text:p>"
           "</table:table-cell>" +
           i_cell +
           "<table:table-cell office:value-type=\"float\" office:value=\"90000\"/>"
           "</table:table-row>";
}

const LongCase long_cases[] = {
    {"XlsxSharedString",
     [](const QByteArray& text) {
         return workbook_of(xlsx_rows("<c t=\"s\"><v>0</v></c>"), "<si><t>" + text + "</t></si>");
     }},
    {"XlsxRichSharedString",
     [](const QByteArray& text) {
         return workbook_of(xlsx_rows("<c t=\"s\"><v>0</v></c>"),
                            "<si><r><t>" + text + "</t></r><r><t>" + text + "</t></r></si>");
     }},
    {"XlsxInlineString",
     [](const QByteArray& text) {
         return workbook_of(xlsx_rows("<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>"));
     }},
    {"XlsxFormulaString",
     [](const QByteArray& text) {
         return workbook_of(xlsx_rows("<c t=\"str\"><f>A1</f><v>" + text + "</v></c>"));
     }},
    {"OdsParagraph",
     [](const QByteArray& text) {
         return document_of(
             ods_rows("<table:table-cell><text:p>" + text + "</text:p></table:table-cell>"));
     }},
    {"OdsSpaces",
     [](const QByteArray& text) {
         return document_of(ods_rows("<table:table-cell><text:p>" + text.left(40) +
                                     "<text:s text:c=\"2000000\"/></text:p></table:table-cell>"));
     }},
};

class LongCell : public testing::TestWithParam<LongCase> {};

TEST_P(LongCell, RefusesItsRowAndTheRestIsRead) {
    const qsizetype cap = cell_length_cap;
    for (qsizetype length : {cap, cap + 1, 3 * cap}) {
        SCOPED_TRACE(length);
        std::vector<std::pair<qint64, QString>> refused;
        BatchOptions options;
        options.report_refused = [&](qint64 row, const QString& m) {
            refused.emplace_back(row, m);
        };
        const BatchInMemory run =
            run_in_memory(GetParam().file(QByteArray(length, 'x')).toStdString(), options);
        if (length == cap && std::string(GetParam().name) != "XlsxRichSharedString" &&
            std::string(GetParam().name) != "OdsSpaces") {
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].second, QStringLiteral("列「I」: 「") + QString(40, u'x') +
                                             QStringLiteral("…」は0以上の数値ではありません"));
            continue;
        }
        ASSERT_EQ(run.outcome.status, BatchStatus::some_refused) << run.outcome.error.toStdString();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].first, 2);
        EXPECT_EQ(refused[0].second, QStringLiteral("列「I」: 「") + QString(40, u'x') +
                                         QStringLiteral("…」は1048576文字を超えています"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LongCell, testing::ValuesIn(long_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
