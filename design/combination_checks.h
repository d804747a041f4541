#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/load_combinations.h"
#include "design/member_check.h"
#include "design/member_input.h"
#include "model/beam_input.h"
#include "model/qmd_series.h"

// A member checked under the combinations of its load cases (load_combinations.h). Each case
// is sampled once; a combination's forces are the cases' samples times their factors, added
// sample by sample, so that no combination is sampled again.
namespace beam {

// A beam's loads by case, each in slots of its own: G, P, S, then the self-weight as a G of
// its own, each only when it loads the beam.
struct CaseSlots {
    struct Case {
        LoadCase load_case;
        std::optional<TKaSlots> ka{}; // none: no load of this case
    };
    std::array<Case, 4> cases{
        {{LoadCase::dead}, {LoadCase::live}, {LoadCase::snow}, {LoadCase::dead}}};
    int span = 0;                 // mm
    bool loads(LoadCase c) const; // whether some load of this case is on the beam
};

// Into `slots`, made anew; `beam` is one that calculate_beam computes.
void case_slots(const BeamTexts& beam, const MemberLoading& loading, std::string_view point,
                CaseSlots& slots);

// The largest magnitudes of each combination's diagrams, in their order. The cases are sampled
// a block at a time, each once, and every combination weighs the same block: a sample of a
// combination is the cases' samples times their factors, added in the order of the cases.
// The deflection is weighed under the first combination alone, G+P, the one 告示1459
// measures, and is that of every combination.
std::vector<MemberForces> combined_forces(const CaseSlots& slots,
                                          const std::vector<Combination>& combinations);

// One combination: bending and shear against its duration's allowable stresses.
struct CombinationCheck {
    Combination combination;
    CheckResult result; // its deflection is that of G+P, as for every combination
    // How its fb and fs were had: the material's for the duration, or the typed long-term
    // value scaled ("fb = 1.43/3 × 22.2 = 10.58", "fb = 1.43/1.1 × 9.50 = 12.35"); and the
    // provision each was had by ("令89", "平13国交告1024", "長期の入力値を令89により割増し").
    std::string fb_text, fs_text;
    std::string fb_source, fs_source;
    double ratio() const; // the larger of σb/fb and τ/fs
};

struct CombinedChecks {
    std::vector<CombinationCheck> combinations;
    Check deflection;          // 告示1459: α·δ under G+P against the limit
    std::size_t governing = 0; // the combination of the largest ratio
    bool ok() const;
};

// The batch's columns of a member checked under combinations, after the allowable stresses:
// the governing combination ("短期積雪 G+P+S"), each combination's ratio (blank where it does
// not arise) and the self-weight (blank when none was asked for).
inline constexpr std::array<std::string_view, 5> combination_columns = {
    "combination", "ratio_long", "ratio_long_snow", "ratio_short_snow", "self_weight_kgfm"};
std::array<std::string, combination_columns.size()>
combination_cells(const CombinedChecks& checks, double self_weight, std::string_view point);
std::string combination_name(const Combination& combination); // "長期積雪 G+P+0.7S"

// A member with a loading and so a material (parse_member), whose kind gives the factors. A
// typed fb or fs is the long-term value, scaled for the others (over_long_term); blank ones
// are the material's for each duration. A failure comes only from the material's stresses.
Result<CombinedChecks> check_combinations(const Member& member, const CaseSlots& slots,
                                          std::string_view point);
// The same from the beam's texts, for callers that check one member at a time.
Result<CombinedChecks> check_combinations(const Member& member, const BeamTexts& beam,
                                          std::string_view point);

} // namespace beam
