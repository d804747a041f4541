#include "design/combination_checks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/avx2_clones.h"

namespace beam {

namespace {

// The self-weight is no typed load (its kgf/m has decimals), so it goes into a slot of its
// own, beside slots that the beam's span, I, E and support fill, with no load on.
void fill_self_weight(const BeamTexts& beam, double self_weight, std::string_view point,
                      std::optional<TKaSlots>& ka) {
    TransferSteps no_steps;
    ka.emplace();
    if (!set_beam(*ka, beam, point, no_steps)) { // which reads no load
        ka.reset();
        return;
    }
    TKa& slot = (*ka)[0];
    slot.fenabled = true;
    slot.fkatype = 0; // uniform over the span
    slot.setfweight(self_weight);
}

// All 0.0: the samples of a case that loads nothing.
constexpr std::array<double, sample_block_size> no_samples{};

// What the combinations weigh in a block: the samples of G, P and S (all 0.0 where a case loads
// nothing) and of the self-weight (none when there is none), and each combination's factor of S.
struct Weighed {
    const double* dead;
    const double* live;
    const double* snow;
    const double* own;
    std::array<double, 3> factors;
    int count; // combinations, at most 3
};

// The weighing is built for AVX2 too, as the sampling is (avx2_clones.h).

// Four samples at a time, the vector types lowered to what the build has.
using Lanes = double __attribute__((vector_size(4 * sizeof(double))));
using LaneBits = std::int64_t __attribute__((vector_size(4 * sizeof(double))));
constexpr int lanes = 4;

// Sample i of combination j is ((G + P) + factor_j·S) + own, added as the cases' samples add in
// the order G, P, S, self-weight, G and P whole in every combination. A case that loads nothing
// adds its 0.0, and one that a combination leaves out its 0·S (the samples are finite): either
// can turn a -0.0 into +0.0 and nothing more, so the magnitudes are those of the sums of the
// cases that count, each times its factor (a factor of 1 multiplies nothing away). Maxima do not
// depend on the order they are taken in: each lane of each of two sets keeps the largest of every
// eighth sample, and none waits on another.
template <int count, bool own> void weigh_of(const Weighed& w, int n, double* most) {
    const auto sample = [&w](int i, int j) {
        double v = w.dead[i] + w.live[i];
        v += w.factors[j] * w.snow[i];
        if constexpr (own)
            v += w.own[i];
        return v;
    };
    constexpr int sets = 2;
    constexpr std::int64_t magnitude_bits = std::numeric_limits<std::int64_t>::max();
    const LaneBits magnitude_mask = {magnitude_bits, magnitude_bits, magnitude_bits,
                                     magnitude_bits};
    Lanes factor[count], m[sets][count];
    for (int j = 0; j < count; ++j) {
        factor[j] = Lanes{w.factors[j], w.factors[j], w.factors[j], w.factors[j]};
        for (int u = 0; u < sets; ++u)
            m[u][j] = Lanes{most[j], most[j], most[j], most[j]};
    }
    int i = 0;
    for (; i + sets * lanes <= n; i += sets * lanes)
        for (int u = 0; u < sets; ++u) {
            const int k = i + u * lanes;
            Lanes dead, live, snow, self;
            std::memcpy(&dead, w.dead + k, sizeof dead);
            std::memcpy(&live, w.live + k, sizeof live);
            std::memcpy(&snow, w.snow + k, sizeof snow);
            if constexpr (own)
                std::memcpy(&self, w.own + k, sizeof self);
            const Lanes dead_and_live = dead + live;
            for (int j = 0; j < count; ++j) {
                Lanes v = dead_and_live + factor[j] * snow;
                if constexpr (own)
                    v += self;
                v = (Lanes)((LaneBits)v & magnitude_mask); // fabs
                m[u][j] = m[u][j] < v ? v : m[u][j];       // std::max, lane by lane
            }
        }
    for (int j = 0; j < count; ++j) {
        for (int u = 0; u < sets; ++u)
            for (int l = 0; l < lanes; ++l)
                most[j] = std::max(most[j], m[u][j][l]);
        for (int k = i; k < n; ++k)
            most[j] = std::max(most[j], std::fabs(sample(k, j)));
    }
}

// The largest magnitude of each combination's samples over the n of a block, and `most`.
BEAM_AVX2_CLONES
void weigh(const Weighed& w, int n, double* most) {
    switch (w.count) {
    case 1:
        return w.own ? weigh_of<1, true>(w, n, most) : weigh_of<1, false>(w, n, most);
    case 2:
        return w.own ? weigh_of<2, true>(w, n, most) : weigh_of<2, false>(w, n, most);
    default:
        return w.own ? weigh_of<3, true>(w, n, most) : weigh_of<3, false>(w, n, most);
    }
}

double& magnitude(MemberForces& forces, Quantity q) {
    return q == Quantity::shear    ? forces.shear
           : q == Quantity::moment ? forces.moment
                                   : forces.deflection;
}

// An allowable stress of a duration, with how it was had: a typed one scaled from the long
// term, else the material's own.
struct DurationStress {
    double value = 0;
    std::string text, source;
};

// Where a typed long-term stress stands for `d`: as typed, or scaled by the law of its kind.
std::string typed_source(MaterialKind kind, Duration d) {
    const std::string law = kind == MaterialKind::timber ? "令89" : "令90";
    if (over_long_term(kind, d) != 1.0)
        return "長期の入力値を" + law + "により割増し";
    return d == Duration::long_term ? "長期の入力値" : "長期の入力値、" + law;
}

DurationStress stress_for(const char* symbol, bool typed, double long_term, double own,
                          const std::string& own_text, std::string_view own_source,
                          MaterialKind kind, Duration d, std::string_view point) {
    if (!typed)
        return {own, own_text, std::string(own_source)};
    return {long_term * over_long_term(kind, d),
            typed_over_long_term_text(symbol, long_term, kind, d, point), typed_source(kind, d)};
}

struct DurationLimits {
    CheckLimits limits;
    DurationStress fb, fs;
};

Result<DurationLimits> limits_for(const Member& member, Duration d, std::string_view point) {
    const MemberMaterial& m = *member.material;
    const MaterialKind kind = m.material.kind;
    const auto own = allowable_stress(m.material, d, m.geometry, point);
    if (!own)
        return unexpected(own.error());
    DurationLimits out{member.limits,
                       stress_for("fb", member.fb_typed, member.limits.fb, own->fb, own->fb_text,
                                  own->fb_source, kind, d, point),
                       stress_for("fs", member.fs_typed, member.limits.fs, own->fs, own->fs_text,
                                  own->fs_source, kind, d, point)};
    out.limits.fb = out.fb.value;
    out.limits.fs = out.fs.value;
    return out;
}

// The member checked under the combinations, their forces given.
Result<CombinedChecks> check_forces(const Member& member,
                                    const std::vector<Combination>& combinations,
                                    const std::vector<MemberForces>& forces,
                                    std::string_view point) {
    CombinedChecks out;
    for (std::size_t j = 0; j < combinations.size(); ++j) {
        const auto limits = limits_for(member, combinations[j].duration, point);
        if (!limits)
            return unexpected(limits.error());
        out.combinations.push_back({combinations[j],
                                    check_member(forces[j], member.section, limits->limits),
                                    limits->fb.text, limits->fs.text, limits->fb.source,
                                    limits->fs.source});
    }
    out.deflection = out.combinations.front().result.deflection;
    out.under_gp = forces.front();
    for (std::size_t i = 1; i < out.combinations.size(); ++i)
        if (out.combinations[i].ratio() > out.combinations[out.governing].ratio())
            out.governing = i;
    return out;
}

} // namespace

CombinationSampling::CombinationSampling(const BeamTexts& beam, const MemberLoading& loading,
                                         std::string_view point) {
    for (std::size_t row = 0; row < case_of_slot_.size(); ++row) {
        // Row n is slot n - 1.
        const bool on = beam.loads[row].enabled;
        const auto c = static_cast<std::size_t>(loading.cases[row]);
        case_of_slot_[row] = on ? static_cast<int>(c) : SlotGroups::none;
        loaded_[c] = loaded_[c] || on;
    }
    if (loading.self_weight > 0)
        fill_self_weight(beam, loading.self_weight, point, self_weight_);
    combinations_ = load_combinations(loading.region, loaded_[std::size_t(LoadCase::snow)]);
    forces_.assign(combinations_.size(), MemberForces{.span = span_of(beam.span)});
}

// The deflection is weighed under G+P alone.
bool CombinationSampling::weighs(Quantity q, LoadCase c) const {
    const std::size_t weighed = q == Quantity::deflection ? 1 : combinations_.size();
    for (std::size_t j = 0; j < weighed; ++j)
        if (case_factor(combinations_[j], c) != 0)
            return true;
    return false;
}

// A load's case is its group: G 0, P 1, S 2; one that no combination weighing q adds is in none.
SlotGroups CombinationSampling::groups(Quantity q) const {
    SlotGroups groups;
    groups.count = case_count;
    for (std::size_t k = 0; k < case_of_slot_.size(); ++k) {
        const int c = case_of_slot_[k];
        groups.of_slot[k] =
            c != SlotGroups::none && weighs(q, static_cast<LoadCase>(c)) ? c : SlotGroups::none;
    }
    return groups;
}

void CombinationSampling::take(Quantity q, int lo, int hi,
                               const std::array<const double*, SlotGroups::most>& blocks) {
    const int n = hi - lo;
    const auto block = [&](LoadCase c) {
        return loaded_[std::size_t(c)] ? blocks[std::size_t(c)] : no_samples.data();
    };
    const std::size_t weighed = q == Quantity::deflection ? 1 : combinations_.size();
    std::array<double, 3> most{};
    assert(weighed <= most.size()); // load_combinations gives three at most
    Weighed w{.dead = block(LoadCase::dead),
              .live = block(LoadCase::live),
              .snow = block(LoadCase::snow),
              .own = nullptr,
              .factors = {},
              .count = static_cast<int>(weighed)};
    if (self_weight_) {
        sample_block(*self_weight_, q, lo, hi, own_.data());
        w.own = own_.data();
    }
    for (std::size_t j = 0; j < weighed; ++j) {
        w.factors[j] = case_factor(combinations_[j], LoadCase::snow);
        most[j] = magnitude(forces_[j], q);
    }
    weigh(w, n, most.data());
    for (std::size_t j = 0; j < weighed; ++j)
        magnitude(forces_[j], q) = most[j];
}

std::vector<MemberForces> CombinationSampling::forces() const {
    std::vector<MemberForces> forces = forces_;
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

Result<CombinedChecks> calculate_combinations(const Member& member, const BeamTexts& beam,
                                              BeamCalculation& calculation,
                                              std::string_view point) {
    if (!member.material || !member.loading) {
        calculate_beam(beam, calculation, point);
        return refuse("material", "荷重の組合せには材料（material）が要ります");
    }
    CombinationSampling sampling(beam, *member.loading, point);
    calculate_beam(beam, calculation, point, sampling);
    return check_forces(member, sampling.combinations(), sampling.forces(), point);
}

Result<CombinedChecks> check_combinations(const Member& member, const BeamTexts& beam,
                                          std::string_view point) {
    BeamCalculation calculation;
    return calculate_combinations(member, beam, calculation, point);
}

} // namespace beam
