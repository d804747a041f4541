#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/zip_xml.h"
#include "tests/tables/sheet_zips.h"

// A long text in a spreadsheet's XML never sits whole in memory: the reader gets it in pieces.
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
    if (const beam::Failure* failure = z.failure())
        t.error = QString::fromStdString(failure->why);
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

} // namespace
