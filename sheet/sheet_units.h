#pragma once

#include <string_view>

// The one spelling of each unit that the sheet paints and writes. IPA Gothic, the sheet's
// font, has ² and ³ but no ⁴: rather than mm⁴ beside mm², every power is written plainly.
// The windows' own texts ("kgfm", "kgf･m", "Kgf/cm2") stay as specified; only the sheet
// reads these.
namespace sheet_unit {

inline constexpr std::string_view length = "mm";
inline constexpr std::string_view force = "kgf";
inline constexpr std::string_view moment = "kgf·m";
inline constexpr std::string_view si_force = "kN";
inline constexpr std::string_view si_moment = "kN·m";
inline constexpr std::string_view stress = "N/mm2";
inline constexpr std::string_view young = "kgf/cm2";
inline constexpr std::string_view area = "mm2";
inline constexpr std::string_view modulus = "mm3"; // Z, S
inline constexpr std::string_view inertia = "mm4";

// The sheet's spelling of a unit of the model's results: both of the labels' moments
// ("kgfm", "kgf･m") are kgf·m.
constexpr std::string_view of_result(std::string_view unit) {
    return unit == "kgfm" || unit == "kgf･m" ? moment : unit;
}

} // namespace sheet_unit
