#pragma once

// How many characters the user may type into each field; the ranges of the inputs rest on
// them (a span of at most 9999 mm, loads of at most 9999).
namespace beam::typing_limit {

inline constexpr int span = 4;
inline constexpr int load = 4; // a, b and w of every row
inline constexpr int moment_of_area = 16;
inline constexpr int young = 8;
// Millimetres to the tenth: 999.9 for B, H and D, 99.9 for t1 and t2.
inline constexpr int section = 5;
inline constexpr int thickness = 4;

} // namespace beam::typing_limit
