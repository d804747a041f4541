#pragma once

#include <cstdint>

// One load on the beam together with the beam's own data (span, support, E, I).
// The four clamped values are written through their setters only; together they keep
// 2 <= L, 0 <= a <= L, b >= 0, a + b <= L and 0 <= w <= 99999. Each setter compares
// with the fields already set, so the order of the calls is part of the result.
// The formula methods answer for this slot's own load alone and change nothing.
class TKa {
  public:
    static constexpr double most_weight = 99999.0; // what setfweight keeps at most

    TKa() = default;
    TKa(const TKa&) = delete;
    TKa& operator=(const TKa&) = delete;

    double left() const { return fleft; }
    double width() const { return fwidth; }
    double weight() const { return fweight; }
    double len() const { return flen; }

    void setflen(double l);
    void setfleft(double l);
    void setfwidth(double wi);
    void setfweight(double w);

    double calcq(double x) const; // shear force, kgf
    double calcm(double x) const; // bending moment, kgf*mm
    double calcd(double x) const; // deflection, mm, downward positive

    // Part of the slot's interface; the window builds its rows itself.
    void MakeInterface(void* /*parent*/, int /*index*/) {}

  private:
    double fleft = 100.0;   // a, mm
    double fwidth = 100.0;  // b, mm
    double fweight = 100.0; // kgf/m for distributed loads, kgf for a point load
    double flen = 3000.0;   // L, mm
    [[maybe_unused]] void* panel = nullptr;

  public:
    bool fenabled = false;
    std::int32_t fkatype = 0; // 0 uniform, 1 point, 2 partial uniform
    double fe = 90000.0;      // kgf/mm2
    double fi = 300000.0;     // mm4
    std::int32_t index = 0;
    bool fisfix = true; // both ends fixed; false: both ends pinned
};
