#include "tests/support/heaviest_beam.h"

#include <string>

using beam::LoadType;

const std::array<HeaviestLoad, 10> heaviest_loads = {{{LoadType::uniform, 0, 0, 120},
                                                      {LoadType::point, 1234, 0, 800},
                                                      {LoadType::partial, 500, 3000, 450},
                                                      {LoadType::point, 9999, 0, 300},
                                                      {LoadType::partial, 0, 9999, 90},
                                                      {LoadType::uniform, 0, 0, 35},
                                                      {LoadType::partial, 7000, 2500, 999},
                                                      {LoadType::point, 0, 0, 1500},
                                                      {LoadType::partial, 4321, 1, 9999},
                                                      {LoadType::point, 5000, 0, 2500}}};

namespace {

// The window's defaults: 43740000 mm4 and 90000 kgf/cm2, which the slots hold in kgf/mm2.
constexpr int default_i = 43740000;
constexpr int default_e = 90000;

} // namespace

void load_heaviest(TKaSlots& ka, bool fixed, int span) {
    for (std::size_t i = 0; i < ka.size(); ++i) {
        const HeaviestLoad& load = heaviest_loads[i];
        TKa& s = ka[i];
        s.setflen(span);
        s.fisfix = fixed;
        s.fi = default_i;
        s.fe = default_e / 100.0;
        s.fenabled = true;
        s.fkatype = beam::code_of(load.type);
        s.setfleft(load.a);
        s.setfwidth(load.b);
        s.setfweight(load.w);
    }
}

beam::BeamTexts heaviest_beam() {
    beam::BeamTexts in;
    in.span = std::to_string(heaviest_span);
    in.i = std::to_string(default_i);
    in.e = std::to_string(default_e);
    for (std::size_t i = 0; i < in.loads.size(); ++i) {
        const HeaviestLoad& load = heaviest_loads[i];
        in.loads[i] = {true, load.type, std::to_string(load.a), std::to_string(load.b),
                       std::to_string(load.w)};
    }
    return in;
}
