#pragma once

// The input of one beam as the window holds it (texts, a switch, choices), the checks it
// must pass and its transfer into the ten load slots. The window runs these with its own
// steps in between (pictures, layouts, messages); the batch runs them alone.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "model/load_type.h"
#include "model/superposition.h"

namespace beam {

struct LoadTexts {
    bool enabled = false;
    LoadType type = LoadType::uniform;
    std::string a, b, w; // mm, mm, kgf/m or kgf
};

struct BeamTexts {
    std::string span; // mm
    bool fixed = false;
    std::string i; // mm4
    std::string e; // kgf/cm2
    std::array<LoadTexts, std::tuple_size_v<TKaSlots>> loads;
};

// A failed check of the span, I or E: the message, the page of the field, and the text that
// replaces the field's.
enum class Field { span, moment_of_area, young };
struct Refusal {
    Field field;
    std::string_view message;
    int page;
    std::string_view replacement;
};

// A load that does not lie on the beam: its row, whether its end (a + b) or its start (a)
// failed, and the message.
struct LoadRefusal {
    std::size_t row;
    bool at_end;
    std::string_view message;
};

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
// passed before a failed check stays. `point` is the decimal separator of I and E.
std::optional<Refusal> set_beam(TKaSlots& ka, const BeamTexts& in, std::string_view point,
                                TransferSteps& steps);
// Puts every row into its slot, switched on or not: switch, type, then a, b and w through
// the clamping setters in this order. A value that is no whole number throws
// ConversionError there; the rows and fields before it stay transferred.
void set_rows(TKaSlots& ka, const BeamTexts& in, TransferSteps& steps);
// set_beam, then set_rows when it passed; false on a refusal.
std::optional<Refusal> set_slots(TKaSlots& ka, const BeamTexts& in, std::string_view point,
                                 TransferSteps& steps);

// The rows that are switched on, in order, must lie on the beam as the slots last took its
// span: a (point and partial loads), then a + b (partial loads), read from the texts with
// 10000 for text that is no number.
std::optional<LoadRefusal> check_loads_fit(const BeamTexts& in, const TKaSlots& ka);

} // namespace beam
