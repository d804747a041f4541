#pragma once

#include <array>
#include <string_view>

namespace beam {

// A material whose Young's modulus can be filled in with one click.
struct YoungPreset {
    std::string_view species;
    int kgf_per_cm2;
};

inline constexpr std::array<YoungPreset, 6> young_presets{{
    {"ヒノキ", 90000},
    {"スギ", 80000},
    {"アカマツ", 115000},
    {"ダグラスファー", 130000},
    {"ベイヒ", 80000},
    {"鋼材", 2100000},
}};

} // namespace beam
