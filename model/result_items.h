#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/qmd_series.h"
#include "model/quantity.h"

namespace beam {

// One of the eight results of a calculation, as its label in the result window shows it.
struct ResultItem {
    std::string_view label;         // the label's name: "LA_r1", ...
    std::string_view caption;       // "R1=", ...
    double value;                   // in the unit shown: moments in kgf*m
    std::string_view unit;          // "kgf", ...
    std::optional<double> position; // mm, for the extremes
};

// The results of one diagram, in the order of its labels: shear force R1, R2, Qmax, Qmin;
// bending moment M1, M2, Mmax; deflection δmax.
std::vector<ResultItem> result_items(Quantity q, const TQmdSeries& series);

// The label's text: caption, value as "%11.2f", unit, and for an extreme a second line
// "(X=" position as "%8.1f" "mm)" after CR LF.
std::string label_text(const ResultItem& item, std::string_view point);

// The numbers of a label without its padding: two decimals for a value, one for a position.
std::string value_text(double value, std::string_view point);
std::string position_text(double position, std::string_view point);

// L / δmax rounded down to a whole number; nothing when δmax is not above 0.
std::optional<double> deflection_ratio(double span, double dmax);
// That ratio's N of "1/N", as a whole number.
std::string ratio_text(double ratio);

} // namespace beam
