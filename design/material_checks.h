#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design/allowable_stress.h"
#include "model/beam_calculation.h"
#include "model/failure.h"
#include "design/materials.h"
#include "design/member_check.h"
#include "design/rolled_section.h"
#include "design/rolled_shapes.h"

// The checks of a member named by its material or by a rolled shape. The material and the
// duration of load give fb and fs (allowable_stress.h) where they are blank; a typed one
// wins. With a material, a blank n and creep take the notice's deflection rule
// (deflection_rule.h). A rolled shape gives A, I, Z and S with its fillets. Texts that name
// neither give the checks of member_check.h, figure for figure: the window, the batch and the
// sheet all check through here.
namespace beam {

struct MaterialCheck {
    MemberCheck check;
    std::optional<Material> material;
    Duration duration = Duration::long_term;
    double lb = 0;                      // mm; 0: braced
    std::optional<Allowable> allowable; // with a material
    double steel_f = 0;                 // F of a steel by its thickest plate, N/mm2
    bool fb_typed = true, fs_typed = true;
    std::optional<RolledShape> rolled;
    std::optional<double> depth_mm; // the member's depth D (H, D, a shape's H); none when typed
};

// The section, then material, duration and lb, then the limits; the first that fails is
// named: a column of the batch ("section", "material", "duration", "lb", "fb", "B", ...).
// Steel's F depends on its thickest plate, so steel needs a section of dimensions or a
// rolled shape, never a typed Z and A.
Result<MaterialCheck> check_member_with_material(const CheckTexts& texts,
                                                 const BeamCalculation& calculation,
                                                 std::string_view point);

// The batch's columns of the allowable stresses used, after check_columns.
inline constexpr std::array<std::string_view, 2> allowable_columns = {"fb_Nmm2", "fs_Nmm2"};
std::array<std::string, allowable_columns.size()> allowable_cells(const CheckResult& result,
                                                                  std::string_view point);

} // namespace beam
