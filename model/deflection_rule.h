#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/materials.h"
#include "model/member_check.h"

// The deflection that 平成12年建設省告示第1459号 asks of a beam: its deflection times the
// factor of growth with time (変形増大係数) at most 1/250 of its span, the factor 2 for
// timber and 1 for steel. With a material chosen, a blank n and a blank creep factor take
// these; whatever was typed stands, and so does the mm limit. Without a material the texts
// go to the checks as they are, with today's defaults.
namespace beam {

inline constexpr std::string_view notice_span_ratio = "250";
inline constexpr std::string_view timber_creep = "2";
inline constexpr std::string_view steel_creep = "1";

// The limit texts the checks read: `typed` with its blank n and creep filled for `kind`.
LimitTexts deflection_limits(std::optional<MaterialKind> kind, LimitTexts typed);

// For the sheet: "変形増大係数 α = 2、α·δ/L = 1/567 ≦ 1/250". The ratio's denominator is
// L/(α·δ) rounded down, so that the figure shown is never kinder than the one checked; a
// beam that does not deflect shows "0".
std::string deflection_rule_text(double creep, double deflection_mm, double span_mm,
                                 double span_ratio, std::string_view point);

} // namespace beam
