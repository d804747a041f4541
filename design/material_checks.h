#pragma once

#include <array>
#include <string>
#include <string_view>

#include "design/member_check.h"
#include "design/member_input.h"
#include "design/rolled_section.h"
#include "model/beam_calculation.h"

// The checks of a member as parse_member read it, named by its material or by a rolled shape
// or neither: the material and the duration of load have given fb and fs where they were
// blank, and the notice's deflection rule a blank n and creep (deflection_rule.h). A member
// without them gives the checks of member_check.h, figure for figure: the window, the batch
// and the sheet all check through here.
namespace beam {

MemberCheck check_member(const Member& member, const BeamCalculation& calculation);

// The batch's columns of the allowable stresses used, after check_columns.
inline constexpr std::array<std::string_view, 2> allowable_columns = {"fb_Nmm2", "fs_Nmm2"};
std::array<std::string, allowable_columns.size()> allowable_cells(const CheckResult& result,
                                                                  std::string_view point);

} // namespace beam
