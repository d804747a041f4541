#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "tests/support/zip_bytes.h"

// Spreadsheet files made in memory for the tests: a workbook of one sheet, an ODF document of
// one table, each entry given whole.
inline ZipEntry whole_entry(const QString& name, const QByteArray& text) {
    return {name, [text](int k) { return k == 0 ? text : QByteArray(); }};
}

// A workbook whose one sheet's sheetData holds `rows`, with the shared strings given.
inline QByteArray workbook_of(const QByteArray& rows, const QByteArray& strings = {},
                              const QByteArray& sheet = "S") {
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return zip_bytes(
        {whole_entry(QStringLiteral("[Content_Types].xml"), "<Types/>"),
         whole_entry(QStringLiteral("xl/workbook.xml"), "<workbook xmlns:r=\"" + rels.chopped(1) +
                                                            "\"><sheets><sheet name=\"" + sheet +
                                                            "\" r:id=\"a\"/></sheets></workbook>"),
         whole_entry(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<Relationships><Relationship Id=\"a\" Type=\"" + rels +
                         "worksheet\" Target=\"s.xml\"/><Relationship Id=\"b\" Type=\"" + rels +
                         "sharedStrings\" Target=\"t.xml\"/></Relationships>"),
         whole_entry(QStringLiteral("xl/t.xml"), "<sst>" + strings + "</sst>"),
         whole_entry(QStringLiteral("xl/s.xml"),
                     "<worksheet><sheetData>" + rows + "</sheetData></worksheet>")});
}

// An ODF spreadsheet whose only table holds `rows`, with the namespaces that Calc declares.
inline QByteArray document_of(const QByteArray& rows) {
    return zip_bytes(
        {whole_entry(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"),
         whole_entry(QStringLiteral("content.xml"),
                     "<office:document-content "
                     "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                     "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                     "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                     "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:"
                     "calcext:1.0\"><office:body><office:spreadsheet><table:table "
                     "table:name=\"T\">" +
                         rows +
                         "</table:table></office:spreadsheet></office:body>"
                         "</office:document-content>")});
}
