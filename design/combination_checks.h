#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "design/load_combinations.h"
#include "design/member_check.h"
#include "design/member_input.h"
#include "model/beam_calculation.h"
#include "model/beam_input.h"
#include "model/qmd_series.h"

// A member checked under the combinations of its load cases (load_combinations.h). Each slot
// is sampled once, for the beam's diagrams and for its case alike; a combination's forces are
// the cases' samples times their factors, added sample by sample, so that no combination is
// sampled again.
namespace beam {

// A member's combinations weighed while calculate_beam samples its beam: the slot of each load
// row adds its samples to its case's too (G, P, S), and the self-weight, a uniform G in a slot
// of its own, is sampled beside them a block at a time. A sample of a combination is the
// cases' samples times their factors, added in the order G, P, S, self-weight; every
// combination weighs the same block. The deflection is weighed under the first combination
// alone, G+P, the one 告示1459 measures, and is that of every combination.
class CombinationSampling final : public SlotGroupSamples {
  public:
    // `beam` is the member's beam, with its loading; `point` the decimal separator of I and E.
    CombinationSampling(const BeamTexts& beam, const MemberLoading& loading,
                        std::string_view point);

    SlotGroups groups(Quantity q) const override;
    void take(Quantity q, int lo, int hi,
              const std::array<const double*, SlotGroups::most>& blocks) override;

    // The combinations of the loading, in the order of load_combinations.
    const std::vector<Combination>& combinations() const { return combinations_; }
    // The largest magnitudes of each combination's diagrams once the beam has been sampled, in
    // the order of the combinations.
    std::vector<MemberForces> forces() const;

  private:
    static constexpr std::size_t case_count = 3; // G, P, S

    bool weighs(Quantity q, LoadCase c) const;

    std::array<int, std::tuple_size_v<TKaSlots>> case_of_slot_; // none: no load
    std::array<bool, case_count> loaded_{};                     // some load of the case is on
    std::optional<TKaSlots> self_weight_;
    std::vector<Combination> combinations_;
    std::vector<MemberForces> forces_;
    std::array<double, sample_block_size> own_;
};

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
    MemberForces under_gp;     // whose deflection that is, as the sheet derives it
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
// Its beam is computed into `calculation` as calculate_beam computes it, the combinations
// weighed from the same samples (CombinationSampling); the checks mean nothing when the beam
// is not computed.
Result<CombinedChecks> calculate_combinations(const Member& member, const BeamTexts& beam,
                                              BeamCalculation& calculation, std::string_view point);
// The same for callers that check one member at a time, its beam one that calculate_beam
// computes.
Result<CombinedChecks> check_combinations(const Member& member, const BeamTexts& beam,
                                          std::string_view point);

} // namespace beam
