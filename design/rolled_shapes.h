#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/failure.h"

// Rolled H-shapes of JIS G 3192 by their standard dimensions, and the figures the checks need
// of them, computed from the dimensions with the four fillets of radius r where web meets
// flange: each fillet is the square r×r less its quarter circle, (4 − π)r²/4, at its own
// centroid. These figures agree with the printed tables to their three or four digits.
namespace beam {

enum class HSeries { narrow, medium, wide }; // 細幅, 中幅, 広幅

struct RolledShape {
    HSeries series;
    double h, b, t1, t2, r; // mm
};

// Every shape of the table, narrow, medium and wide, each by depth.
std::span<const RolledShape> rolled_shapes();

// "H-300×150×6.5×9".
std::string rolled_shape_name(const RolledShape& shape);

// A name as written by rolled_shape_name; an ASCII x or X may stand for ×, digits and full
// stops may be full-width, blanks around it allowed. A failure names "section".
Result<RolledShape> find_rolled_shape(std::string_view text);

double shape_area(const RolledShape& s);           // A, mm2
double shape_moment_of_area(const RolledShape& s); // Ix, mm4
double shape_modulus(const RolledShape& s);        // Zx, mm3
double shape_first_moment(const RolledShape& s);   // S of half the section about x, mm3
double shape_thickest(const RolledShape& s);       // the thicker of t1 and t2, mm

} // namespace beam
