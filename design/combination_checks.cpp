#include "design/combination_checks.h"

#include <algorithm>
#include <cmath>

#include "model/beam_calculation.h"

namespace beam {

namespace {

constexpr std::array<Quantity, 3> quantities = {Quantity::shear, Quantity::moment,
                                                Quantity::deflection};

BeamTexts loads_of_case(BeamTexts beam, const RowCases& cases, LoadCase wanted) {
    for (std::size_t row = 0; row < beam.loads.size(); ++row)
        beam.loads[row].enabled = beam.loads[row].enabled && cases[row] == wanted;
    return beam;
}

// The self-weight is no typed load (its kgf/m has decimals), so it goes into a slot of its own.
CaseDiagrams self_weight_diagrams(const BeamTexts& beam, double self_weight,
                                  std::string_view point) {
    TKaSlots ka;
    TransferSteps no_steps;
    BeamTexts unloaded = beam;
    for (LoadTexts& load : unloaded.loads)
        load.enabled = false;
    CaseDiagrams out{LoadCase::dead, {}};
    if (!set_beam(ka, unloaded, point, no_steps))
        return out;
    ka[0].fenabled = true;
    ka[0].fkatype = 0; // uniform over the span
    ka[0].setfweight(self_weight);
    const int span = span_of(beam.span);
    for (Quantity q : quantities)
        sample_qmd(ka, q, span, out.series[static_cast<int>(q)]);
    return out;
}

double combined_absmax(const std::vector<CaseDiagrams>& cases, const Combination& combination,
                       Quantity q) {
    const int k = static_cast<int>(q);
    const std::size_t samples = cases.empty() ? 0 : cases.front().series[k].vals.size();
    double most = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        double v = 0;
        for (const CaseDiagrams& c : cases)
            v += case_factor(combination, c.load_case) * c.series[k].vals[i];
        most = std::max(most, std::fabs(v));
    }
    return most;
}

// fb and fs of a duration: a typed one scaled from the long term, else the material's own.
Result<CheckLimits> limits_for(const Member& member, Duration d, std::string_view point) {
    const MemberMaterial& m = *member.material;
    CheckLimits limits = member.limits;
    const double scale = over_long_term(m.material.kind, d);
    const auto own = allowable_stress(m.material, d, m.geometry, point);
    if (!own)
        return unexpected(own.error());
    limits.fb = member.fb_typed ? member.limits.fb * scale : own->fb;
    limits.fs = member.fs_typed ? member.limits.fs * scale : own->fs;
    return limits;
}

} // namespace

std::vector<CaseDiagrams> case_diagrams(const BeamTexts& beam, const MemberLoading& loading,
                                        std::string_view point) {
    std::vector<CaseDiagrams> out;
    for (LoadCase c : {LoadCase::dead, LoadCase::live, LoadCase::snow}) {
        const BeamTexts part = loads_of_case(beam, loading.cases, c);
        const bool loaded = std::any_of(part.loads.begin(), part.loads.end(),
                                        [](const LoadTexts& l) { return l.enabled; });
        if (!loaded)
            continue;
        BeamCalculation calculation = calculate_beam(part, point);
        out.push_back({c, std::move(calculation.series)});
    }
    if (loading.self_weight > 0)
        out.push_back(self_weight_diagrams(beam, loading.self_weight, point));
    return out;
}

MemberForces combined_forces(const std::vector<CaseDiagrams>& cases, const Combination& combination,
                             int span) {
    return {.moment = combined_absmax(cases, combination, Quantity::moment),
            .shear = combined_absmax(cases, combination, Quantity::shear),
            .deflection = combined_absmax(cases, combination, Quantity::deflection),
            .span = span};
}

std::string combination_name(const Combination& combination) {
    return std::string(duration_name(combination.duration)) + " " + std::string(combination.loads);
}

std::array<std::string, combination_columns.size()>
combination_cells(const CombinedChecks& checks, double self_weight, std::string_view point) {
    std::array<std::string, combination_columns.size()> cells;
    cells[0] = combination_name(checks.combinations[checks.governing].combination);
    constexpr Duration durations[] = {Duration::long_term, Duration::long_snow,
                                      Duration::short_snow};
    for (std::size_t k = 0; k < std::size(durations); ++k)
        for (const CombinationCheck& c : checks.combinations)
            if (c.combination.duration == durations[k])
                cells[1 + k] = check_ratio_text(c.ratio(), point);
    if (self_weight > 0)
        cells[4] = check_value_text(self_weight, point);
    return cells;
}

double CombinationCheck::ratio() const {
    return std::max(result.bending.ratio, result.shear.ratio);
}

bool CombinedChecks::ok() const {
    return deflection.ok() &&
           std::all_of(combinations.begin(), combinations.end(), [](const CombinationCheck& c) {
               return c.result.bending.ok() && c.result.shear.ok();
           });
}

Result<CombinedChecks> check_combinations(const Member& member,
                                          const std::vector<CaseDiagrams>& cases, int span,
                                          std::string_view point) {
    if (!member.material || !member.loading)
        return refuse("material", "荷重の組合せには材料（material）が要ります");
    const bool snow = std::any_of(cases.begin(), cases.end(), [](const CaseDiagrams& c) {
        return c.load_case == LoadCase::snow;
    });
    CombinedChecks out;
    for (const Combination& combination : load_combinations(member.loading->region, snow)) {
        const auto limits = limits_for(member, combination.duration, point);
        if (!limits)
            return unexpected(limits.error());
        const CheckResult result =
            check_member(combined_forces(cases, combination, span), member.section, *limits);
        out.combinations.push_back({combination, result});
    }
    // G+P is the long-term combination, always the first.
    out.deflection = out.combinations.front().result.deflection;
    for (CombinationCheck& c : out.combinations)
        c.result.deflection = out.deflection;
    for (std::size_t i = 1; i < out.combinations.size(); ++i)
        if (out.combinations[i].ratio() > out.combinations[out.governing].ratio())
            out.governing = i;
    return out;
}

} // namespace beam
