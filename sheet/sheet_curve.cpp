#include "sheet/sheet_curve.h"

#include <algorithm>

#include "model/qmd_series.h"

int column_of(int i, int intervals, int columns) {
    if (intervals <= 0)
        return 0;
    const long long c = static_cast<long long>(i) * columns / intervals;
    return static_cast<int>(std::min<long long>(c, columns - 1));
}

std::vector<int> curve_samples(const TQmdSeries& s, int columns) {
    std::vector<int> kept;
    if (s.vals.empty())
        return kept;
    columns = std::max(columns, 1);
    const int last = static_cast<int>(s.vals.size()) - 1;
    int i = 0;
    while (i <= last) {
        const int column = column_of(i, s.intervals, columns);
        int first = i, lowest = i, highest = i, end = i;
        for (int k = i + 1; k <= last && column_of(k, s.intervals, columns) == column; ++k) {
            if (s.vals[k] <= s.vals[lowest])
                lowest = k;
            if (s.vals[k] > s.vals[highest])
                highest = k;
            end = k;
        }
        int picks[] = {first, std::min(lowest, highest), std::max(lowest, highest), end};
        for (int p : picks)
            if (kept.empty() || kept.back() != p)
                kept.push_back(p);
        i = end + 1;
    }
    return kept;
}
