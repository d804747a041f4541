#pragma once

#include <vector>

struct TQmdSeries;

// The samples through which a diagram's curve is drawn on a device `columns` pixels wide.
// Of the samples that fall on one column it keeps the first, the last, the smallest (the
// last of equals) and the largest (the first of equals), in their order along the span: so
// every sample lies within the curve's extent at its column, and the extremes that the
// labels name, with their positions, are points of the curve.
std::vector<int> curve_samples(const TQmdSeries& series, int columns);

// The column on which sample i of `intervals` falls, on a device `columns` pixels wide.
int column_of(int i, int intervals, int columns);
