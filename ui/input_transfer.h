#pragma once

// The transfer between the input window's controls and the beam, in both directions: the
// controls' texts as beam::BeamTexts; set_window_ka, which checks the span, I and E and copies
// the texts into the ten load slots, bringing each row's layout and picture up to date; and
// set_ka_window, which shows the slots back in the load rows as they clamped them. It works on
// the controls it is given, not on the window that holds them.

#include <array>
#include <tuple>

#include "model/beam_input.h"
#include "model/failure.h"
#include "model/superposition.h"
#include "ui/load_row_controls.h"

class DigitEdit;
class PageControl;
class QImage;
class QLabel;
class QString;
class QWidget;
class RadioGroup;

namespace input_transfer {

using LoadRows = std::array<TKajuRow, std::tuple_size_v<TKaSlots>>;

// The controls that the transfer reads and writes.
struct InputControls {
    // The window they lie on: the parent of the messages, and the holder of the hidden
    // template pictures that the rows copy.
    QWidget* window = nullptr;
    PageControl* pages = nullptr;
    DigitEdit* span = nullptr;
    RadioGroup* support = nullptr;
    DigitEdit* moment_of_area = nullptr;
    DigitEdit* young = nullptr;
    // The span shown on the load page.
    QLabel* span_caption = nullptr;
    const LoadRows* rows = nullptr;
};

// The bitmap of the hidden template picture `name` ("IM_ka0", "Im_beam_kind1", ...) that
// `window` holds, found by name like any control.
const QImage& template_picture(const QWidget* window, const QString& name);

// What the controls hold now: their texts, the load switches and the choices.
beam::BeamTexts input_texts(const InputControls& controls);

// Checks the span, I and E, then copies the controls into the slots. True when it passed;
// false when a check refused it: its message shown, then the page of the field with a
// replacement text and the focus in it, what was copied before staying. A failure when a row
// field is no whole number, for the handler to show as it ends.
beam::Result<bool> set_window_ka(const InputControls& controls, TKaSlots& ka);

// Shows the slots' values in the load rows, as the slots clamped them, in whole numbers.
void set_ka_window(const InputControls& controls, const TKaSlots& ka);

} // namespace input_transfer
