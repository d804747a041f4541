#include "sheet/sheet_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/qmd_series.h"

namespace {

int sample_at(double x, int intervals) {
    return std::clamp(static_cast<int>(std::lround(x * 10)), 0, intervals);
}

// The slopes from an anchor sample that a chord may take so that every sample passed since
// lies within the tolerance of it; it narrows with each sample and, once a sample's own
// slope falls outside it, the previous sample ends the chord.
struct SlopeWindow {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();

    bool admits(double rise, double run) const { return rise >= low * run && rise <= high * run; }
    // Dividing only where the window tightens keeps the walk cheap.
    void narrow(double rise, double run, double tolerance) {
        if (rise - tolerance > low * run)
            low = (rise - tolerance) / run;
        if (rise + tolerance < high * run)
            high = (rise + tolerance) / run;
    }
};

} // namespace

std::vector<int> curve_samples(const TQmdSeries& s, double tolerance) {
    std::vector<int> kept;
    const int last = static_cast<int>(s.vals.size()) - 1;
    if (last < 0)
        return kept;
    std::vector<int> fixed = {sample_at(s.xmax, last), sample_at(s.xmin, last), last};
    std::sort(fixed.begin(), fixed.end());
    auto next_fixed = fixed.begin();

    int anchor = 0;
    SlopeWindow window;
    const auto start_chord = [&](int k) {
        anchor = k;
        kept.push_back(k);
        window = {};
    };
    start_chord(0);
    for (int k = 1; k <= last; ++k) {
        // k - 1 was admitted, so every sample before it lies close enough to that chord.
        if (k - 1 != anchor && !window.admits(s.vals[k] - s.vals[anchor], k - anchor))
            start_chord(k - 1);
        while (next_fixed != fixed.end() && *next_fixed < k)
            ++next_fixed;
        if (next_fixed != fixed.end() && *next_fixed == k)
            start_chord(k);
        else
            window.narrow(s.vals[k] - s.vals[anchor], k - anchor, tolerance);
    }
    return kept;
}
