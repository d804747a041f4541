#pragma once

#include <string_view>

// The fields of a member's checks as a failure names them in `what`: as the batch's columns
// name them, so that the batch can point at the cell and the dialog at the field.
namespace beam::check_field {

inline constexpr std::string_view b = "B", h = "H", d = "D", t1 = "t1", t2 = "t2";
inline constexpr std::string_view z = "Z", a = "A", kappa = "kappa";
inline constexpr std::string_view fb = "fb", fs = "fs", n = "n", limit_mm = "limit_mm",
                                  creep = "creep";

} // namespace beam::check_field
