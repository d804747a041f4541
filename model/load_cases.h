#pragma once

// The formula tables of one load: for each support condition, load type and quantity a
// table of one to three rows, chosen by x. Row 0 holds for x <= t1; row 1 for x <= t2
// (x < t2 where `strict2`); row 2 beyond. The per-point methods of TKa and the sampling
// along the span both evaluate these same row functions, so they agree bit for bit.
//
// Notation: a = left, b = width, L = span, w = converted weight (kgf/mm, or P in kgf for a
// point load), c = L - a - b, d = L - a; RA, RB reactions, MA, MB end moments.

#include "model/load_type.h"
#include "model/quantity.h"

namespace beam {

struct Load {
    double a, b, L, w, E, I;
    double c() const { return L - a - b; }
    double d() const { return L - a; }
};

inline double sq(double v) {
    return v * v;
}
inline double cube(double v) {
    return v * v * v;
}
inline double pow4(double v) {
    return v * v * v * v;
}

// Reactions of a partial uniform load on a pinned beam.
struct PinnedPartialEnds {
    double RA, RB;
    explicit PinnedPartialEnds(const Load& g)
        : RA(g.w * g.b * (2 * g.c() + g.b) / (2 * g.L)),
          RB(g.w * g.b * (2 * g.a + g.b) / (2 * g.L)) {}
};

// Reactions and end moments of a point load on a beam clamped at both ends.
struct FixedPointEnds {
    double RA, RB, MA, MB;
    explicit FixedPointEnds(const Load& g) {
        const double P = g.w, a = g.a, d = g.d(), L = g.L;
        RA = P * sq(d) * (3 * a + d) / cube(L);
        RB = P * sq(a) * (3 * d + a) / cube(L);
        MA = -P * a * sq(d) / sq(L);
        MB = -P * sq(a) * d / sq(L);
    }
};

// Reactions and end moments of a partial uniform load on a beam clamped at both ends.
struct FixedPartialEnds {
    double RA, RB, MA, MB;
    explicit FixedPartialEnds(const Load& g) {
        const double w = g.w, a = g.a, b = g.b, c = g.c(), L = g.L;
        RA = (w * b / (2 * L)) * ((2 * c + b) - (a - c) * (a * b + 2 * a * c + b * c) / sq(L));
        RB = w * b - RA;
        MA = -(w * b / (24 * sq(L))) *
             (3 * sq(2 * c + b) * (2 * a + b) + sq(b) * (2 * a - b - 4 * c));
        MB = -(w * b / (24 * sq(L))) *
             (3 * sq(2 * a + b) * (2 * c + b) + sq(b) * (2 * c - b - 4 * a));
    }
};

// ---- shear force, kgf

struct UniformQ { // the same for both support conditions
    static constexpr int rows = 1;
    double w, half;
    explicit UniformQ(const Load& g) : w(g.w), half(g.L / 2) {}
    double r0(double x) const { return w * (half - x); }
};

struct PinnedPointQ {
    static constexpr int rows = 2;
    double t1, before, after;
    explicit PinnedPointQ(const Load& g)
        : t1(g.a), before(g.w * (g.L - g.a) / g.L), after(-g.w * g.a / g.L) {}
    double r0(double) const { return before; }
    double r1(double) const { return after; }
};

struct PinnedPartialQ {
    static constexpr int rows = 3;
    static constexpr bool strict2 = false;
    double t1, t2, w, a;
    PinnedPartialEnds e;
    explicit PinnedPartialQ(const Load& g) : t1(g.a), t2(g.a + g.b), w(g.w), a(g.a), e(g) {}
    double r0(double) const { return e.RA; }
    double r1(double x) const { return e.RA - w * (x - a); }
    double r2(double) const { return -e.RB; }
};

struct FixedPointQ {
    static constexpr int rows = 2;
    double t1, RA, P;
    explicit FixedPointQ(const Load& g) : t1(g.a), RA(FixedPointEnds(g).RA), P(g.w) {}
    double r0(double) const { return RA; }
    double r1(double) const { return RA - P; }
};

struct FixedPartialQ {
    static constexpr int rows = 3;
    static constexpr bool strict2 = false;
    double t1, t2, w, a, b, RA;
    explicit FixedPartialQ(const Load& g)
        : t1(g.a), t2(g.a + g.b), w(g.w), a(g.a), b(g.b), RA(FixedPartialEnds(g).RA) {}
    double r0(double) const { return RA; }
    double r1(double x) const { return RA - w * (x - a); }
    double r2(double) const { return RA - w * b; }
};

// ---- bending moment, kgf*mm, sagging positive

struct PinnedUniformM {
    static constexpr int rows = 1;
    double w, L;
    explicit PinnedUniformM(const Load& g) : w(g.w), L(g.L) {}
    double r0(double x) const { return w * x * (L - x) / 2; }
};

struct PinnedPointM {
    static constexpr int rows = 2;
    double t1, P, a, L;
    explicit PinnedPointM(const Load& g) : t1(g.a), P(g.w), a(g.a), L(g.L) {}
    double r0(double x) const { return P * (L - a) * x / L; }
    double r1(double x) const { return P * a * (L - x) / L; }
};

struct PinnedPartialM {
    static constexpr int rows = 3;
    static constexpr bool strict2 = true; // the end of the load belongs to the row beyond it
    double t1, t2, w, a, L;
    PinnedPartialEnds e;
    explicit PinnedPartialM(const Load& g) : t1(g.a), t2(g.a + g.b), w(g.w), a(g.a), L(g.L), e(g) {}
    double r0(double x) const { return e.RA * x; }
    double r1(double x) const { return e.RA * x - w * sq(x - a) / 2; }
    double r2(double x) const { return e.RB * (L - x); }
};

struct FixedUniformM {
    static constexpr int rows = 1;
    double w, L;
    explicit FixedUniformM(const Load& g) : w(g.w), L(g.L) {}
    double r0(double x) const { return w * (6 * L * x - 6 * sq(x) - sq(L)) / 12; }
};

struct FixedPointM {
    static constexpr int rows = 2;
    double t1, L;
    FixedPointEnds e;
    explicit FixedPointM(const Load& g) : t1(g.a), L(g.L), e(g) {}
    double r0(double x) const { return e.RA * x + e.MA; }
    double r1(double x) const { return e.RB * (L - x) + e.MB; }
};

struct FixedPartialM {
    static constexpr int rows = 3;
    static constexpr bool strict2 = false;
    double t1, t2, w, a, L;
    FixedPartialEnds e;
    explicit FixedPartialM(const Load& g) : t1(g.a), t2(g.a + g.b), w(g.w), a(g.a), L(g.L), e(g) {}
    double r0(double x) const { return e.RA * x + e.MA; }
    double r1(double x) const { return e.RA * x + e.MA - w * sq(x - a) / 2; }
    double r2(double x) const { return e.RB * (L - x) + e.MB; }
};

// ---- deflection, mm, downward positive

struct PinnedUniformD {
    static constexpr int rows = 1;
    double w, L, EI24;
    explicit PinnedUniformD(const Load& g) : w(g.w), L(g.L), EI24(24 * g.E * g.I) {}
    double r0(double x) const { return w * x * (cube(L) - 2 * L * sq(x) + cube(x)) / EI24; }
};

struct PinnedPointD {
    static constexpr int rows = 2;
    double t1, P, a, d, L, EIL6;
    explicit PinnedPointD(const Load& g)
        : t1(g.a), P(g.w), a(g.a), d(g.d()), L(g.L), EIL6(6 * g.E * g.I * g.L) {}
    double r0(double x) const { return P * d * x * (sq(L) - sq(d) - sq(x)) / EIL6; }
    double r1(double x) const { return P * a * (L - x) * (sq(L) - sq(a) - sq(L - x)) / EIL6; }
};

struct PinnedPartialD {
    static constexpr int rows = 3;
    static constexpr bool strict2 = false;
    double t1, t2, w, a, b, c, L, EI12, EI24;
    PinnedPartialEnds e;
    explicit PinnedPartialD(const Load& g)
        : t1(g.a), t2(g.a + g.b), w(g.w), a(g.a), b(g.b), c(g.c()), L(g.L), EI12(12 * g.E * g.I),
          EI24(24 * g.E * g.I), e(g) {}
    double r0(double x) const {
        return e.RA * x * (2 * sq(L) - sq(b) - 2 * b * c - 2 * sq(c) - 2 * sq(x)) / EI12;
    }
    double r1(double x) const { return r0(x) + w * pow4(x - a) / EI24; }
    double r2(double x) const {
        return e.RB * (L - x) * (2 * sq(L) - 2 * sq(a) - 2 * a * b - sq(b) - 2 * sq(L - x)) / EI12;
    }
};

struct FixedUniformD {
    static constexpr int rows = 1;
    double w, L, EI24;
    explicit FixedUniformD(const Load& g) : w(g.w), L(g.L), EI24(24 * g.E * g.I) {}
    double r0(double x) const { return w * sq(x) * sq(L - x) / EI24; }
};

struct FixedPointD {
    static constexpr int rows = 2;
    double t1, P, a, d, L, EIL6;
    explicit FixedPointD(const Load& g)
        : t1(g.a), P(g.w), a(g.a), d(g.d()), L(g.L), EIL6(6 * g.E * g.I * cube(g.L)) {}
    double r0(double x) const { return P * sq(d) * sq(x) * (3 * a * L - (3 * a + d) * x) / EIL6; }
    double r1(double x) const {
        return P * sq(a) * sq(L - x) * (3 * d * L - (3 * d + a) * (L - x)) / EIL6;
    }
};

struct FixedPartialD {
    static constexpr int rows = 3;
    static constexpr bool strict2 = false;
    double t1, t2, w, a, L, EI6, EI24;
    FixedPartialEnds e;
    explicit FixedPartialD(const Load& g)
        : t1(g.a), t2(g.a + g.b), w(g.w), a(g.a), L(g.L), EI6(6 * g.E * g.I), EI24(24 * g.E * g.I),
          e(g) {}
    double r0(double x) const { return -(e.RA * cube(x) + 3 * e.MA * sq(x)) / EI6; }
    double r1(double x) const { return r0(x) + w * pow4(x - a) / EI24; }
    double r2(double x) const { return -(e.RB * cube(L - x) + 3 * e.MB * sq(L - x)) / EI6; }
};

// The value of a table at x: the first row whose condition holds.
template <class Rows> double value_at(const Rows& t, double x) {
    if constexpr (Rows::rows == 1) {
        return t.r0(x);
    } else if constexpr (Rows::rows == 2) {
        return x <= t.t1 ? t.r0(x) : t.r1(x);
    } else {
        if (x <= t.t1)
            return t.r0(x);
        if (Rows::strict2 ? x < t.t2 : x <= t.t2)
            return t.r1(x);
        return t.r2(x);
    }
}

template <class Uniform, class Point, class Partial, class R, class F>
R visit_type(const Load& g, LoadType type, R none, F&& f) {
    switch (type) {
    case LoadType::uniform:
        return f(Uniform(g));
    case LoadType::point:
        return f(Point(g));
    case LoadType::partial:
        return f(Partial(g));
    default:
        return none; // no window stores another code
    }
}

// Calls f with the table of slot s (a TKa, named only by its members so that the slot's own
// methods can use these tables) for quantity q and returns its result. A slot that is
// switched off or whose converted weight is 0 gives `none` without a table.
template <class Slot, class R, class F> R visit_case(const Slot& s, Quantity q, R none, F&& f) {
    if (!s.fenabled)
        return none;
    const LoadType t = load_type_of(s.fkatype);
    const double w = t == LoadType::point ? s.weight() : s.weight() / 1000; // kgf/m to kgf/mm
    if (w == 0)
        return none;
    const Load g{s.left(), s.width(), s.len(), w, s.fe, s.fi};
    switch (q) {
    case Quantity::shear:
        return s.fisfix ? visit_type<UniformQ, FixedPointQ, FixedPartialQ>(g, t, none, f)
                        : visit_type<UniformQ, PinnedPointQ, PinnedPartialQ>(g, t, none, f);
    case Quantity::moment:
        return s.fisfix ? visit_type<FixedUniformM, FixedPointM, FixedPartialM>(g, t, none, f)
                        : visit_type<PinnedUniformM, PinnedPointM, PinnedPartialM>(g, t, none, f);
    case Quantity::deflection:
        return s.fisfix ? visit_type<FixedUniformD, FixedPointD, FixedPartialD>(g, t, none, f)
                        : visit_type<PinnedUniformD, PinnedPointD, PinnedPartialD>(g, t, none, f);
    }
    return none;
}

} // namespace beam
