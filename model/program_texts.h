#pragma once

#include <array>
#include <string_view>

// Texts that the windows and the calculation sheet show alike, kept here so that the sheet
// reads as the windows do.
namespace beam::program_text {

inline constexpr std::string_view title = "単純梁計算";

// The three diagrams of the results, in the order shear force, bending moment, deflection:
// the title and the marks under the supports' ends.
struct DiagramTexts {
    std::string_view title;
    std::string_view left_mark;
    std::string_view right_mark;
};
inline constexpr std::array<DiagramTexts, 3> diagrams{{
    {"剪断図", "↑R1", "↑R2"},
    {"曲げモーメント図", "↑M1", "↑M2"},
    {"撓み図", "", ""},
}};
// Under each diagram: x runs to the right.
inline constexpr std::string_view x_axis = "→ｘ";

// The captions of the beam's inputs and the units written next to them.
inline constexpr std::string_view span = "梁長（Ｌ）";
inline constexpr std::string_view support = "梁タイプ";
inline constexpr std::string_view moment_of_area = "断面二次モーメント（Ｉ）";
inline constexpr std::string_view young = "ヤング率";
inline constexpr std::string_view moment_of_area_unit = "mm4";
inline constexpr std::string_view young_unit = "Kgf/cm2";

} // namespace beam::program_text
