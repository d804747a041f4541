#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/failure_text.h"
#include "tables/csv_reader.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/tables/sheet_zips.h"

// A cell past the cap in a spreadsheet's XML refuses its row as a CSV cell does.
namespace {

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
        options.report_refused = [&](const beam::Failure& told) {
            const qint64 row = told.line;
            const QString m = shown_why(told);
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
        ASSERT_EQ(run.outcome.status, BatchStatus::some_refused) << run.outcome.why().toStdString();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].first, 2);
        EXPECT_EQ(refused[0].second, QStringLiteral("列「I」: 「") + QString(40, u'x') +
                                         QStringLiteral("…」は1048576文字を超えています"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LongCell, testing::ValuesIn(long_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
