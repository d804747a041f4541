#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "tests/support/zip_bytes.h"

// Workbooks made in memory for the batch's tests, .xlsx or .ods from one description, marked
// hidden as Excel and Calc mark them: a sheet's state in workbook.xml, or its table style in
// content.xml; a row's hidden flag, or its visibility. Every cell is a string.
namespace test_book {

struct Row {
    std::vector<QString> cells; // none: a blank row
    bool hidden = false;
    int repeated = 1; // an .ods row stands for this many; an .xlsx has each
};

struct Sheet {
    QString name;
    std::vector<Row> rows;
    bool hidden = false;
};

enum class Format { xlsx, ods };

inline const char* name_of(Format format) {
    return format == Format::xlsx ? "xlsx" : "ods";
}

inline QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

inline ZipEntry whole(const QString& name, const QByteArray& text) {
    return {name, [text](int k) { return k == 0 ? text : QByteArray(); }};
}

// A hidden row as Excel writes it ("1"; Calc writes "true"), a hidden sheet as `state`.
inline QByteArray xlsx_of(const std::vector<Sheet>& sheets, const QByteArray& hidden = "1",
                          const QByteArray& state = "hidden") {
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray listed, relations;
    std::vector<ZipEntry> entries{whole(QStringLiteral("[Content_Types].xml"), "<Types/>")};
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const QByteArray id = "r" + QByteArray::number(qulonglong(k));
        const QByteArray part = "s" + QByteArray::number(qulonglong(k)) + ".xml";
        listed += "<sheet name=\"" + escaped(sheets[k].name) + "\" r:id=\"" + id + "\"" +
                  (sheets[k].hidden ? " state=\"" + state + "\"" : QByteArray()) + "/>";
        relations += "<Relationship Id=\"" + id + "\" Type=\"" + rels + "worksheet\" Target=\"" +
                     part + "\"/>";
        QByteArray rows;
        int number = 0;
        for (const Row& row : sheets[k].rows)
            for (int n = 0; n < row.repeated; ++n) {
                rows += "<row r=\"" + QByteArray::number(++number) + "\"" +
                        (row.hidden ? " hidden=\"" + hidden + "\"" : QByteArray()) + ">";
                for (const QString& cell : row.cells)
                    rows += "<c t=\"inlineStr\"><is><t>" + escaped(cell) + "</t></is></c>";
                rows += "</row>";
            }
        entries.push_back(whole(QStringLiteral("xl/") + QString::fromLatin1(part),
                                "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"));
    }
    entries.push_back(whole(QStringLiteral("xl/workbook.xml"),
                            "<workbook xmlns:r=\"" + rels.chopped(1) + "\"><sheets>" + listed +
                                "</sheets></workbook>"));
    entries.push_back(whole(QStringLiteral("xl/_rels/workbook.xml.rels"),
                            "<Relationships>" + relations + "</Relationships>"));
    return zip_bytes(entries);
}

// `hidden_row` as Calc writes a row hidden by hand; a filter writes "filter".
inline QByteArray ods_of(const std::vector<Sheet>& sheets,
                         const QByteArray& hidden_row = "collapse") {
    QByteArray tables;
    for (const Sheet& sheet : sheets) {
        tables += "<table:table table:name=\"" + escaped(sheet.name) + "\" table:style-name=\"" +
                  (sheet.hidden ? "ta2" : "ta1") + "\">";
        for (const Row& row : sheet.rows) {
            tables += "<table:table-row";
            if (row.hidden)
                tables += " table:visibility=\"" + hidden_row + "\"";
            if (row.repeated > 1)
                tables +=
                    " table:number-rows-repeated=\"" + QByteArray::number(row.repeated) + "\"";
            tables += ">";
            for (const QString& cell : row.cells)
                tables += "<table:table-cell office:value-type=\"string\"><text:p>" +
                          escaped(cell) + "</text:p></table:table-cell>";
            if (row.cells.empty())
                tables += "<table:table-cell/>";
            tables += "</table:table-row>";
        }
        tables += "</table:table>";
    }
    return zip_bytes(
        {whole(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"),
         whole(QStringLiteral("content.xml"),
               "<office:document-content "
               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
               "<office:automatic-styles>"
               "<style:style style:name=\"ta1\" style:family=\"table\">"
               "<style:table-properties table:display=\"true\"/></style:style>"
               "<style:style style:name=\"ta2\" style:family=\"table\">"
               "<style:table-properties table:display=\"false\"/></style:style>"
               "</office:automatic-styles><office:body><office:spreadsheet>" +
                   tables + "</office:spreadsheet></office:body></office:document-content>")});
}

inline QByteArray book_of(Format format, const std::vector<Sheet>& sheets) {
    return format == Format::xlsx ? xlsx_of(sheets) : ods_of(sheets);
}

// A row of cells from a CSV line without quotes: "a,,b".
inline Row row_of(const QString& line, bool hidden = false) {
    Row row;
    for (const QString& cell : line.split(u','))
        row.cells.push_back(cell);
    row.hidden = hidden;
    return row;
}

} // namespace test_book
