#pragma once

#include <string>
#include <string_view>

#include "model/failure.h"

// I (mm4) of the three sections that the window can compute, from texts of whole
// millimetres, read leniently with 0 for anything else, of at most three digits (two for t1
// and t2), so that every term stays exact. The window's fields, which take tenths too, are
// read by section_helpers.h, which comes down to these for whole millimetres.
namespace beam {

// The text that goes into the field of I, or why nothing does: the failure names the
// dimension refused as the checks' columns name it ("B", "H", "D") and gives its message.
using SectionOutcome = Result<std::string>;

// B * H^3 / 12 in the general real format with `point`; B = 0 or H = 0 is refused, B first.
SectionOutcome rectangle_section(std::string_view b, std::string_view h, std::string_view point);
// pi * D^4 / 64, truncated toward zero; D = 0 is refused.
SectionOutcome circle_section(std::string_view d);
// (B * H^3 - (B - t1) * (H - 2 * t2)^3) / 12, truncated toward zero; nothing is refused.
SectionOutcome i_section(std::string_view b, std::string_view h, std::string_view t1,
                         std::string_view t2);

// The same three formulas for dimensions in tenths of a millimetre, as the checks take them
// (6.5 mm is 65), each at least 1 mm and of at most the digits above and one decimal. Whole
// millimetres give the very text of the helper; others the same formula in the same format
// (the rectangle's real, the others truncated toward zero to whole mm4).
std::string rectangle_i_text(int b_tenths, int h_tenths, std::string_view point);
std::string circle_i_text(int d_tenths);
std::string i_section_i_text(int b_tenths, int h_tenths, int t1_tenths, int t2_tenths);

} // namespace beam
