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
void sample_self_weight(const BeamTexts& beam, double self_weight, std::string_view point,
                        CaseDiagrams::Case& out) {
    TKaSlots ka;
    TransferSteps no_steps;
    BeamTexts unloaded = beam;
    for (LoadTexts& load : unloaded.loads)
        load.enabled = false;
    out.loaded = bool(set_beam(ka, unloaded, point, no_steps));
    if (!out.loaded)
        return;
    ka[0].fenabled = true;
    ka[0].fkatype = 0; // uniform over the span
    ka[0].setfweight(self_weight);
    const int span = span_of(beam.span);
    for (Quantity q : quantities)
        sample_qmd(ka, q, span, out.series[static_cast<int>(q)]);
}

double combined_absmax(const CaseDiagrams& diagrams, const Combination& combination, Quantity q) {
    const int k = static_cast<int>(q);
    std::array<const double*, 4> vals{};
    std::array<double, 4> factors{};
    std::size_t used = 0, samples = 0;
    for (const CaseDiagrams::Case& c : diagrams.cases) {
        if (!c.loaded)
            continue;
        vals[used] = c.series[k].vals.data();
        factors[used++] = case_factor(combination, c.load_case);
        samples = c.series[k].vals.size();
    }
    double most = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        double v = 0;
        for (std::size_t c = 0; c < used; ++c)
            v += factors[c] * vals[c][i];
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

bool CaseDiagrams::loads(LoadCase c) const {
    return std::any_of(cases.begin(), cases.end(),
                       [&](const Case& k) { return k.loaded && k.load_case == c; });
}

void case_diagrams(const BeamTexts& beam, const MemberLoading& loading, std::string_view point,
                   CaseDiagrams& diagrams) {
    // Each thread keeps its samples' memory from beam to beam, as the batch's rows do.
    thread_local BeamCalculation scratch;
    for (std::size_t k = 0; k < 3; ++k) {
        CaseDiagrams::Case& c = diagrams.cases[k];
        const BeamTexts part = loads_of_case(beam, loading.cases, c.load_case);
        c.loaded = std::any_of(part.loads.begin(), part.loads.end(),
                               [](const LoadTexts& l) { return l.enabled; });
        if (!c.loaded)
            continue;
        calculate_beam(part, scratch, point);
        std::swap(c.series, scratch.series);
    }
    CaseDiagrams::Case& own = diagrams.cases[3];
    own.loaded = false;
    if (loading.self_weight > 0)
        sample_self_weight(beam, loading.self_weight, point, own);
}

CaseDiagrams case_diagrams(const BeamTexts& beam, const MemberLoading& loading,
                           std::string_view point) {
    CaseDiagrams diagrams;
    case_diagrams(beam, loading, point, diagrams);
    return diagrams;
}

MemberForces combined_forces(const CaseDiagrams& diagrams, const Combination& combination,
                             int span) {
    return {.moment = combined_absmax(diagrams, combination, Quantity::moment),
            .shear = combined_absmax(diagrams, combination, Quantity::shear),
            .deflection = combined_absmax(diagrams, combination, Quantity::deflection),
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

Result<CombinedChecks> check_combinations(const Member& member, const CaseDiagrams& diagrams,
                                          int span, std::string_view point) {
    if (!member.material || !member.loading)
        return refuse("material", "荷重の組合せには材料（material）が要ります");
    CombinedChecks out;
    const bool snow = diagrams.loads(LoadCase::snow);
    for (const Combination& combination : load_combinations(member.loading->region, snow)) {
        const auto limits = limits_for(member, combination.duration, point);
        if (!limits)
            return unexpected(limits.error());
        const CheckResult result =
            check_member(combined_forces(diagrams, combination, span), member.section, *limits);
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
