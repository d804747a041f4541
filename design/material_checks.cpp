/*
 * Gathers a member's section, limits and check result, with the moment of area its beam was
 * computed with, and writes the allowable stresses used as text.
 */
#include "design/material_checks.h"

namespace beam {

MemberCheck check_member(const Member& member, const BeamCalculation& calculation) {
    return {.section = member.section,
            .limits = member.limits,
            .result = check_member(member_forces(calculation), member.section, member.limits),
            .calculation_i = calculation.moment_of_area};
}

// The cells follow the order of `allowable_columns`, fb then fs.
std::array<std::string, allowable_columns.size()> allowable_cells(const CheckResult& r,
                                                                  std::string_view point) {
    return {check_value_text(r.bending.limit, point), check_value_text(r.shear.limit, point)};
}

} // namespace beam
