#include "model/placed_loads.h"

#include "model/field_text.h"

namespace beam {

std::vector<PlacedLoad> placed_loads(const BeamTexts& in, std::string_view point) {
    TKaSlots ka;
    TransferSteps no_steps;
    if (!set_beam(ka, in, point, no_steps) || !check_loads_fit(in, ka) ||
        !set_rows(ka, in, no_steps))
        return {};
    std::vector<PlacedLoad> loads;
    for (std::size_t row = 0; row < ka.size(); ++row) {
        const TKa& slot = ka[row];
        if (!slot.fenabled)
            continue;
        const LoadType type = load_type_of(slot.fkatype);
        const double a = uses_left(type) ? slot.left() : 0.0;
        const double b = uses_width(type)            ? slot.width()
                         : type == LoadType::uniform ? slot.len()
                                                     : 0.0;
        loads.push_back({row, type, a, b, slot.weight()});
    }
    return loads;
}

} // namespace beam
