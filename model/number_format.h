#pragma once

#include <string>
#include <string_view>

// Numbers as the program writes them; `point` is the decimal separator to use.
namespace beam {

// Decimal integer text, a minus sign only for negative values.
std::string int_text(long long v);
// The general real format: at most 15 significant digits, no trailing zeros, no decimal
// separator for a whole number.
std::string general_text(double v, std::string_view point);
// printf's "%<width>.<decimals>f": right-aligned in at least `width` characters.
std::string fixed_text(double v, int width, int decimals, std::string_view point);

} // namespace beam
