#include <gtest/gtest.h>

#include "model/beam_calculation.h"
#include "model/result_columns.h"

namespace {

beam::BeamTexts one_uniform_load() {
    beam::BeamTexts in{"3000", false, "43740000", "90000", {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, beam::LoadType::uniform, "500", "500", "500"};
    in.loads[0].enabled = true;
    return in;
}

// Every column's cell carries the unit its key names, in the order of the keys.
TEST(ResultColumns, EachCellHasItsColumnsUnit) {
    const beam::BeamCalculation calc = beam::calculate_beam(one_uniform_load());
    ASSERT_TRUE(calc.computed());
    const auto cells = beam::result_cells(calc.items, calc.ratio, ".");
    ASSERT_EQ(cells.size(), beam::result_columns.size());
    const std::pair<std::string_view, std::string_view> units[] = {
        {"_kgf", "kgf"}, {"_kgfm", "kgfm"}, {"_mm", "mm"}, {"L_over_dmax", ""}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::string_view key = beam::result_columns[k].key;
        const auto unit = std::find_if(std::begin(units), std::end(units),
                                       [&](const auto& u) { return key.ends_with(u.first); });
        ASSERT_NE(unit, std::end(units)) << key;
        const std::string_view expected = key == "Mmax_kgfm" ? "kgf･m" : unit->second;
        EXPECT_EQ(cells[k].unit, expected) << key;
        EXPECT_FALSE(cells[k].value.empty()) << key;
    }
    EXPECT_EQ(cells.back().value, "223"); // 3000 mm / 13.4 mm (5wL⁴/384EI), rounded down
}

TEST(ResultColumns, NoRatioLeavesItsCellEmpty) {
    const beam::BeamCalculation calc = beam::calculate_beam(one_uniform_load());
    const auto cells = beam::result_cells(calc.items, std::nullopt, ",");
    EXPECT_EQ(cells.back().value, "");
    EXPECT_NE(cells.front().value.find(','), std::string::npos);
}

} // namespace
