#pragma once

#include "model/beam_input.h"
#include "model/load_type.h"
#include "model/superposition.h"

#include <array>

// The heaviest calculation the window allows: the longest span, all ten loads on, every
// load type, I and E at the window's defaults.
struct HeaviestLoad {
    beam::LoadType type;
    int a, b, w;
};
inline constexpr int heaviest_span = 9999;
extern const std::array<HeaviestLoad, 10> heaviest_loads;

// Into the slots, as the window's transfer leaves them; `span` may be shortened.
void load_heaviest(TKaSlots& ka, bool fixed, int span = heaviest_span);
// As the window's texts, pinned.
beam::BeamTexts heaviest_beam();
