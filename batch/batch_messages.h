#pragma once

#include <QString>

#include <vector>

// What the batch says of a table that the window has no place for. Cells are quoted
// shortened, so that a huge cell does not make a huge message, and with their control
// characters escaped as every text from outside is (model/shown_text.h), so that a cell can
// neither forge a line of the messages nor steer the terminal that shows them; no message holds a
// comma, so that none needs quoting in the output.
namespace batch_message {

QString quoted(const QString& cell);

// A column by its name, or by its place when the header gives it none.
inline QString column_label(const QString& name, qsizetype index) {
    return name.isEmpty() ? QStringLiteral("%1列目").arg(index + 1)
                          : QStringLiteral("列「%1」").arg(name);
}

inline QString missing_cell(const QString& column) {
    return QStringLiteral("列「%1」の値がありません").arg(column);
}
inline QString unnamed_cell(qsizetype number) {
    return QStringLiteral("見出しのない%1列目に値があります").arg(number);
}
inline QString not_whole(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は0以上の整数ではありません").arg(column, quoted(cell));
}
inline QString fraction_in_whole(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は小数です（この列は整数だけを取ります）")
        .arg(column, quoted(cell));
}
inline QString not_number(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は0以上の数値ではありません").arg(column, quoted(cell));
}
inline QString too_many_digits(const QString& column, const QString& cell, int digits) {
    return QStringLiteral("列「%1」: %2は%3桁を超えています")
        .arg(column, quoted(cell), QString::number(digits));
}
inline QString unknown_support(const QString& cell) {
    return QStringLiteral("列「support」: %1は支持条件ではありません"
                          "（pin、fix、両端ピン、両端固定）")
        .arg(quoted(cell));
}
inline QString unknown_type(const QString& column, const QString& cell) {
    return QStringLiteral("列「%1」: %2は荷重の種類ではありません（uniform、point、partial、"
                          "等分布荷重、集中荷重、一部分等分布荷重）")
        .arg(column, quoted(cell));
}
inline QString unknown_section(const QString& cell) {
    return QStringLiteral("列「section」: %1は断面の形ではありません（rect、circle、I、矩形、円形、"
                          "I形）")
        .arg(quoted(cell));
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
    return QStringLiteral("列「%1」の%2: %3").arg(column, quoted(cell), why);
}
inline QString empty_cell(const QString& column, const QString& why) {
    return QStringLiteral("列「%1」が空です: %2").arg(column, why);
}
inline QString no_column(const QString& column, const QString& why) {
    return QStringLiteral("列「%1」がありません: %2").arg(column, why);
}
inline QString long_cell(const QString& column_label, const QString& cell, qsizetype cap) {
    return QStringLiteral("%1: %2は%3文字を超えています").arg(column_label, quoted(cell)).arg(cap);
}
// A spreadsheet's cell that holds no value: its formula's error, as the sheet shows it; a formula
// saved by a program that does not compute it.
inline QString formula_error(const QString& column_label, const QString& shown) {
    return shown.isEmpty()
               ? QStringLiteral("%1: 計算式のエラーです").arg(column_label)
               : QStringLiteral("%1: %2は計算式のエラーです").arg(column_label, quoted(shown));
}
inline QString no_formula_result(const QString& column_label) {
    return QStringLiteral("%1: 計算式の結果が保存されていません（表計算ソフトで開いて保存し直すと"
                          "保存されます）")
        .arg(column_label);
}
inline QString in_header(const QString& why) {
    return QStringLiteral("見出しの") + why;
}
inline QString long_record(qsizetype cap) {
    return QStringLiteral("行の値が合わせて%1文字を超えています").arg(cap);
}
inline QString unterminated(const QString& column_label) {
    return QStringLiteral("%1の引用符が閉じないままファイルが終わっています").arg(column_label);
}

// Of the input, which ends the reading.
inline QString endless_record(qint64 bound) {
    return QStringLiteral("行が%1文字を超えても終わりません").arg(bound);
}

// Of the header, which makes the whole table unreadable.
inline QString no_header() {
    return QStringLiteral("見出しの行がありません");
}
inline QString unknown_column(const QString& column) {
    return QStringLiteral("見出しの列%1は分かりません").arg(quoted(column));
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
inline QString separator_decided(QChar separator) {
    return QStringLiteral("区切り文字を%1と判断しました")
        .arg(separator == u'\t' ? QStringLiteral("タブ") : QStringLiteral("「%1」").arg(separator));
}
inline QString units_row_skipped(qint64 row) {
    return QStringLiteral("見出しの下の単位の行（%1行目）を読み飛ばします").arg(row);
}

// Notes on the rows, which are read on after.
inline QString heading_row(const QString& text) {
    return QStringLiteral("見出しの行%1を読み飛ばします").arg(quoted(text));
}
inline QString hidden_rows(qint64 rows) {
    return QStringLiteral("非表示の行が%1行あります（計算しています）").arg(rows);
}

// Of the sheets of a workbook; `names` as listed_sheet_names lists them.
inline QString sheet_chosen(const QString& sheet) {
    return QStringLiteral("梁の表のあるシート%1を読みます").arg(quoted(sheet));
}
inline QString other_tables(const QString& sheet, const QString& names) {
    return QStringLiteral("シート%1だけを読みました。ほかのシート %2 にも梁の表があります"
                          "（すべて読むには --sheet '*'）")
        .arg(quoted(sheet), names);
}
inline QString hidden_sheet_named(const QString& sheet) {
    return QStringLiteral("シート%1は非表示ですが、名指しされたので読みます").arg(quoted(sheet));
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
// A sheet's name where the messages give a place (IN:SHEET:ROW): its control characters
// escaped, shortened as a quoted cell is.
QString sheet_place(const QString& sheet);

} // namespace batch_message
