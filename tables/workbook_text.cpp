#include "tables/workbook_text.h"

#include <QList>

#include <algorithm>

#include "tables/sheet_row.h"

namespace {

// Characters that a spreadsheet shows two columns wide: CJK, kana, Hangul, full-width forms.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int decimals_of(const std::string& text) {
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

std::string number_format(int decimals) {
    return decimals > 0 ? "0." + std::string(std::size_t(decimals), '0') : "0";
}

// The columns a line of text takes; of a text of several lines, its longest line.
double display_width(const QString& text) {
    double widest = 0, line = 0;
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += wide(c) ? 2 : 1;
    }
    return std::max(widest, line);
}

namespace {

bool hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The code of U+FFFE or U+FFFF, which XML cannot hold and the library writes as they are; else
// nothing.
const char* unheld_code(std::string_view character) {
    if (character == "\xEF\xBF\xBE")
        return "_xFFFE_";
    if (character == "\xEF\xBF\xBF")
        return "_xFFFF_";
    return nullptr;
}

} // namespace

// A cell's text as the sheet's XML holds it. A reader takes "_x0041_" there for the character
// it codes, so a text that holds such a run has its "_" coded ("_x005F_"); the library codes
// control characters itself, the two characters beyond XML are coded here. Cut at xlsx_text_cap
// characters, counted as the library counts them, whole escapes only.
std::string sheet_text(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    qsizetype characters = 0;
    for (std::size_t k = 0; k < utf8.size();) {
        const bool coded = utf8[k] == '_' && k + 6 < utf8.size() && utf8[k + 1] == 'x' &&
                           std::all_of(&utf8[k + 2], &utf8[k + 6], hex_digit) && utf8[k + 6] == '_';
        std::size_t bytes = 1;
        while (k + bytes < utf8.size() &&
               (static_cast<unsigned char>(utf8[k + bytes]) & 0xC0) == 0x80)
            ++bytes;
        const char* unheld = unheld_code(utf8.substr(k, bytes));
        const qsizetype takes = coded || unheld ? 7 : 1;
        if (characters + takes > xlsx_text_cap)
            break;
        if (coded)
            out += "_x005F";
        if (unheld)
            out += unheld;
        else
            out.append(utf8.substr(k, bytes));
        characters += takes;
        k += bytes;
    }
    return out;
}

bool reads_back_as_number(const std::string& text) {
    if (text.empty() || text.size() > 32 || std::count(text.begin(), text.end(), '.') > 1 ||
        !std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
        return false;
    const QString cell = QString::fromLatin1(text.data(), qsizetype(text.size()));
    return stored_number_text(cell) == cell;
}
