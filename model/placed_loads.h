#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "model/beam_input.h"
#include "model/load_type.h"

// The loads that are on, where the calculation put them: what the sheet's loading diagram
// draws, so that it shows the very loads the diagrams were computed from.
namespace beam {

struct PlacedLoad {
    std::size_t row; // 0 for load 1
    LoadType type;
    double a, b; // mm; a uniform load runs from 0 over the whole span
    double w;    // kgf/m, or kgf for a point load
};

// Through the same transfer as calculate_beam; nothing when it refuses the beam.
std::vector<PlacedLoad> placed_loads(const BeamTexts& in, std::string_view point);

} // namespace beam
