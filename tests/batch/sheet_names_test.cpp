#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "batch/sheet_names.h"

namespace sheet_names_test {
namespace {

using namespace std::literals;

struct NameCase {
    const char* name;
    std::u16string_view row_name; // may hold a NUL
    std::u16string_view file;     // within the folder
};

QString qstring(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row on line 7 of its table, alone in its folder.
const NameCase name_cases[] = {
    {"Plain", u"B1 居間"sv, u"B1 居間.pdf"sv},
    {"Empty", u""sv, u"7.pdf"sv},
    {"Blank", u"   "sv, u"7.pdf"sv},
    {"UpAndOut", u"../x"sv, u"__x.pdf"sv},
    {"Absolute", u"/tmp/x"sv, u"_tmp_x.pdf"sv},
    {"Separator", u"a/b"sv, u"a_b.pdf"sv},
    {"WindowsSeparator", u"a\\b"sv, u"a_b.pdf"sv},
    {"DotDot", u".."sv, u"_.pdf"sv},
    {"Dots", u"...."sv, u"__.pdf"sv},
    {"Hidden", u".profile"sv, u"profile.pdf"sv},
    {"DotsInside", u"B1..B3"sv, u"B1_B3.pdf"sv},
    {"OneDotStays", u"v1.5"sv, u"v1.5.pdf"sv},
    {"ControlCharacters", u"a\tb\nc\u0000d\u007f"sv, u"a_b_c_d_.pdf"sv},
    {"WhatWindowsRefuses", u"a:b*c?\"<>|"sv, u"a_b_c_____.pdf"sv},
    {"LoneSurrogate",
     u"a\xd800"
     "b"sv,
     u"a_b.pdf"sv},
    {"Emoji", u"梁\U0001F3E0"sv, u"梁\U0001F3E0.pdf"sv},
    {"RightToLeftOverride", u"x\u202Egnp.pdf"sv, u"x_gnp.pdf.pdf"sv},
    {"EveryDirectionMark",
     u"a\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200E\u200F\u061Cb"sv,
     u"a____________b.pdf"sv},
    {"InvisibleCharacters", u"a\u200Bb\uFEFFc\u2060d"sv, u"a_b_c_d.pdf"sv},
    {"LeadingDash", u"-rf"sv, u"_rf.pdf"sv},
    {"LeadingDashes", u"--help"sv, u"_-help.pdf"sv},
    {"DashInside", u"B1-2"sv, u"B1-2.pdf"sv},
    {"DashAfterDots", u"..-x"sv, u"_-x.pdf"sv},
    {"WindowsConsole", u"con"sv, u"_con.pdf"sv},
    {"WindowsPrinterUpperCase", u"PRN"sv, u"_PRN.pdf"sv},
    {"WindowsAuxMixedCase", u"aUx"sv, u"_aUx.pdf"sv},
    {"WindowsNulWithExtension", u"nul.txt"sv, u"_nul.txt.pdf"sv},
    {"WindowsCom1", u"com1"sv, u"_com1.pdf"sv},
    {"WindowsCom9WithExtensions", u"COM9.tar.gz"sv, u"_COM9.tar.gz.pdf"sv},
    {"WindowsLpt1", u"lpt1"sv, u"_lpt1.pdf"sv},
    {"WindowsLpt9TrailingSpace", u"Lpt9 .x"sv, u"_Lpt9 .x.pdf"sv},
    {"NotReservedCom0", u"com0"sv, u"com0.pdf"sv},
    {"NotReservedCom10", u"com10"sv, u"com10.pdf"sv},
    {"NotReservedLonger", u"console"sv, u"console.pdf"sv},
    {"NotReservedInside", u"a.con"sv, u"a.con.pdf"sv},
};

class SheetFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(SheetFileNames, StayInTheFolderAndAreSafe) {
    const NameCase& c = GetParam();
    SheetNames names(QStringLiteral("/out/sheets"));
    const QString path = names.path_for(qstring(c.row_name), 7);
    EXPECT_EQ(path.toStdString(), "/out/sheets/" + qstring(c.file).toStdString());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QStringLiteral("/out/sheets"));
}

INSTANTIATE_TEST_SUITE_P(Names, SheetFileNames, testing::ValuesIn(name_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetFileNamesLength, AreCutToWholeCharactersWithin255Bytes) {
    for (const QString& unit :
         {QStringLiteral("a"), QStringLiteral("梁"), QString::fromUtf16(u"\U0001F3E0")}) {
        SheetNames names(QStringLiteral("/out"));
        const QString file = QFileInfo(names.path_for(unit.repeated(300), 2)).fileName();
        const QByteArray bytes = file.toUtf8();
        EXPECT_LE(bytes.size(), 255) << unit.toStdString();
        EXPECT_GT(bytes.size(), 250) << unit.toStdString();
        EXPECT_TRUE(file.endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(QString::fromUtf8(bytes), file) << "whole characters only";
    }
}

TEST(SheetFileNamesRepeated, TakeTheLineNumberAndNeverMeet) {
    SheetNames names(QStringLiteral("/out"));
    const std::pair<const char*, qint64> rows[] = {
        {"B1", 2}, {"B1", 3}, {"3", 4}, {"", 5}, {"5", 6}, {"5", 7}, {"b1", 8},
    };
    QStringList files;
    for (const auto& [name, line] : rows)
        files << QFileInfo(names.path_for(QString::fromUtf8(name), line)).fileName();
    EXPECT_EQ(files,
              QStringList({"B1.pdf", "3.pdf", "4.pdf", "5.pdf", "6.pdf", "7.pdf", "b1.pdf"}));
}

} // namespace
} // namespace sheet_names_test
