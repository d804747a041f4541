#pragma once

#include <string>
#include <string_view>


// What the text of a field is made of, for the window and the batch alike. Texts are UTF-8.
namespace beam {

// Blanks are spaces, tabs and the other ASCII control characters; a number may have them
// around it, and a text of blanks only says nothing.
bool is_blank(char c);
std::string_view trim_blanks(std::string_view text);
bool is_blank_text(std::string_view text);

// Full-width digits, as an input method commits them, stand for the ASCII digits.
std::string ascii_digits(std::string_view text);
// The same, and the full-width full stop (U+FF0E) for '.': a number as an input method in
// full-width mode commits it ("１０．３４"). Fields of whole numbers never take it.
std::string ascii_number(std::string_view text);
bool is_digit(char c);
// ASCII digits only; the empty text too.
bool is_digits(std::string_view text);
// A number as a spreadsheet shows it ("51,030,000", "3,640.00", "45.0") in the text a
// field takes: grouping commas dropped when the first group has one to three digits, not
// led by 0, and every later group exactly three ("1,5" and "0,500" may hold a decimal
// comma, and stay); in a field of whole numbers, a fraction of zeros dropped too. Any
// other text comes back as it is, for the field's own checks to refuse.
enum class NumberField { whole, real };
std::string shown_number_text(std::string_view text, NumberField field);
// Digits with a fraction that is not all zeros ("45.5"): a number, but not a whole one.
bool has_fraction(std::string_view text);
// How many characters a field holds when it holds `text`.
std::size_t field_length(std::string_view text);
// Whether a field with room for `limit` characters takes `text` when typed.
bool fits_limit(std::string_view text, int limit);
// Whether the user may turn `before` into `after` in a field of typed digits with room for
// `limit` characters: what is added is digits only, and a text beyond the limit (which only
// the program can set) may be shortened but not lengthened.
bool accepts_typed_edit(std::string_view before, std::string_view after, int limit);
// The same for a field that also takes one decimal `point` among its digits.
bool accepts_typed_edit(std::string_view before, std::string_view after, int limit,
                        std::string_view point);

// What the fields hold when the window starts; an unused row of the batch holds the same.
namespace start_text {
inline constexpr std::string_view span = "3000";
inline constexpr std::string_view load = "500"; // a, b and w of every row
inline constexpr std::string_view moment_of_area = "43740000";
inline constexpr std::string_view young = "90000";
} // namespace start_text

} // namespace beam
