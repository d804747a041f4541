#include "model/result_columns.h"

namespace beam {

std::vector<ResultCell> result_cells(const std::vector<ResultItem>& items,
                                     std::optional<double> ratio, std::string_view point) {
    std::vector<ResultCell> cells;
    cells.reserve(result_columns.size());
    for (const ResultItem& item : items) {
        cells.push_back({value_text(item.value, point), item.unit});
        if (item.position)
            cells.push_back({position_text(*item.position, point), "mm"});
    }
    cells.push_back({ratio ? ratio_text(*ratio) : std::string(), {}});
    return cells;
}

} // namespace beam
