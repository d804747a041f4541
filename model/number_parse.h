#pragma once

#include <optional>
#include <string_view>

#include "model/failure.h"

// The three ways in which a field's text is read. Texts are UTF-8; blanks (field_text.h)
// around the number are allowed.
namespace beam {

// A whole decimal number that fits 32 bits: an optional sign, then ASCII digits. Anything
// else, empty text included, gives `fallback`.
int lenient_int(std::string_view text, int fallback);
// The same syntax; anything else fails with the text as `what` and, as `why`, the message
// of the error box that ends the window's handler that read it.
Result<int> strict_int(std::string_view text);
// A finite decimal real written with `point` as its decimal separator; nothing otherwise.
std::optional<double> real_number(std::string_view text, std::string_view point);
// A real as the user types it: full-width digits and full stop (field_text.h's
// ascii_number) count as their ASCII forms, so "１０．３４" is 10.34 with `point` ".".
std::optional<double> typed_real_number(std::string_view text, std::string_view point);

} // namespace beam
