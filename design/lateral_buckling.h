#pragma once

// The long-term allowable bending stress of a steel I-section bent about its strong axis
// whose compression flange is braced only at the ends of an unbraced length lb, as
// 平成13年国土交通省告示第1024号 第1 三号 gives it for rolled shapes and built-up girders
// symmetric in the plane of the load:
//   fb = max{ F(2/3 − (4/15)(lb/i)² / (C·Λ²)), 89,000 / (lb·h/Af) }, at most F/1.5,
// i the radius of gyration, about the web's axis, of the T formed by the compression flange
// and a sixth of the member's depth (圧縮フランジとはりせいの1/6とからなるT形断面: a web strip
// h/6 high); Λ = 1500 / √(F/1.5); h the depth; Af the compression flange's area.
// C = 1, which the notice takes whenever the moment inside the unbraced length exceeds the
// larger end moment, as it does in a single span.
namespace beam {

// The plates of an I-section, mm.
struct IPlates {
    double h = 0, b = 0, t1 = 0, t2 = 0;
};

// Every figure of the formula, for the text of the sheet.
struct LateralBuckling {
    double i = 0;           // mm
    double lambda = 0;      // Λ
    double slenderness = 0; // lb/i
    double slender = 0;     // F(2/3 − (4/15)(lb/i)²/(CΛ²)), may be negative
    double flange = 0;      // 89000/(lb·h/Af)
    double braced = 0;      // F/1.5
    double fb = 0;          // the larger of the two, at most `braced`
};

inline constexpr double lateral_buckling_c = 1;
inline constexpr double flange_constant = 89000; // N/mm2

// `f` is F in N/mm2, `lb` > 0 in mm.
LateralBuckling lateral_buckling(double f, const IPlates& plates, double lb);

} // namespace beam
