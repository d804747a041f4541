#pragma once

#include <string_view>

#include "design/member_check.h"
#include "model/sections.h"

// The page-2 helpers as the window runs them, from the texts of their fields.
namespace beam {

// The I that the helper of `section`'s shape writes into the field of I, or why it writes
// nothing. A dimension of whole millimetres within the digits the fields always took (three
// for B, H and D, two for t1 and t2), and a blank one as 0, is read as it always was, so
// that these give the very I of before; any other text is millimetres to the tenth, read and
// refused as the checks read and refuse it ("6.5" or "６．５" with `point` "."). The rectangle
// and the circle then refuse a dimension of 0, B before H; the I-section judges no values.
// Typed sections have no helper and give the empty text.
SectionOutcome helper_i_text(const SectionTexts& section, std::string_view point);

} // namespace beam
