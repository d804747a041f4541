#include "design/si_values.h"

#include "design/member_check.h"

namespace beam {

std::optional<std::string> si_text(const ResultItem& item, std::string_view point) {
    // Moments are shown in kgf·m ("kgfm" on the end moments' labels), forces in kgf.
    const bool force = item.unit == "kgf";
    if (!force && !item.unit.starts_with("kgf"))
        return std::nullopt;
    std::string text = check_value_text(item.value * newtons_per_kgf / 1000, point);
    text += force ? " kN" : " kN·m";
    return text;
}

std::vector<std::string> si_cells(const std::vector<ResultItem>& items, std::string_view point) {
    std::vector<std::string> cells;
    for (const ResultItem& item : items) {
        cells.push_back(si_text(item, point).value_or(std::string()));
        if (item.position)
            cells.emplace_back();
    }
    cells.emplace_back(); // the ratio
    return cells;
}

} // namespace beam
