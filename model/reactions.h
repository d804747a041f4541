#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/result_items.h"

// The supports' reactions as the forces they are, for a report: positive upward. The shear
// diagram's R1 is the force at the left support; its R2 is the shear just left of the right
// support, which is minus the force there. The result window and the batch keep the
// diagram's values; the sheet writes the forces.
namespace beam {

// The upward force of a reaction's item (R1 or R2, kgf); nothing for any other item.
std::optional<double> upward_reaction(const ResultItem& item);

// The direction a force is written with: up, down, or none for one that rounds to 0.00.
enum class ForceDirection { up, down, none };
ForceDirection force_direction(double upward, std::string_view point);
// "↑", "↓" or "".
std::string_view direction_arrow(ForceDirection direction);

// "547.33 kgf ↑" for a force up, "12.00 kgf ↓" for one down, "0.00 kgf" for none: the
// magnitude with the labels' two decimals, and the direction, never a bare sign.
std::string reaction_text(double upward, std::string_view point);

} // namespace beam
