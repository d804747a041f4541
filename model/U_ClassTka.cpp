#include "model/U_ClassTka.h"

#include <cmath>

#include "model/load_cases.h"

// "Not >= limit" on purpose throughout: a NaN counts as out of range.

namespace {

// The width that takes a load starting at a up to the end of the span l. l - a is rounded,
// and a + (l - a) can then round above l (for a = 3 * 2^-52 and l = 2 + 3 * 2^-51 it
// does); stepping down one unit at a time restores a + b <= l. Whole millimetres never step.
double width_to_end(double l, double a) {
    double b = l - a;
    while (a + b > l)
        b = std::nextafter(b, 0.0);
    return b;
}

} // namespace

void TKa::setflen(double l) {
    if (!(l >= 2))
        l = 2.0;
    if (fleft > l)
        fleft = l;
    if (fleft + fwidth > l)
        fwidth = width_to_end(l, fleft);
    flen = l;
}

void TKa::setfleft(double l) {
    if (!(l >= 0)) {
        fleft = 0.0;
        return;
    }
    if (l > flen) {
        fleft = flen;
        fwidth = 0.0;
        return;
    }
    fleft = l;
    if (fleft + fwidth > flen)
        fwidth = width_to_end(flen, fleft);
}

void TKa::setfwidth(double wi) {
    if (!(wi >= 0))
        fwidth = 0.0;
    else if (fleft + wi > flen)
        fwidth = width_to_end(flen, fleft);
    else
        fwidth = wi;
}

void TKa::setfweight(double w) {
    if (!(w >= 0))
        fweight = 0.0;
    else if (w > most_weight)
        fweight = most_weight;
    else
        fweight = w;
}

double TKa::calcq(double x) const {
    return beam::visit_case(*this, beam::Quantity::shear, 0.0,
                            [x](const auto& rows) { return beam::value_at(rows, x); });
}

double TKa::calcm(double x) const {
    return beam::visit_case(*this, beam::Quantity::moment, 0.0,
                            [x](const auto& rows) { return beam::value_at(rows, x); });
}

double TKa::calcd(double x) const {
    return beam::visit_case(*this, beam::Quantity::deflection, 0.0,
                            [x](const auto& rows) { return beam::value_at(rows, x); });
}
