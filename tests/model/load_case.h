#pragma once

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

#include "model/U_ClassTka.h"
#include "model/load_type.h"

// One load with the beam data, written in the order the window transfers it.
struct LoadCase {
    bool fixed;
    beam::LoadType type;
    double L, a, b, w;
    double E = 900.0;      // kgf/mm2, the window's default 90000 kgf/cm2
    double I = 43740000.0; // mm4, the window's default
};

inline void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << (c.fixed ? "fixed" : "pinned") << " type " << beam::code_of(c.type) << " L=" << c.L
        << " a=" << c.a << " b=" << c.b << " w=" << c.w;
}

inline void apply(TKa& s, const LoadCase& c) {
    s.fenabled = true;
    s.fkatype = beam::code_of(c.type);
    s.fisfix = c.fixed;
    s.fe = c.E;
    s.fi = c.I;
    s.setflen(c.L);
    s.setfleft(c.a);
    s.setfwidth(c.b);
    s.setfweight(c.w);
}

// Closed-form values are compared to a few units in the last place of their scale.
inline void expect_close(double actual, double expected, double scale = 0.0) {
    const double tol = 1e-12 * std::max({std::fabs(expected), scale, 1e-300});
    EXPECT_NEAR(actual, expected, tol);
}
