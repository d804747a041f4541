#pragma once

#include <QString>

// What is said of a table's cells and records, whatever the table holds. Cells are quoted
// shortened, so that a huge cell does not make a huge message, and with their control
// characters escaped as every text from outside is (model/shown_text.h), so that a cell can
// neither forge a line of the messages nor steer the terminal that shows them; no message holds a
// comma, so that none needs quoting in the output.
namespace table_message {

QString quoted(const QString& cell);

// A name from outside (a cell, a sheet's name) as a list or a message shows it: escaped, and
// cut with an ellipsis when long, so that a huge name neither makes a huge message nor keeps
// what lays it out busy.
QString shortened(const QString& text);

// A column by its name, or by its place when the header gives it none.
inline QString column_label(const QString& name, qsizetype index) {
    return name.isEmpty() ? QStringLiteral("%1列目").arg(index + 1)
                          : QStringLiteral("列「%1」").arg(name);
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

inline QString separator_decided(QChar separator) {
    return QStringLiteral("区切り文字を%1と判断しました")
        .arg(separator == u'\t' ? QStringLiteral("タブ") : QStringLiteral("「%1」").arg(separator));
}

inline QString hidden_rows(qint64 rows) {
    return QStringLiteral("非表示の行が%1行あります（計算しています）").arg(rows);
}

// A sheet's name where the messages give a place (IN:SHEET:ROW): its control characters
// escaped, shortened as a quoted cell is.
QString sheet_place(const QString& sheet);

} // namespace table_message
