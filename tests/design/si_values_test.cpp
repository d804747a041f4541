#include <gtest/gtest.h>

#include "model/beam_calculation.h"
#include "model/result_columns.h"
#include "design/si_values.h"

namespace {

// 1000 kgf at a = 1000 mm of a 4000 mm pinned span, by hand: R1 = 750 kgf, R2 = -250 kgf,
// Mmax = 750 kgf·m under the load; 1 kgf = 9.80665 N.
beam::BeamTexts point_load_beam() {
    beam::BeamTexts in{"4000", false, "43740000", "90000", {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, beam::LoadType::uniform, "0", "0", "0"};
    in.loads[0] = {true, beam::LoadType::point, "1000", "0", "1000"};
    return in;
}

TEST(SiValues, HandWorkedPointLoadInKilonewtons) {
    const beam::BeamCalculation calc = beam::calculate_beam(point_load_beam());
    ASSERT_TRUE(calc.computed());
    const auto cells = beam::si_cells(calc.items, ",");
    ASSERT_EQ(cells.size(), beam::result_columns.size());
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"R1", "7,35 kN"},   {"R2", "-2,45 kN"},  {"Qmax", "7,35 kN"},  {"Qmin", "-2,45 kN"},
        {"M1", "0,00 kN·m"}, {"M2", "0,00 kN·m"}, {"Mmax", "7,35 kN·m"}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::string_view name = beam::result_columns[k].name;
        const auto it = std::find_if(std::begin(expected), std::end(expected),
                                     [&](const auto& e) { return e.first == name; });
        const std::string_view want = it == std::end(expected) ? "" : it->second;
        EXPECT_EQ(cells[k], want) << name;
    }
}

// The digit that rounding decides: 51 kgf is 0.50013915 kN, 50.98 kgf 0.49994... kN.
TEST(SiValues, RoundsToTheNearestHundredth) {
    const struct {
        double value;
        std::string_view unit, text;
    } cases[] = {
        {51, "kgf", "0.50 kN"},   {50.98, "kgf", "0.50 kN"},          {50.9, "kgf", "0.50 kN"},
        {50.4, "kgf", "0.49 kN"}, {-1019.72, "kgf･m", "-10.00 kN·m"}, {12.5, "mm", ""}};
    for (const auto& c : cases) {
        const beam::ResultItem item{"", "", c.value, c.unit, {}};
        EXPECT_EQ(beam::si_text(item, ".").value_or(""), c.text) << c.value << ' ' << c.unit;
    }
}

} // namespace
