#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "design/materials.h"
#include "design/member_check.h"

// The deflection that 平成12年建設省告示第1459号 第二 asks of a beam: its deflection times the
// factor of growth with time (変形増大係数) at most 1/250 of its span, the factor 2 for
// timber (木造) and 1 for steel (鉄骨造), as the notice's consolidated text gives them. With a
// material chosen, a blank n and a blank creep factor take these; whatever was typed stands, and so
// does the mm limit. Without a material the texts go to the checks as they are, with today's
// defaults.
namespace beam {

inline constexpr std::string_view notice_span_ratio = "250";
inline constexpr std::string_view timber_creep = "2";
inline constexpr std::string_view steel_creep = "1";

// The limit texts the checks read: `typed` with its blank n and creep filled for `kind`.
LimitTexts deflection_limits(std::optional<MaterialKind> kind, LimitTexts typed);

// For the sheet: "変形増大係数 α = 2、α·δ/L = 1/567 ≦ 1/250", or "> 1/250" when α·δ exceeds
// L/n, by the checks' own test. The ratio's denominator is L/(α·δ) rounded down, so that
// the figure shown is never kinder than the one checked; a beam that does not deflect shows
// "0".
std::string deflection_rule_text(double creep, double deflection_mm, double span_mm,
                                 double span_ratio, std::string_view point);

// The notice asks for the check (its 第一) of a floor beam whose depth D over its span L is
// at most 1/12 in timber and 1/15 in steel; a deeper beam needs none. The checks are made
// either way; this says which, D/L written out: "180/4000 = 1/22.22 ≦ 1/12、告示1459により...".
// Without a depth (Z and A typed) it says that it cannot tell.
inline constexpr double timber_depth_ratio = 12; // D/L ≦ 1/12
inline constexpr double steel_depth_ratio = 15;  // D/L ≦ 1/15
std::string depth_ratio_text(MaterialKind kind, std::optional<double> depth_mm, double span_mm,
                             std::string_view point);

} // namespace beam
