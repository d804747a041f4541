#include "design/rolled_shapes.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "model/field_text.h"
#include "model/number_format.h"

namespace beam {

namespace {

// JIS G 3192 standard sizes, H × B × t1 × t2 and r in mm. The dimensions are those the
// makers' tables print under JIS G 3192 (Yamato Steel's "ヤマトスチールの形鋼" and the JFE
// tables, as copied on public pages); r is the radius at which the JIS area formula
// A = 2Bt2 + (H − 2t2)t1 + (4 − π)r² gives each printed A, and agrees with the r Yamato
// prints for the wide series. Only the sizes whose printed A, Ix and Zx were seen are here.
constexpr HSeries N = HSeries::narrow, M = HSeries::medium, W = HSeries::wide;
constexpr std::array<RolledShape, 26> shapes{{
    {N, 100, 50, 5, 7, 8},     {N, 125, 60, 6, 8, 8},     {N, 150, 75, 5, 7, 8},
    {N, 175, 90, 5, 8, 8},     {N, 200, 100, 5.5, 8, 8},  {N, 250, 125, 6, 9, 8},
    {N, 300, 150, 6.5, 9, 13}, {N, 350, 175, 7, 11, 13},  {N, 400, 200, 8, 13, 13},
    {M, 148, 100, 6, 9, 8},    {M, 194, 150, 6, 9, 8},    {M, 244, 175, 7, 11, 13},
    {M, 294, 200, 8, 12, 13},  {M, 340, 250, 9, 14, 13},  {M, 390, 300, 10, 16, 13},
    {M, 582, 300, 12, 17, 13}, {M, 588, 300, 12, 20, 13}, {W, 100, 100, 6, 8, 8},
    {W, 125, 125, 6.5, 9, 8},  {W, 150, 150, 7, 10, 8},   {W, 175, 175, 7.5, 11, 13},
    {W, 200, 200, 8, 12, 13},  {W, 250, 250, 9, 14, 13},  {W, 300, 300, 10, 15, 13},
    {W, 350, 350, 12, 19, 13}, {W, 400, 400, 13, 21, 22},
}};

constexpr std::string_view times = "×";

// One fillet: the r×r square less its quarter circle, and its centroid's distance from the
// corner along either leg, r(10 − 3π)/(12 − 3π).
double fillet_area(double r) {
    return (4 - std::numbers::pi) * r * r / 4;
}
double fillet_centroid(double r) {
    return r * (10 - 3 * std::numbers::pi) / (12 - 3 * std::numbers::pi);
}
// About its own centroid, parallel to the flange: r⁴(1/3 − π/16) about the corner, moved.
double fillet_own_moment(double r) {
    const double c = fillet_centroid(r);
    return r * r * r * r * (1.0 / 3 - std::numbers::pi / 16) - fillet_area(r) * c * c;
}
// Its centroid's distance from the axis x.
double fillet_arm(const RolledShape& s) {
    return s.h / 2 - s.t2 - fillet_centroid(s.r);
}

// The name with x, X and full-width figures read as the table writes them.
std::string canonical_name(std::string_view text) {
    std::string out;
    for (char c : ascii_number(trim_blanks(text))) {
        if (c == 'x' || c == 'X')
            out += times;
        else
            out += c;
    }
    return out;
}

} // namespace

std::span<const RolledShape> rolled_shapes() {
    return shapes;
}

std::string rolled_shape_name(const RolledShape& s) {
    std::string name = "H-";
    for (double v : {s.h, s.b, s.t1, s.t2}) {
        if (name.size() > 2)
            name += times;
        name += general_text(v, ".");
    }
    return name;
}

Result<RolledShape> find_rolled_shape(std::string_view text) {
    const std::string wanted = canonical_name(text);
    for (const RolledShape& s : shapes)
        if (rolled_shape_name(s) == wanted)
            return s;
    return unexpected(Failure{"section", "JIS G 3192のH形鋼の標準寸法にない断面です"});
}

double shape_area(const RolledShape& s) {
    return 2 * s.b * s.t2 + (s.h - 2 * s.t2) * s.t1 + 4 * fillet_area(s.r);
}

double shape_moment_of_area(const RolledShape& s) {
    const double web = s.h - 2 * s.t2;
    const double plates = (s.b * s.h * s.h * s.h - (s.b - s.t1) * web * web * web) / 12;
    const double arm = fillet_arm(s);
    return plates + 4 * (fillet_own_moment(s.r) + fillet_area(s.r) * arm * arm);
}

double shape_modulus(const RolledShape& s) {
    return shape_moment_of_area(s) / (s.h / 2);
}

double shape_first_moment(const RolledShape& s) {
    const double half_web = s.h / 2 - s.t2;
    return s.b * s.t2 * (s.h - s.t2) / 2 + s.t1 * half_web * half_web / 2 +
           2 * fillet_area(s.r) * fillet_arm(s);
}

double shape_thickest(const RolledShape& s) {
    return std::max(s.t1, s.t2);
}

} // namespace beam
