#include "design/lateral_buckling.h"

#include <algorithm>
#include <cmath>

namespace beam {

namespace {

// The T of the compression flange and a strip of web a sixth of the member's whole depth
// ("はりせいの1/6"), not of the web's clear depth, about the web's axis. By hand:
// H-400×200×8×13 at lb 6000 in SS400 gives i 52.60 mm and fb 99.89.
double t_section_radius(const IPlates& p) {
    const double web_depth = p.h / 6;
    const double area = p.b * p.t2 + web_depth * p.t1;
    const double moment = (p.t2 * p.b * p.b * p.b + web_depth * p.t1 * p.t1 * p.t1) / 12;
    return std::sqrt(moment / area);
}

} // namespace

LateralBuckling lateral_buckling(double f, const IPlates& p, double lb) {
    LateralBuckling r;
    r.i = t_section_radius(p);
    r.lambda = 1500 / std::sqrt(f / 1.5);
    r.slenderness = lb / r.i;
    r.slender = f * (2.0 / 3 - (4.0 / 15) * r.slenderness * r.slenderness /
                                   (lateral_buckling_c * r.lambda * r.lambda));
    const double flange_area = p.b * p.t2;
    r.flange = flange_constant / (lb * p.h / flange_area);
    r.braced = f / 1.5;
    r.fb = std::min(std::max(r.slender, r.flange), r.braced);
    return r;
}

} // namespace beam
