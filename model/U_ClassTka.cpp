#include "U_ClassTka.h"

#include "load_cases.h"

// "Not >= limit" on purpose throughout: a NaN counts as out of range.

void TKa::setflen(double l) {
    if (!(l >= 2))
        l = 2.0;
    if (fleft > l)
        fleft = l;
    if (fleft + fwidth > l)
        fwidth = l - fleft;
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
        fwidth = flen - fleft;
}

void TKa::setfwidth(double wi) {
    if (!(wi >= 0))
        fwidth = 0.0;
    else if (fleft + wi > flen)
        fwidth = flen - fleft;
    else
        fwidth = wi;
}

void TKa::setfweight(double w) {
    if (!(w >= 0))
        fweight = 0.0;
    else if (w > 99999)
        fweight = 99999.0;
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
