#include "model/qmd_series.h"

#include <algorithm>
#include <cmath>

#include "model/avx2_clones.h"
#include "model/load_cases.h"

namespace {

// Samples are handled in blocks that stay in the first-level cache while all ten
// slots add their rows into them.
constexpr int block_samples = sample_block_size;

double position(int i) {
    return static_cast<double>(i) / 10.0;
}

// The first index in [from, to) whose position lies beyond a row that ends at t
// (x <= t, or x < t when strict). The guess from t is corrected against the very
// comparison that value_at makes, so both agree on every sample.
int row_end(double t, bool strict, int from, int to) {
    const double guess = std::floor(t * 10.0);
    int i = !(guess >= from) ? from : guess >= to ? to : static_cast<int>(guess);
    const auto inside = [t, strict](int k) {
        const double x = position(k);
        return strict ? x < t : x <= t;
    };
    while (i > from && !inside(i - 1))
        --i;
    while (i < to && inside(i))
        ++i;
    return i;
}

// Puts row(x) of every sample in [begin, end) through put(k, value), k counted from the block's
// first sample.
template <class Put, class Row>
void add_row(const double* xs, int begin, int end, Put put, Row row) {
    for (int i = begin; i < end; ++i)
        put(i, row(xs[i]));
}

// Adds one slot's table over the samples [lo, hi); xs starts at sample lo.
template <class Rows, class Put>
void add_rows(const Rows& t, const double* xs, int lo, int hi, Put put) {
    const int n = hi - lo;
    if constexpr (Rows::rows == 1) {
        add_row(xs, 0, n, put, [&t](double x) { return t.r0(x); });
    } else if constexpr (Rows::rows == 2) {
        const int k1 = row_end(t.t1, false, lo, hi) - lo;
        add_row(xs, 0, k1, put, [&t](double x) { return t.r0(x); });
        add_row(xs, k1, n, put, [&t](double x) { return t.r1(x); });
    } else {
        const int k1 = row_end(t.t1, false, lo, hi);
        const int k2 = row_end(t.t2, Rows::strict2, k1, hi);
        add_row(xs, 0, k1 - lo, put, [&t](double x) { return t.r0(x); });
        add_row(xs, k1 - lo, k2 - lo, put, [&t](double x) { return t.r1(x); });
        add_row(xs, k2 - lo, n, put, [&t](double x) { return t.r2(x); });
    }
}

// Adds every slot's values over the samples [lo, hi) to v, which starts at sample lo, and, when
// `grouped`, puts those of a slot in a group into that group's block too.
//
// Slot by slot over a block reproduces calc_*_x exactly: every sample still receives the
// slots in order 0 to 9, starting from 0.0. A slot that answers 0 by its guard is skipped;
// adding its 0.0 could only turn a -0.0 into +0.0, and a sum that starts at +0.0 is never -0.0.
// A group's block receives its slots' very values in the same order: the first slot that
// answers puts 0.0 + its value into every sample (every slot answers every sample of the block,
// row by row), as adding it to a block of 0.0 would; a group that none answers is 0.0.
template <bool grouped>
void add_slots(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* v,
               const SlotGroups* groups, double* const* group_blocks) {
    double xs[block_samples];
    for (int i = lo; i < hi; ++i)
        xs[i - lo] = position(i);
    const auto to_beam = [v](int i, double r) { v[i] += r; };
    std::array<bool, SlotGroups::most> begun{};
    for (std::size_t k = 0; k < ka.size(); ++k) {
        if constexpr (grouped) {
            if (const int group = groups->of_slot[k]; group != SlotGroups::none) {
                double* g = group_blocks[group];
                beam::visit_case(ka[k], q, false, [&](const auto& t) {
                    if (begun[group])
                        add_rows(t, xs, lo, hi, [v, g](int i, double r) {
                            v[i] += r;
                            g[i] += r;
                        });
                    else
                        add_rows(t, xs, lo, hi, [v, g](int i, double r) {
                            v[i] += r;
                            g[i] = 0.0 + r;
                        });
                    begun[group] = true;
                    return true;
                });
                continue;
            }
        }
        beam::visit_case(ka[k], q, false, [&](const auto& t) {
            add_rows(t, xs, lo, hi, to_beam);
            return true;
        });
    }
    if constexpr (grouped)
        for (int g = 0; g < groups->count; ++g)
            if (!begun[g])
                std::fill(group_blocks[g], group_blocks[g] + (hi - lo), 0.0);
}

// The sampling loops are built for AVX2 too (avx2_clones.h).

BEAM_AVX2_CLONES
void add_block(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* v) {
    add_slots<false>(ka, q, lo, hi, v, nullptr, nullptr);
}

BEAM_AVX2_CLONES
void add_grouped_block(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* v,
                       const SlotGroups& groups, double* const* group_blocks) {
    add_slots<true>(ka, q, lo, hi, v, &groups, group_blocks);
}

void superpose(const TKaSlots& ka, beam::Quantity q, std::vector<double>& vals) {
    const int count = static_cast<int>(vals.size());
    for (int lo = 0; lo < count; lo += block_samples)
        add_block(ka, q, lo, std::min(count, lo + block_samples), vals.data() + lo);
}

void superpose(const TKaSlots& ka, beam::Quantity q, std::vector<double>& vals,
               SlotGroupSamples& into) {
    const SlotGroups groups = into.groups(q);
    double blocks[SlotGroups::most][block_samples];
    std::array<double*, SlotGroups::most> starts{};
    std::array<const double*, SlotGroups::most> taken{};
    for (int g = 0; g < groups.count; ++g)
        taken[g] = starts[g] = blocks[g];
    const int count = static_cast<int>(vals.size());
    for (int lo = 0; lo < count; lo += block_samples) {
        const int hi = std::min(count, lo + block_samples);
        add_grouped_block(ka, q, lo, hi, vals.data() + lo, groups, starts.data());
        into.take(q, lo, hi, taken);
    }
}

// A series of `span` whose samples are all 0.0, ready for superpose.
void start_series(int span, TQmdSeries& s) {
    s = TQmdSeries{.vals = std::move(s.vals)};
    s.intervals = 10 * span;
    s.vals.assign(static_cast<std::size_t>(s.intervals) + 1, 0.0);
}

// The extremes of the samples.
void find_extremes(TQmdSeries& s) {
    // Ties: the maximum keeps its first position, the minimum moves to its last.
    int imax = -1, imin = -1;
    for (int i = 0; i <= s.intervals; ++i) {
        const double v = s.vals[i];
        if (v > s.vmax) {
            s.vmax = v;
            imax = i;
        }
        if (v <= s.vmin) {
            s.vmin = v;
            imin = i;
        }
    }
    if (imax >= 0)
        s.xmax = position(imax);
    if (imin >= 0)
        s.xmin = position(imin);
    s.first = s.vals.front();
    s.last = s.vals.back();
    s.absmax = std::fabs(s.vmax) > std::fabs(s.vmin) ? std::fabs(s.vmax) : std::fabs(s.vmin);
}

bool sampled(beam::Quantity q) {
    using beam::Quantity;
    return q == Quantity::shear || q == Quantity::moment || q == Quantity::deflection;
}

} // namespace

void sample_block(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* block) {
    std::fill(block, block + (hi - lo), 0.0);
    add_block(ka, q, lo, hi, block);
}

double TQmdSeries::yscale(int height) const {
    if (absmax == 0)
        return 1.0;
    return ((height - 4) / 2.0) / absmax;
}

double TQmdSeries::xscale(int width) const {
    return static_cast<double>(width - 4) / intervals;
}

TQmdSeries sample_qmd(const TKaSlots& ka, beam::Quantity q, int span) {
    TQmdSeries s;
    sample_qmd(ka, q, span, s);
    return s;
}

void sample_qmd(const TKaSlots& ka, beam::Quantity q, int span, TQmdSeries& s) {
    start_series(span, s);
    if (sampled(q))
        superpose(ka, q, s.vals);
    find_extremes(s);
}

void sample_qmd(const TKaSlots& ka, beam::Quantity q, int span, TQmdSeries& s,
                SlotGroupSamples& groups) {
    start_series(span, s);
    if (sampled(q))
        superpose(ka, q, s.vals, groups);
    find_extremes(s);
}
