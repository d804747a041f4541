#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result_items.h"

// The results in kgf also in SI units, for the sheet to write beside them: forces in kN,
// moments in kN·m, with two decimals as the checks write theirs, and through the checks'
// 1 kgf = 9.80665 N, so that the sheet's M and Q agree with the check block's.
namespace beam {

// "5.37 kN" for a force, "1.23 kN·m" for a moment; nothing for a length.
std::optional<std::string> si_text(const ResultItem& item, std::string_view point);

// One text for each of result_columns, in their order: the SI figure of a value in kgf or
// kgf·m, empty for the positions, the deflection and the ratio.
std::vector<std::string> si_cells(const std::vector<ResultItem>& items, std::string_view point);

} // namespace beam
