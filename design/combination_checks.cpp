#include "design/combination_checks.h"

#include <algorithm>
#include <cmath>

namespace beam {

namespace {

constexpr std::array<Quantity, 3> quantities = {Quantity::shear, Quantity::moment,
                                                Quantity::deflection};

BeamTexts loads_of_case(BeamTexts beam, const RowCases& cases, LoadCase wanted) {
    for (std::size_t row = 0; row < beam.loads.size(); ++row)
        beam.loads[row].enabled = beam.loads[row].enabled && cases[row] == wanted;
    return beam;
}

// The slots of a case's loads as the window's transfer fills them.
void fill_slots(const BeamTexts& part, std::string_view point, std::optional<TKaSlots>& ka) {
    TransferSteps no_steps;
    ka.emplace();
    if (!set_beam(*ka, part, point, no_steps) || !check_loads_fit(part, *ka) ||
        !set_rows(*ka, part, no_steps))
        ka.reset();
}

// The self-weight is no typed load (its kgf/m has decimals), so it goes into a slot of its own.
void fill_self_weight(const BeamTexts& beam, double self_weight, std::string_view point,
                      std::optional<TKaSlots>& ka) {
    TransferSteps no_steps;
    BeamTexts unloaded = beam;
    for (LoadTexts& load : unloaded.loads)
        load.enabled = false;
    ka.emplace();
    if (!set_beam(*ka, unloaded, point, no_steps)) {
        ka.reset();
        return;
    }
    TKa& slot = (*ka)[0];
    slot.fenabled = true;
    slot.fkatype = 0; // uniform over the span
    slot.setfweight(self_weight);
}

using Blocks = std::array<std::array<double, sample_block_size>, 4>;

// The combination's samples of a block, each case times its factor added in the order of the
// cases (a factor of 0 adds nothing to a magnitude), and the largest magnitude so far.
void weigh_block(const Blocks& blocks, const std::array<LoadCase, 4>& cases, std::size_t used,
                 int n, const Combination& combination, double& most) {
    thread_local std::array<double, sample_block_size> sum;
    std::fill(sum.begin(), sum.begin() + n, 0.0);
    for (std::size_t c = 0; c < used; ++c) {
        const double factor = case_factor(combination, cases[c]);
        if (factor == 0)
            continue;
        const double* block = blocks[c].data();
        for (int i = 0; i < n; ++i)
            sum[i] += factor * block[i];
    }
    for (int i = 0; i < n; ++i)
        most = std::max(most, std::fabs(sum[i]));
}

double& magnitude(MemberForces& forces, Quantity q) {
    return q == Quantity::shear    ? forces.shear
           : q == Quantity::moment ? forces.moment
                                   : forces.deflection;
}

// fb and fs of a duration, with how each was had: a typed one scaled from the long term, else
// the material's own.
struct DurationLimits {
    CheckLimits limits;
    std::string fb_text, fs_text, fb_source, fs_source;
};

// Where a typed long-term stress stands for `d`: as typed, or scaled by the law of its kind.
std::string typed_source(MaterialKind kind, Duration d) {
    const std::string law = kind == MaterialKind::timber ? "令89" : "令90";
    if (over_long_term(kind, d) != 1.0)
        return "長期の入力値を" + law + "により割増し";
    return d == Duration::long_term ? "長期の入力値" : "長期の入力値、" + law;
}
Result<DurationLimits> limits_for(const Member& member, Duration d, std::string_view point) {
    const MemberMaterial& m = *member.material;
    DurationLimits out{member.limits, {}, {}, {}, {}};
    const MaterialKind kind = m.material.kind;
    const double scale = over_long_term(kind, d);
    const auto own = allowable_stress(m.material, d, m.geometry, point);
    if (!own)
        return unexpected(own.error());
    out.limits.fb = member.fb_typed ? member.limits.fb * scale : own->fb;
    out.limits.fs = member.fs_typed ? member.limits.fs * scale : own->fs;
    out.fb_text = member.fb_typed
                      ? typed_over_long_term_text("fb", member.limits.fb, kind, d, point)
                      : own->fb_text;
    out.fs_text = member.fs_typed
                      ? typed_over_long_term_text("fs", member.limits.fs, kind, d, point)
                      : own->fs_text;
    out.fb_source = member.fb_typed ? typed_source(kind, d) : std::string(own->fb_source);
    out.fs_source = member.fs_typed ? typed_source(kind, d) : std::string(own->fs_source);
    return out;
}

} // namespace

bool CaseSlots::loads(LoadCase c) const {
    return std::any_of(cases.begin(), cases.end(),
                       [&](const Case& k) { return k.ka && k.load_case == c; });
}

void case_slots(const BeamTexts& beam, const MemberLoading& loading, std::string_view point,
                CaseSlots& slots) {
    slots.span = span_of(beam.span);
    for (std::size_t k = 0; k < 3; ++k) {
        CaseSlots::Case& c = slots.cases[k];
        const BeamTexts part = loads_of_case(beam, loading.cases, c.load_case);
        c.ka.reset();
        if (std::any_of(part.loads.begin(), part.loads.end(),
                        [](const LoadTexts& l) { return l.enabled; }))
            fill_slots(part, point, c.ka);
    }
    slots.cases[3].ka.reset();
    if (loading.self_weight > 0)
        fill_self_weight(beam, loading.self_weight, point, slots.cases[3].ka);
}

std::vector<MemberForces> combined_forces(const CaseSlots& slots,
                                          const std::vector<Combination>& combinations) {
    std::vector<MemberForces> forces(combinations.size(), MemberForces{.span = slots.span});
    const int count = 10 * slots.span + 1;
    std::array<const TKaSlots*, 4> loaded{};
    std::array<LoadCase, 4> cases{};
    std::size_t used = 0;
    for (const CaseSlots::Case& c : slots.cases)
        if (c.ka) {
            cases[used] = c.load_case;
            loaded[used++] = &*c.ka;
        }
    // Each thread keeps its blocks.
    thread_local Blocks blocks;
    for (Quantity q : quantities) {
        const std::size_t weighed = q == Quantity::deflection ? 1 : combinations.size();
        for (int lo = 0; lo < count; lo += sample_block_size) {
            const int hi = std::min(count, lo + sample_block_size);
            for (std::size_t c = 0; c < used; ++c)
                // A case that none of the combinations weighed adds to is not sampled.
                if (weighed > 1 || case_factor(combinations.front(), cases[c]) != 0)
                    sample_block(*loaded[c], q, lo, hi, blocks[c].data());
            for (std::size_t j = 0; j < weighed; ++j)
                weigh_block(blocks, cases, used, hi - lo, combinations[j], magnitude(forces[j], q));
        }
    }
    for (MemberForces& f : forces)
        f.deflection = forces.front().deflection;
    return forces;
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

Result<CombinedChecks> check_combinations(const Member& member, const CaseSlots& slots,
                                          std::string_view point) {
    if (!member.material || !member.loading)
        return refuse("material", "荷重の組合せには材料（material）が要ります");
    const auto combinations =
        load_combinations(member.loading->region, slots.loads(LoadCase::snow));
    const auto forces = combined_forces(slots, combinations);
    CombinedChecks out;
    for (std::size_t j = 0; j < combinations.size(); ++j) {
        const auto limits = limits_for(member, combinations[j].duration, point);
        if (!limits)
            return unexpected(limits.error());
        out.combinations.push_back({combinations[j],
                                    check_member(forces[j], member.section, limits->limits),
                                    limits->fb_text, limits->fs_text, limits->fb_source,
                                    limits->fs_source});
    }
    out.deflection = out.combinations.front().result.deflection;
    for (std::size_t i = 1; i < out.combinations.size(); ++i)
        if (out.combinations[i].ratio() > out.combinations[out.governing].ratio())
            out.governing = i;
    return out;
}

Result<CombinedChecks> check_combinations(const Member& member, const BeamTexts& beam,
                                          std::string_view point) {
    if (!member.loading)
        return check_combinations(member, CaseSlots{}, point);
    CaseSlots slots;
    case_slots(beam, *member.loading, point, slots);
    return check_combinations(member, slots, point);
}

} // namespace beam
