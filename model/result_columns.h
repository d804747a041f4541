#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result_items.h"

// The results of a calculation as one row of a table: each item's value and, for an
// extreme, its position after it, then L / δmax. The batch writes them as the cells of its
// output, the sheet as its lines of results.
namespace beam {

struct ResultColumn {
    std::string_view key;  // the batch's column: "R1_kgf", ...
    std::string_view name; // what the sheet calls it: "R1", "Qmax X", ...
};

inline constexpr std::array<ResultColumn, 13> result_columns{{
    {"R1_kgf", "R1"},
    {"R2_kgf", "R2"},
    {"Qmax_kgf", "Qmax"},
    {"Qmax_x_mm", "Qmax X"},
    {"Qmin_kgf", "Qmin"},
    {"Qmin_x_mm", "Qmin X"},
    {"M1_kgfm", "M1"},
    {"M2_kgfm", "M2"},
    {"Mmax_kgfm", "Mmax"},
    {"Mmax_x_mm", "Mmax X"},
    {"dmax_mm", "δmax"},
    {"dmax_x_mm", "δmax X"},
    {"L_over_dmax", "L/δmax"},
}};

struct ResultCell {
    std::string value;     // empty for a ratio that there is not
    std::string_view unit; // empty for the ratio
};

// One cell for each of result_columns, in their order, from the eight items of a
// calculation and its ratio; `point` is the decimal separator of the values.
std::vector<ResultCell> result_cells(const std::vector<ResultItem>& items,
                                     std::optional<double> ratio, std::string_view point);

} // namespace beam
