#pragma once

#include <optional>
#include <string_view>

#include "design/allowable_stress.h"
#include "design/load_combinations.h"
#include "design/materials.h"
#include "design/member_check.h"
#include "design/rolled_shapes.h"
#include "model/failure.h"

// The one place where the texts of a member's checks become values: the dialog, the batch
// and the sheet hand their CheckTexts to parse_member, and the checks (material_checks.h)
// compute from the Member it returns without reading a text again.
namespace beam {

// A material chosen, with what it gives: F by the thickest plate and the allowable stresses
// for the duration of load.
struct MemberMaterial {
    Material material;
    Duration duration = Duration::long_term;
    double lb = 0;      // mm; 0: braced
    double steel_f = 0; // N/mm2, steel only
    Allowable allowable;
    MemberGeometry geometry; // what the allowable stresses of another duration weigh
};

// A member as read. The section and limits hold for every loading; a case of loading (its
// duration, and the allowable stresses it takes) is what a member checked for several would
// carry once per case.
struct Member {
    CheckSection section; // with its dimensions and the figures derived from them
    std::optional<RolledShape> rolled;
    std::optional<double> depth_mm; // D: H, D, a shape's H; none when Z and A are typed
    std::optional<MemberMaterial> material;
    CheckLimits limits; // a material's fb, fs, n and creep in place of blanks
    bool fb_typed = true, fs_typed = true;
    // Checked under the combinations of these cases (combination_checks.h), not at a duration.
    std::optional<MemberLoading> loading;
};

// The section, then material, duration and lb, then what the material asks of the section,
// then the limits, then the loading (each case1 … case10, snow_region, self_weight, which need
// a material and no duration); the first that fails is named: a column of the batch ("section",
// "material", "duration", "lb", "fb", "B", ...). Steel's F depends on its thickest plate, so
// steel needs a section of dimensions or a rolled shape, never a typed Z and A.
Result<Member> parse_member(const CheckTexts& texts, std::string_view point);

} // namespace beam
