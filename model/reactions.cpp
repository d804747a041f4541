#include "model/reactions.h"

#include <algorithm>
#include <cmath>

namespace beam {

std::optional<double> upward_reaction(const ResultItem& item) {
    if (item.label == "LA_r1")
        return item.value;
    if (item.label == "LA_r2")
        return -item.value;
    return std::nullopt;
}

ForceDirection force_direction(double upward, std::string_view point) {
    // Decided on the figure written, so that "0.00" never carries an arrow and a force
    // written as more than 0 always does.
    const std::string written = value_text(std::abs(upward), point);
    const bool zero = std::all_of(written.begin(), written.end(), [point](char c) {
        return c == '0' || point.find(c) != std::string_view::npos;
    });
    if (zero)
        return ForceDirection::none;
    return upward > 0 ? ForceDirection::up : ForceDirection::down;
}

std::string_view direction_arrow(ForceDirection direction) {
    switch (direction) {
    case ForceDirection::up:
        return "↑";
    case ForceDirection::down:
        return "↓";
    default:
        return "";
    }
}

std::string reaction_text(double upward, std::string_view point) {
    std::string text = value_text(std::abs(upward), point) + " kgf";
    if (const auto arrow = direction_arrow(force_direction(upward, point)); !arrow.empty()) {
        text += ' ';
        text += arrow;
    }
    return text;
}

} // namespace beam
