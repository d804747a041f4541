#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tables/spreadsheet_reader.h"
#include "tests/tables/sheet_zips.h"

// A formula cell as real writers store it: with its result, which is read as any value (an
// empty text included), or without one, which is no empty cell but a cell without a value.
namespace {

enum class Format { xlsx, ods };

struct WrittenCell {
    const char* writer;
    Format format;
    const char* cell;                 // the cell's XML as the writer stores it
    std::optional<const char*> value; // what it reads as; nothing: a formula without result
};

void PrintTo(const WrittenCell& c, std::ostream* os) {
    *os << c.writer;
}

const WrittenCell written_cells[] = {
    // openpyxl 3.0.9 stores formulas and never their results.
    {"OpenpyxlNumber", Format::xlsx, R"x(<c><f>2*2000</f><v></v></c>)x", std::nullopt},
    {"OpenpyxlText", Format::xlsx, R"x(<c><f>"A"</f><v></v></c>)x", std::nullopt},
    {"OpenpyxlEmptyText", Format::xlsx, R"x(<c><f>""</f><v></v></c>)x", std::nullopt},
    {"SelfClosedValue", Format::xlsx, R"x(<c><f>2*2000</f><v/></c>)x", std::nullopt},
    {"BlankValue", Format::xlsx, R"x(<c><f>2*2000</f><v> </v></c>)x", std::nullopt},
    {"NoValue", Format::xlsx, R"x(<c><f>2*2000</f></c>)x", std::nullopt},
    {"NumberTypedBlankValue", Format::xlsx, R"x(<c t="n"><f>2*2000</f><v></v></c>)x", std::nullopt},
    {"TextTypedNoValue", Format::xlsx, R"x(<c t="str"><f>"A"</f></c>)x", std::nullopt},
    // libxlsxwriter 1.1.4 stores 0 unless given the result, and an empty text as LibreOffice.
    {"LibxlsxwriterDefault", Format::xlsx, R"x(<c><f>2*2000</f><v>0</v></c>)x", "0"},
    {"LibxlsxwriterResult", Format::xlsx, R"x(<c><f>2*2000</f><v>4000</v></c>)x", "4000"},
    {"LibxlsxwriterEmptyText", Format::xlsx, R"x(<c t="str"><f>""</f><v></v></c>)x", ""},
    // LibreOffice 7.4 Calc.
    {"CalcXlsxEmptyText", Format::xlsx,
     R"x(<c s="0" t="str"><f aca="false">IF(1,"",1)</f><v></v></c>)x", ""},
    {"CalcXlsxText", Format::xlsx, R"x(<c s="0" t="str"><f aca="false">"ab"</f><v>ab</v></c>)x",
     "ab"},
    {"CalcXlsxNumber", Format::xlsx, R"x(<c s="0" t="n"><f aca="false">2*2000</f><v>4000</v></c>)x",
     "4000"},
    {"CalcOdsEmptyText", Format::ods,
     R"x(<table:table-cell table:formula="of:=&quot;&quot;"><text:p/></table:table-cell>)x", ""},
    {"CalcOdsNumber", Format::ods,
     R"x(<table:table-cell table:formula="of:=2*2000" office:value-type="float" office:value="4000" calcext:value-type="float"><text:p>4000</text:p></table:table-cell>)x",
     "4000"},
    {"CalcOdsText", Format::ods,
     R"x(<table:table-cell table:formula="of:=&quot;ab&quot;" office:value-type="string" office:string-value="ab" calcext:value-type="string"><text:p>ab</text:p></table:table-cell>)x",
     "ab"},
    // Formulas saved without being computed.
    {"OdsNoValueType", Format::ods, R"x(<table:table-cell table:formula="of:=2*2000"/>)x",
     std::nullopt},
    {"OdsFloatWithoutValue", Format::ods,
     R"x(<table:table-cell table:formula="of:=2*2000" office:value-type="float"><text:p>4000</text:p></table:table-cell>)x",
     std::nullopt},
    {"OdsFloatEmptyValue", Format::ods,
     R"x(<table:table-cell table:formula="of:=2*2000" office:value-type="float" office:value=""/>)x",
     std::nullopt},
    {"OdsDateWithoutValue", Format::ods,
     R"x(<table:table-cell table:formula="of:=TODAY()" office:value-type="date"/>)x", std::nullopt},
};

class FormulaResult : public testing::TestWithParam<WrittenCell> {};

// The cell stands between two texts, so that it is neither a blank row nor a row's empty end.
TEST_P(FormulaResult, ReadsAsTheWriterStoredIt) {
    const WrittenCell& c = GetParam();
    const auto xlsx_text = [](const char* text) {
        return "<c t=\"inlineStr\"><is><t>" + QByteArray(text) + "</t></is></c>";
    };
    const auto ods_text = [](const char* text) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + QByteArray(text) +
               "</text:p></table:table-cell>";
    };
    QByteArray bytes =
        c.format == Format::xlsx
            ? workbook_of("<row>" + xlsx_text("x") + c.cell + xlsx_text("y") + "</row>")
            : document_of("<table:table-row>" + ods_text("x") + c.cell + ods_text("y") +
                          "</table:table-row>");
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto reader = SpreadsheetReader::open(in);
    ASSERT_TRUE(reader);
    ASSERT_TRUE((*reader)->next_sheet());
    const std::optional<CsvRecord> record = (*reader)->next();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->cells.size(), 3u);
    const UnreadableCell* unreadable = record->unreadable_at(1);
    if (c.value) {
        EXPECT_EQ(unreadable, nullptr);
        EXPECT_EQ(record->cells[1], QString::fromUtf8(*c.value));
    } else {
        ASSERT_NE(unreadable, nullptr);
        EXPECT_EQ(unreadable->why, UnreadableCell::Why::no_result);
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, FormulaResult, testing::ValuesIn(written_cells),
                         [](const auto& info) { return std::string(info.param.writer); });

} // namespace
