#pragma once

#include <QString>

#include <optional>

// Whether a formula cell holds the result its writer computed, or only the formula: a program
// that writes formulas without computing them (openpyxl) stores an empty value or none, which
// must not read as an empty cell. Each format's rule, from what real writers store:
//
// .xlsx, a cell with <f>:
//   openpyxl         <f>2*2000</f><v></v>      no result (also <v/>, <v> </v>, or no <v>)
//   libxlsxwriter    <f>2*2000</f><v>0</v>     a result (its default, indistinguishable)
//   LibreOffice      t="str" <f>""</f><v></v>  a result: the empty text
// .ods, a cell with table:formula:
//   LibreOffice      no value-type, <text:p/>  a result: the empty text
//   not computed     no value-type, no text    no result
//   not computed     value-type float, no office:value (or an empty one)   no result
namespace formula_result {

// An .xlsx formula cell: its type (the t attribute) and the text of its <v>, nothing without
// one. Errors (t="e") and inline strings are read apart and never come here.
bool xlsx_stored(const QString& type, const std::optional<QString>& value);

// An .ods formula cell: its office:value-type, the attribute that type keeps its value in
// (nothing when absent; a string's may be absent, its text being its value), and its text as
// shown, with whether it has a paragraph at all.
struct OdsCell {
    QString type;
    std::optional<QString> value;
    bool has_paragraph = false;
    QString text;
};
bool ods_stored(const OdsCell& cell);

} // namespace formula_result
