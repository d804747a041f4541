#include "model/qmd_series.h"

#include <algorithm>
#include <cmath>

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

template <class Row> void add_row(double* v, const double* xs, int begin, int end, Row row) {
    for (int i = begin; i < end; ++i)
        v[i] += row(xs[i]);
}

// Adds one slot's table over the samples [lo, hi); v and xs start at sample lo.
template <class Rows> void add_rows(const Rows& t, double* v, const double* xs, int lo, int hi) {
    const int n = hi - lo;
    if constexpr (Rows::rows == 1) {
        add_row(v, xs, 0, n, [&t](double x) { return t.r0(x); });
    } else if constexpr (Rows::rows == 2) {
        const int k1 = row_end(t.t1, false, lo, hi) - lo;
        add_row(v, xs, 0, k1, [&t](double x) { return t.r0(x); });
        add_row(v, xs, k1, n, [&t](double x) { return t.r1(x); });
    } else {
        const int k1 = row_end(t.t1, false, lo, hi);
        const int k2 = row_end(t.t2, Rows::strict2, k1, hi);
        add_row(v, xs, 0, k1 - lo, [&t](double x) { return t.r0(x); });
        add_row(v, xs, k1 - lo, k2 - lo, [&t](double x) { return t.r1(x); });
        add_row(v, xs, k2 - lo, n, [&t](double x) { return t.r2(x); });
    }
}

// Slot by slot over a block reproduces calc_*_x exactly: every sample still receives the
// slots in order 0 to 9, starting from 0.0. A slot that answers 0 by its guard is skipped;
// adding its 0.0 could only turn a -0.0 into +0.0, and a sum that starts at +0.0 is never -0.0.
//
// The loop is also built for AVX2, chosen at run time: wider, and VEX-encoded, so it does
// not stall when code run before it (the toolkit's drawing) left the AVX registers dirty.
// Neither build contracts a multiply and an add, so both give the same bits.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void add_block(const TKaSlots& ka, beam::Quantity q, int lo, int hi, double* v) {
    double xs[block_samples];
    for (int i = lo; i < hi; ++i)
        xs[i - lo] = position(i);
    for (const TKa& slot : ka)
        beam::visit_case(slot, q, false, [&](const auto& t) {
            add_rows(t, v, xs, lo, hi);
            return true;
        });
}

void superpose(const TKaSlots& ka, beam::Quantity q, std::vector<double>& vals) {
    const int count = static_cast<int>(vals.size());
    for (int lo = 0; lo < count; lo += block_samples)
        add_block(ka, q, lo, std::min(count, lo + block_samples), vals.data() + lo);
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
    s = TQmdSeries{.vals = std::move(s.vals)};
    s.intervals = 10 * span;
    s.vals.assign(static_cast<std::size_t>(s.intervals) + 1, 0.0);
    using beam::Quantity;
    if (q == Quantity::shear || q == Quantity::moment || q == Quantity::deflection)
        superpose(ka, q, s.vals);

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
