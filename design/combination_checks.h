#pragma once

#include <array>
#include <string_view>
#include <tuple>
#include <vector>

#include "design/load_combinations.h"
#include "design/member_check.h"
#include "design/member_input.h"
#include "model/beam_input.h"
#include "model/qmd_series.h"

// A member checked under the combinations of its load cases (load_combinations.h). Each case
// is computed once; a combination's forces are the cases' samples times their factors, added
// sample by sample, so that no combination is sampled again.
namespace beam {

// The case of each load row, by row.
using RowCases = std::array<LoadCase, std::tuple_size_v<TKaSlots>>;

struct CaseDiagrams {
    LoadCase load_case;
    std::array<TQmdSeries, 3> series; // shear, moment, deflection
};

// The loads of each case that has any, then the self-weight (kgf/m; 0: none) as a uniform G
// over the span. `beam` is one that calculate_beam computes.
std::vector<CaseDiagrams> case_diagrams(const BeamTexts& beam, const RowCases& cases,
                                        double self_weight, std::string_view point);
bool has_snow(const BeamTexts& beam, const RowCases& cases);

// The largest magnitudes of the combination's diagrams.
MemberForces combined_forces(const std::vector<CaseDiagrams>& cases, const Combination& combination,
                             int span);

// One combination: bending and shear against its duration's allowable stresses.
struct CombinationCheck {
    Combination combination;
    CheckResult result;   // its deflection is that of G+P, as for every combination
    double ratio() const; // the larger of σb/fb and τ/fs
};

struct CombinedChecks {
    std::vector<CombinationCheck> combinations;
    Check deflection;          // 告示1459: α·δ under G+P against the limit
    std::size_t governing = 0; // the combination of the largest ratio
    bool ok() const;
};

// Needs a material, whose kind gives the factors; otherwise fails naming "material". A typed
// fb or fs is the long-term value, scaled for the others (over_long_term); blank ones are the
// material's for each duration.
Result<CombinedChecks> check_combinations(const Member& member,
                                          const std::vector<CaseDiagrams>& cases, int span,
                                          SnowRegion region, bool snow, std::string_view point);

} // namespace beam
