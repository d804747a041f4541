#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tables/coded_text.h"
#include "tables/spreadsheet_reader.h"
#include "tests/tables/sheet_zips.h"

namespace {

struct Coded {
    const char* label;
    const char16_t* held; // as the XML holds it
    const char16_t* text; // as the sheet shows it
};

const Coded coded_texts[] = {
    {"plain text", u"B1 居間", u"B1 居間"},
    {"a coded letter", u"B1_x0041_居間", u"B1A居間"},
    {"a coded underscore before a code of the text", u"B1_x005F_x0041_居間", u"B1_x0041_居間"},
    {"codes of the text one after another", u"_x005F_x005F_x005F_x0041_", u"_x005F_x0041_"},
    {"hex digits of either case", u"_x001b__x001B_", u"\x1b\x1b"},
    {"controls, a line end kept as one", u"B_x001B_]0;evil_x0007_x_x000D_", u"B\x1b]0;evil\ax\r"},
    {"the closing _ is no opening one", u"_x0041_x0042_", u"Ax0042_"},
    {"an underscore before a code", u"__x0041_", u"_A"},
    {"three digits", u"_x041_", u"_x041_"},
    {"five digits", u"_x00041_", u"_x00041_"},
    {"no closing _", u"_x0041", u"_x0041"},
    {"no hex digit", u"_x00G1_", u"_x00G1_"},
    {"an upper X", u"_X0041_", u"_X0041_"},
    {"a full-width digit", u"_x004１_", u"_x004１_"},
    {"a character beyond 16 bits as written", u"𠮷野家", u"𠮷野家"},
    {"a character beyond 16 bits coded in halves", u"_xD842__xDFB7_野家", u"𠮷野家"},
    {"a high half alone", u"a_xD842_b", u"a_xD842_b"},
    {"a high half at the end", u"a_xD842_", u"a_xD842_"},
    {"a high half before a code of no low half", u"_xD842__x0041_", u"_xD842_A"},
    {"two high halves and a low one", u"_xD842__xD842__xDFB7_", u"_xD842_𠮷"},
    {"a low half alone", u"_xDFB7_", u"_xDFB7_"},
    {"halves the wrong way round", u"_xDFB7__xD842_", u"_xDFB7__xD842_"},
    {"a high half before a literal character", u"_xD842_𠮷", u"_xD842_𠮷"},
    {"a code cut short at the end", u"a_x00", u"a_x00"},
    {"empty", u"", u""},
};

QString decoded(const std::vector<QStringView>& pieces) {
    CodedText coded;
    QString out;
    for (QStringView piece : pieces)
        coded.add(piece, out);
    coded.end(out);
    return out;
}

// The same text whole, cut in two anywhere, and a character at a time: a code read in pieces
// decodes as one.
TEST(CodedText, DecodesAsTheTextIsShownInAnyPieces) {
    for (const Coded& c : coded_texts) {
        SCOPED_TRACE(c.label);
        const QString held = QString::fromUtf16(c.held);
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(decoded({held}), text);
        for (qsizetype cut = 1; cut < held.size(); ++cut)
            EXPECT_EQ(decoded({QStringView(held).left(cut), QStringView(held).mid(cut)}), text)
                << "cut at " << cut;
        std::vector<QStringView> characters;
        for (qsizetype k = 0; k < held.size(); ++k)
            characters.push_back(QStringView(held).mid(k, 1));
        EXPECT_EQ(decoded(characters), text);
    }
}

struct CodedCell {
    const char* label;
    QByteArray cell;    // in a row of the sheet
    QByteArray strings; // the shared strings
    const char16_t* text;
};

const CodedCell coded_cells[] = {
    {"a shared string", "<c t=\"s\"><v>0</v></c>", "<si><t>B1_x005F_x0041__x001B_</t></si>",
     u"B1_x0041_\x1b"},
    {"a shared string's runs, each decoded alone, without the phonetic guide",
     "<c t=\"s\"><v>0</v></c>",
     "<si><r><t>_x0041_</t></r><r><t>_x00</t></r><r><t>42_</t></r>"
     "<rPh><t>_x0043_</t></rPh></si>",
     u"A_x0042_"},
    {"an inline string", "<c t=\"inlineStr\"><is><t>_xD842__xDFB7_</t></is></c>", "", u"𠮷"},
    {"a formula's text", "<c t=\"str\"><f>A1</f><v>_x0041_</v></c>", "", u"A"},
    {"a number is no text", "<c><v>_x0031_</v></c>", "", u"_x0031_"},
    {"an error is no text", "<c t=\"e\"><v>#N/A_x0041_</v></c>", "", u"#N/A_x0041_"},
};

// Texts are decoded where the sheet holds a text, and only there.
TEST(CodedText, IsDecodedInTheCellsOfTexts) {
    for (const CodedCell& c : coded_cells) {
        SCOPED_TRACE(c.label);
        QByteArray bytes = workbook_of("<row>" + c.cell + "</row>", c.strings);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        auto reader = SpreadsheetReader::open(in);
        ASSERT_TRUE(reader);
        ASSERT_TRUE((*reader)->next_sheet());
        const std::optional<CsvRecord> record = (*reader)->next();
        ASSERT_TRUE(record);
        ASSERT_EQ(record->cells.size(), 1u);
        EXPECT_EQ(record->cells[0], QString::fromUtf16(c.text));
    }
}

// Calc codes a sheet's name as it codes a cell's text; the name found is the one shown.
TEST(CodedText, IsDecodedInTheNamesOfSheets) {
    QByteArray bytes = workbook_of("<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>", {},
                                   "F_x005F_x0041_1_x0009_&amp;");
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto reader = SpreadsheetReader::open(in);
    ASSERT_TRUE(reader);
    const auto found = (*reader)->find_sheet(QStringLiteral("F_x0041_1\t&"));
    ASSERT_TRUE(found) << found.error().why;
    EXPECT_EQ(found->name, QStringLiteral("F_x0041_1\t&"));
}

} // namespace
