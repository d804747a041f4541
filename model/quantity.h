#pragma once

namespace beam {

// The three diagrams of a calculation; the values are the codes of draw_qmd.
enum class Quantity { shear = 0, moment = 1, deflection = 2 };

} // namespace beam
