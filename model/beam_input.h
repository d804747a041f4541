#pragma once

// The input of one beam as the window holds it (texts, a switch, choices), the checks it
// must pass and its transfer into the ten load slots. The window runs these with its own
// steps in between (pictures, layouts, messages); the batch runs them alone.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

#include "model/failure.h"
#include "model/load_type.h"
#include "model/superposition.h"

namespace beam {

// The span as a field's text gives it, and whether the transfer refuses that text.
int span_of(std::string_view text);
bool span_refused(std::string_view text);
// Puts the span of the text into every slot, which clamps each load to it.
void set_span(TKaSlots& ka, std::string_view text);

struct LoadTexts {
    bool enabled = false;
    LoadType type = LoadType::uniform;
    std::string a, b, w; // mm, mm, kgf/m or kgf
    bool operator==(const LoadTexts&) const = default;
};

struct BeamTexts {
    std::string span; // mm
    bool fixed = false;
    std::string i; // mm4
    std::string e; // kgf/cm2
    std::array<LoadTexts, std::tuple_size_v<TKaSlots>> loads;
    bool operator==(const BeamTexts&) const = default;
};

// A field of the beam that set_beam checks: its name as a failure gives it in `what` (the
// batch's column), the message of its check, the page of the window that holds it and the
// text that the window puts back into it when the check fails.
struct BeamField {
    std::string_view what;
    std::string_view message;
    int page;
    std::string_view replacement;
};
extern const BeamField span_field, moment_of_area_field, young_field;
// The field that a failure of set_beam names.
const BeamField& beam_field(std::string_view what);

// A field of a load row as a failure names it in `what`, as the batch's columns name it:
// its letter and its load's number ("a3" is a of load 3, whose row is 2).
struct LoadField {
    char letter; // 'a', 'b' or 'w'
    std::size_t row;
};
std::string load_field_name(LoadField field);
// The field that a failure of set_rows or check_loads_fit names.
LoadField load_field(std::string_view what);

// What the window does between the steps of the transfer; each by default nothing.
class TransferSteps {
  public:
    virtual ~TransferSteps() = default;
    // The span and the support are in the slots.
    virtual void span_set() {}
    // Row i's switch and type are in its slot; its values are next.
    virtual void row_typed(std::size_t) {}
    // Row i is in its slot.
    virtual void row_set(std::size_t) {}
};

// Checks the span, then I, then E, and puts each into all slots as soon as it passes: what
// passed before a failed check stays. A failure names the field (BeamField) and gives its
// message. `point` is the decimal separator of I and E.
Result<void> set_beam(TKaSlots& ka, const BeamTexts& in, std::string_view point,
                      TransferSteps& steps);
// Puts every row into its slot, switched on or not: switch, type, then a, b and w through
// the clamping setters in this order. A value that is no whole number ends it there: the
// failure names the field (LoadField) and gives the conversion error's message; the rows and
// fields before it stay transferred.
Result<void> set_rows(TKaSlots& ka, const BeamTexts& in, TransferSteps& steps);

// The rows that are switched on, in order, must lie on the beam as the slots last took its
// span: a (point and partial loads), then a + b (partial loads), read from the texts with
// 10000 for text that is no number. A failure names a of the row when a fails, b when a + b
// does.
Result<void> check_loads_fit(const BeamTexts& in, const TKaSlots& ka);

} // namespace beam
