#pragma once

#include <QString>

#include <string>
#include <string_view>

// The most characters a cell holds; a longer text is cut.
inline constexpr qsizetype xlsx_text_cap = 32767;

// A cell's text (UTF-8) as the sheet's XML holds it, for libxlsxwriter's strings (see
// workbook_text.cpp).
std::string sheet_text(std::string_view utf8);
// The columns a line of text takes in a sheet's standard font, wide characters two; of a text
// of several lines, its longest line.
double display_width(const QString& text);
// How many decimals a number's text shows, and the number format that shows them: "0", "0.0",
// "0.00", ...
int decimals_of(const std::string& text);
std::string number_format(int decimals);

// Whether a sheet's reader gives the number of this text back as the very same text: "3000",
// "0.5", "66666666.6666667"; not "1.50", "０", " 12" or "007".
bool reads_back_as_number(const std::string& text);
