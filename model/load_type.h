#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace beam {

// A load's type. Its value is the slot's fkatype and the index in a row's list of types.
enum class LoadType : std::int32_t { uniform = 0, point = 1, partial = 2 };

inline constexpr std::array<LoadType, 3> load_types{LoadType::uniform, LoadType::point,
                                                    LoadType::partial};

constexpr LoadType load_type_of(std::int32_t code) {
    return static_cast<LoadType>(code);
}
constexpr std::int32_t code_of(LoadType type) {
    return static_cast<std::int32_t>(type);
}

// Which of a and b a load of this type stands on; a code outside the three counts as a
// partial load, as the row's layout shows it.
constexpr bool uses_left(LoadType type) {
    return type != LoadType::uniform;
}
constexpr bool uses_width(LoadType type) {
    return type != LoadType::uniform && type != LoadType::point;
}

// w is a force for a point load and an intensity otherwise.
constexpr std::string_view weight_unit(LoadType type) {
    return type == LoadType::point ? "kgf" : "kgf/m";
}

constexpr std::string_view load_type_name(LoadType type) {
    switch (type) {
    case LoadType::uniform:
        return "等分布荷重";
    case LoadType::point:
        return "集中荷重";
    default:
        return "一部分等分布荷重";
    }
}

constexpr std::string_view support_name(bool fixed) {
    return fixed ? "両端固定" : "両端ピン";
}

} // namespace beam
