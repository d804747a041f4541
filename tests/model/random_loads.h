#pragma once

#include <algorithm>
#include <random>

#include "tests/model/load_case.h"

// Admissible loads as the window can produce them: whole millimetres and weights typed
// into four-digit fields, E and I above 100, with loads at and next to the supports
// drawn more often than chance would.
class RandomLoads {
  public:
    explicit RandomLoads(unsigned seed) : rng_(seed) {}

    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }

    double span() { return whole(0, 4) == 0 ? whole(2, 20) : whole(2, 9999); }

    LoadCase load(bool fixed, double L) {
        LoadCase c{fixed, beam::load_type_of(whole(0, 2)), L, position(L),
                   0,     double(whole(1, 9999))};
        c.b = whole(0, 3) == 0 ? L - c.a : position(L);
        c.E = real(1.01, 21000.0);
        c.I = real(101.0, 1e11);
        return c;
    }

  private:
    double position(double L) {
        switch (whole(0, 5)) {
        case 0:
            return 0;
        case 1:
            return L;
        case 2:
            return std::min(L, double(whole(1, 3))); // next to a support
        case 3:
            return std::max(0.0, L - whole(1, 3));
        default:
            return whole(0, static_cast<int>(L));
        }
    }

    std::mt19937 rng_;
};
