#pragma once

#include <QString>

#include <vector>

#include "tables/table_messages.h"

// What the batch says of a table of beams that the window has no place for; cells are quoted
// as table_message::quoted quotes them. No message holds a comma, so that none needs quoting
// in the output.
namespace batch_message {

inline QString missing_cell(const QString& column) {
    return QStringLiteral("列「%1」の値がありません").arg(column);
}
inline QString unnamed_cell(qsizetype number) {
    return QStringLiteral("見出しのない%1列目に値があります").arg(number);
}
inline QString not_whole(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は0以上の整数ではありません")
        .arg(column, table_message::quoted(cell));
}
inline QString fraction_in_whole(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は小数です（この列は整数だけを取ります）")
        .arg(column, table_message::quoted(cell));
}
inline QString not_number(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は0以上の数値ではありません")
        .arg(column, table_message::quoted(cell));
}
inline QString too_many_digits(const QString& column, const QString& cell, int digits) {
    return QStringLiteral("列「%1」: %2は%3桁を超えています")
        .arg(column, table_message::quoted(cell), QString::number(digits));
}
inline QString unknown_support(const QString& cell) {
    return QStringLiteral("列「support」: %1は支持条件ではありません"
                          "（pin、fix、両端ピン、両端固定）")
        .arg(table_message::quoted(cell));
}
inline QString unknown_type(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は荷重の種類ではありません（uniform、point、partial、"
                          "等分布荷重、集中荷重、一部分等分布荷重）")
        .arg(column, table_message::quoted(cell));
}
inline QString unknown_section(const QString& cell) {
    return QStringLiteral("列「section」: %1は断面の形ではありません（rect、circle、I、矩形、円形、"
                          "I形）")
        .arg(table_message::quoted(cell));
}
// A row computed whose checks could not be made: its check columns stay empty.
inline QString checks_refused(const QString& why) {
    return QStringLiteral("検定なし: ") + why;
}
// A row checked whose figures need a second look (the section's I is not the row's).
inline QString check_warning(const QString& why) {
    return QStringLiteral("注意: ") + why;
}
// The model's message of a check's field, with the cell it read or the column it lacked.
inline QString refused_cell(const QString& column, const QString& cell, const QString& why) {
    return QStringLiteral("列「%1」の%2: %3").arg(column, table_message::quoted(cell), why);
}
inline QString empty_cell(const QString& column, const QString& why) {
    return QStringLiteral("列「%1」が空です: %2").arg(column, why);
}
inline QString no_column(const QString& column, const QString& why) {
    return QStringLiteral("列「%1」がありません: %2").arg(column, why);
}
inline QString in_header(const QString& why) {
    return QStringLiteral("見出しの") + why;
}

// Of the header, which makes the whole table unreadable.
inline QString no_header() {
    return QStringLiteral("見出しの行がありません");
}
inline QString unknown_column(const QString& column) {
    return QStringLiteral("見出しの列%1は分かりません").arg(table_message::quoted(column));
}
inline QString misspelt_column(const QString& column, const QString& known) {
    return unknown_column(column) + QStringLiteral("（「%1」のことですか）").arg(known);
}
inline QString load_out_of_range(const QString& column, const QString& first, const QString& last) {
    return unknown_column(column) +
           QStringLiteral("（荷重の列は「%1」から「%2」まで）").arg(first, last);
}
inline QString repeated_column(const QString& column) {
    return QStringLiteral("見出しに列「%1」が二度あります").arg(column);
}
inline QString lacking_column(const QString& column) {
    return QStringLiteral("見出しに列「%1」がありません").arg(column);
}
inline QString too_many_columns(qsizetype most) {
    return QStringLiteral("見出しの列が多すぎます（%1列まで）").arg(most);
}

// Notes on the header, which the batch reads on after.
QString ignored_columns(const std::vector<QString>& columns);
inline QString rows_above_header(qint64 rows, qint64 header_row) {
    return QStringLiteral("見出し（%1行目）より上の%2行を読み飛ばします").arg(header_row).arg(rows);
}
inline QString units_row_skipped(qint64 row) {
    return QStringLiteral("見出しの下の単位の行（%1行目）を読み飛ばします").arg(row);
}

// Notes on the rows, which are read on after.
inline QString heading_row(const QString& text) {
    return QStringLiteral("見出しの行%1を読み飛ばします").arg(table_message::quoted(text));
}

// Of the sheets of a workbook; `names` as listed_sheet_names lists them.
inline QString sheet_chosen(const QString& sheet) {
    return QStringLiteral("梁の表のあるシート%1を読みます").arg(table_message::quoted(sheet));
}
inline QString other_tables(const QString& sheet, const QString& names) {
    return QStringLiteral("シート%1だけを読みました。ほかのシート %2 にも梁の表があります"
                          "（すべて読むには --sheet '*'）")
        .arg(table_message::quoted(sheet), names);
}
inline QString hidden_sheet_named(const QString& sheet) {
    return QStringLiteral("シート%1は非表示ですが、名指しされたので読みます")
        .arg(table_message::quoted(sheet));
}
inline QString sheets_without_table(const QString& names) {
    return QStringLiteral("梁の表のないシート %1 を読み飛ばします").arg(names);
}
inline QString sheet_refused(const QString& why) {
    return why + QStringLiteral("（このシートは読みません）");
}
inline QString no_visible_sheet(const QString& hidden_names) {
    return QStringLiteral("表示されているシートがありません（非表示のシート %1 は --sheet で名指し"
                          "すれば読みます）")
        .arg(hidden_names);
}
inline QString no_sheet_with_table(const QString& names) {
    return QStringLiteral("梁の表（span、support、I、E の列の見出し）のあるシートがありません"
                          "（シート %1）")
        .arg(names);
}

} // namespace batch_message
