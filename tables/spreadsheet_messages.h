#pragma once

#include <QString>

#include "tables/table_messages.h"

// What the batch says of a spreadsheet's file that it cannot read.
namespace spreadsheet_message {

inline QString save_as() {
    return QStringLiteral("。表計算ソフトで .xlsx、.ods か CSV に保存し直してください");
}
inline QString legacy() {
    return QStringLiteral("古い Excel 形式（.xls）のファイルは読めません") + save_as();
}
inline QString encrypted() {
    return QStringLiteral("パスワードで暗号化されたファイルは読めません。暗号化を外して") +
           save_as().mid(1);
}
inline QString binary_workbook() {
    return QStringLiteral("Excel バイナリ形式（.xlsb）のファイルは読めません") + save_as();
}
inline QString not_spreadsheet() {
    return QStringLiteral("表計算のファイル（.xlsx、.ods）ではない ZIP ファイルです");
}
inline QString broken(const QString& why) {
    return QStringLiteral("表計算のファイルが壊れています（%1）").arg(why);
}
inline QString zip_too_large(qint64 cap) {
    return QStringLiteral("表計算のファイルが%1 MiBを超えています").arg(cap >> 20);
}
inline QString too_many_entries(int cap) {
    return QStringLiteral("ZIP の項目が%1を超えています").arg(cap);
}
inline QString too_much_xml(qint64 cap) {
    return QStringLiteral("展開した XML が%1 MiBを超えています").arg(cap >> 20);
}
inline QString too_many_cells(qint64 cap) {
    return QStringLiteral("値のあるセルが%1個を超えています").arg(cap);
}
inline QString too_many_strings(qint64 strings, qint64 characters) {
    return QStringLiteral("共有文字列が%1個、または%2文字を超えています")
        .arg(strings)
        .arg(characters);
}
inline QString long_markup(qint64 cap) {
    return QStringLiteral("XML のタグか注釈が%1文字を超えています").arg(cap);
}
inline QString dtd() {
    return QStringLiteral("DTD のある XML は読みません");
}
inline QString sheet_only_for_spreadsheets() {
    return QStringLiteral("--sheet は .xlsx と .ods の入力にだけ使えます");
}
inline QString no_sheet(const QString& name, const QString& names) {
    return QStringLiteral("シート%1がありません（あるのは %2）")
        .arg(table_message::quoted(name), names);
}
inline QString no_worksheet() {
    return QStringLiteral("ワークシートがありません");
}

} // namespace spreadsheet_message
