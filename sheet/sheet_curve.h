#pragma once

#include <vector>

struct TQmdSeries;

// The samples through which a diagram's curve is drawn as one polyline: the fewest that
// a greedy walk along the span needs so that every sample lies within `tolerance` (in the
// quantity's units, measured vertically; 0 or more, infinity allowed) of the polyline. The
// first and last samples and those at the extremes that the labels name are always among
// them. Indices rise along the span.
std::vector<int> curve_samples(const TQmdSeries& series, double tolerance);
