#include "model/beam_input.h"

#include "model/field_text.h"
#include "model/messages.h"
#include "model/number_parse.h"

namespace beam {

namespace {

// Every span the span field admits lies below it, so an unreadable a or b fails.
constexpr int unreadable_position = 10000;

} // namespace

std::optional<Refusal> set_beam(TKaSlots& ka, const BeamTexts& in, std::string_view point,
                                TransferSteps& steps) {
    if (span_refused(in.span))
        return Refusal{Field::span, message::span, 0, "100"};
    set_span(ka, in.span);
    for (TKa& slot : ka)
        slot.fisfix = in.fixed;
    steps.span_set();

    const double I = typed_real_number(in.i, point).value_or(0.0);
    if (!(I > 100))
        return Refusal{Field::moment_of_area, message::moment_of_area, 1, "40000000"};
    for (TKa& slot : ka)
        slot.fi = I;

    const double E = typed_real_number(in.e, point).value_or(0.0);
    if (!(E > 100))
        return Refusal{Field::young, message::young, 1, "90000"};
    for (TKa& slot : ka)
        slot.fe = E / 10 / 10; // kgf/cm2 to kgf/mm2
    return std::nullopt;
}

void set_rows(TKaSlots& ka, const BeamTexts& in, TransferSteps& steps) {
    for (std::size_t i = 0; i < ka.size(); ++i) {
        TKa& slot = ka[i];
        const LoadTexts& load = in.loads[i];
        slot.fenabled = load.enabled;
        slot.fkatype = code_of(load.type);
        steps.row_typed(i);
        // The setters clamp against each other: this order is part of the result.
        slot.setfleft(strict_int(load.a));
        slot.setfwidth(strict_int(load.b));
        slot.setfweight(strict_int(load.w));
        steps.row_set(i);
    }
}

std::optional<Refusal> set_slots(TKaSlots& ka, const BeamTexts& in, std::string_view point,
                                 TransferSteps& steps) {
    if (auto refusal = set_beam(ka, in, point, steps))
        return refusal;
    set_rows(ka, in, steps);
    return std::nullopt;
}

std::optional<LoadRefusal> check_loads_fit(const BeamTexts& in, const TKaSlots& ka) {
    for (std::size_t i = 0; i < ka.size(); ++i) {
        const LoadTexts& load = in.loads[i];
        if (!load.enabled)
            continue;
        const double span = ka[i].len();
        const int a = lenient_int(load.a, unreadable_position);
        if (uses_left(load.type) && a > span)
            return LoadRefusal{i, false, message::left};
        const int b = lenient_int(load.b, unreadable_position);
        // In doubles: two 32-bit values cannot overflow there.
        if (uses_width(load.type) && static_cast<double>(a) + b > span)
            return LoadRefusal{i, true, message::left_width};
    }
    return std::nullopt;
}

} // namespace beam
