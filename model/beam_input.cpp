#include "model/beam_input.h"

#include <algorithm>
#include <cassert>

#include "model/field_text.h"
#include "model/messages.h"
#include "model/number_parse.h"

namespace beam {

int span_of(std::string_view text) {
    return lenient_int(text, 2);
}

bool span_refused(std::string_view text) {
    return lenient_int(text, 1) < 2;
}

void set_span(TKaSlots& ka, std::string_view text) {
    const int span = span_of(text);
    for (TKa& slot : ka)
        slot.setflen(span);
}

const BeamField span_field{"span", message::span, 0, "100"};
const BeamField moment_of_area_field{"I", message::moment_of_area, 1, "40000000"};
const BeamField young_field{"E", message::young, 1, "90000"};

namespace {

// Every span the span field admits lies below it, so an unreadable a or b fails.
constexpr int unreadable_position = 10000;

Unexpected<Failure> refuse(const BeamField& field) {
    return unexpected(Failure{std::string(field.what), std::string(field.message)});
}

Unexpected<Failure> refuse(LoadField field, std::string_view why) {
    return unexpected(Failure{load_field_name(field), std::string(why)});
}

// a, b and w of row `row` through the setters, which clamp against each other: this order
// is part of the result.
Result<void> set_values(TKa& slot, const LoadTexts& load, std::size_t row) {
    using Setter = void (TKa::*)(double);
    const std::tuple<char, const std::string&, Setter> values[] = {{'a', load.a, &TKa::setfleft},
                                                                   {'b', load.b, &TKa::setfwidth},
                                                                   {'w', load.w, &TKa::setfweight}};
    for (const auto& [letter, text, set] : values) {
        const Result<int> v = strict_int(text);
        if (!v)
            return refuse(LoadField{letter, row}, v.error().why);
        (slot.*set)(*v);
    }
    return {};
}

} // namespace

const BeamField& beam_field(std::string_view what) {
    for (const BeamField* field : {&span_field, &moment_of_area_field, &young_field})
        if (field->what == what)
            return *field;
    assert(!"a field that set_beam does not check");
    return span_field;
}

std::string load_field_name(LoadField field) {
    return field.letter + std::to_string(field.row + 1);
}

LoadField load_field(std::string_view what) {
    // Only names that load_field_name made come here: a letter, then a load's number.
    constexpr int loads = std::tuple_size_v<TKaSlots>;
    const int number = what.empty() ? 0 : lenient_int(what.substr(1), 0);
    assert(number >= 1 && number <= loads);
    return {what.empty() ? 'a' : what[0], std::size_t(std::clamp(number, 1, loads) - 1)};
}

Result<void> set_beam(TKaSlots& ka, const BeamTexts& in, std::string_view point,
                      TransferSteps& steps) {
    if (span_refused(in.span))
        return refuse(span_field);
    set_span(ka, in.span);
    for (TKa& slot : ka)
        slot.fisfix = in.fixed;
    steps.span_set();

    const double I = typed_real_number(in.i, point).value_or(0.0);
    if (!(I > 100))
        return refuse(moment_of_area_field);
    for (TKa& slot : ka)
        slot.fi = I;

    const double E = typed_real_number(in.e, point).value_or(0.0);
    if (!(E > 100))
        return refuse(young_field);
    for (TKa& slot : ka)
        slot.fe = E / 10 / 10; // kgf/cm2 to kgf/mm2
    return {};
}

Result<void> set_rows(TKaSlots& ka, const BeamTexts& in, TransferSteps& steps) {
    for (std::size_t i = 0; i < ka.size(); ++i) {
        TKa& slot = ka[i];
        const LoadTexts& load = in.loads[i];
        slot.fenabled = load.enabled;
        slot.fkatype = code_of(load.type);
        steps.row_typed(i);
        if (auto set = set_values(slot, load, i); !set)
            return set;
        steps.row_set(i);
    }
    return {};
}

Result<void> check_loads_fit(const BeamTexts& in, const TKaSlots& ka) {
    for (std::size_t i = 0; i < ka.size(); ++i) {
        const LoadTexts& load = in.loads[i];
        if (!load.enabled)
            continue;
        const double span = ka[i].len();
        const int a = lenient_int(load.a, unreadable_position);
        if (uses_left(load.type) && a > span)
            return refuse(LoadField{'a', i}, message::left);
        const int b = lenient_int(load.b, unreadable_position);
        // In doubles: two 32-bit values cannot overflow there.
        if (uses_width(load.type) && static_cast<double>(a) + b > span)
            return refuse(LoadField{'b', i}, message::left_width);
    }
    return {};
}

} // namespace beam
