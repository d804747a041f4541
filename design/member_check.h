#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/beam_calculation.h"
#include "model/check_fields.h"
#include "model/failure.h"

// Whether a member passes: the bending stress, the shear stress and the deflection of one
// calculation against their limits, in N and mm. The result window, the sheet and the batch
// all read their sections, limits and figures from here, so that they agree to the digit.
namespace beam {

inline constexpr double newtons_per_kgf = 9.80665; // exact, by definition

// The range of a real the checks take, ends included.
struct CheckRange {
    double low, high;
    bool holds(double v) const { return v >= low && v <= high; }
};

// What stands for a real member, with room to spare; beyond these the figures lose their
// meaning (an fb of 1e-308 makes the ratio infinite, an n of 1e300 a limit of 1e-297 mm).
namespace check_range {
inline constexpr CheckRange stress{0.01, 10000};        // fb, fs: N/mm2, steel's are 235-ish
inline constexpr CheckRange span_ratio{1, 10000};       // n of L/n; 200-500 in use
inline constexpr CheckRange deflection_mm{0.01, 10000}; // the limit in mm; spans are < 10 m
inline constexpr CheckRange creep{1, 10};               // c; 2 for timber
// Z and A: from below the smallest section of dimensions (1 mm) to far above the largest
// built girder (Z about 1e10 mm3, A about 1e6 mm2).
inline constexpr CheckRange modulus{0.01, 1e12}; // Z, mm3
inline constexpr CheckRange area{0.01, 1e8};     // A, mm2
// τmax / (Q/A): never below 1, 1.5 for a rectangle, a few for an I-section by its full area.
inline constexpr CheckRange shear_factor{1, 10};
// Dimensions in tenths of a millimetre: from 1 mm up to the digits of the helpers' fields.
inline constexpr int least_tenths = 10;
inline constexpr int most_section_tenths = 9999;  // B, H, D: 999.9 mm
inline constexpr int most_thickness_tenths = 999; // t1, t2: 99.9 mm
} // namespace check_range

// The shapes of the page-2 helpers, or Z, A and a shear factor typed as they are.
enum class SectionShape { rectangle, circle, i_shape, typed };

// Dimensions are millimetres to the tenth ("6.5"), Z, A and κ reals, all written with the
// caller's decimal separator; full-width digits and full stops count as ASCII ones. Only the
// texts of `shape` are read.
struct SectionTexts {
    SectionShape shape = SectionShape::rectangle;
    // Default member initializers let callers name only the fields of their shape.
    std::string b{}, h{}, d{}, t1{}, t2{}; // mm
    std::string z{}, a{};                  // mm3, mm2
    std::string kappa{};                   // blank: 1.5
    // A rolled H-shape's name (rolled_shapes.h) in place of the dimensions, which are then
    // not read; see member_input.h.
    std::string rolled{};
    bool operator==(const SectionTexts&) const = default;
};

// A section's dimensions as read, in mm; 0 where its shape has none, all 0 when typed.
struct SectionDimensions {
    double b = 0, h = 0, d = 0, t1 = 0, t2 = 0;
};

// What the checks need of a section. τmax = Q·S / (I·t1) for the I-section and κ·Q / A
// for every other shape (1.5 for the rectangle, 4/3 for the circle).
struct CheckSection {
    SectionShape shape = SectionShape::typed;
    double z = 0;     // mm3
    double a = 0;     // mm2
    double kappa = 0; // all but the I-section
    double s = 0;     // I-section: first moment of the half section about the axis, mm3
    double t1 = 0;    // I-section: the web, which is the width at the axis, mm
    // A shape's I as its helper writes it into the field of I (sections.h), and that text
    // read back; empty and 0 for a typed section.
    std::string i_text{};
    double i = 0; // mm4
    // What the steel's F, lateral buckling and the depth rule weigh.
    SectionDimensions mm{};

    double max_shear_stress(double shear_n) const; // N/mm2 from N
};

// Refuses what the helpers refuse (B, H or D of 0, or no number) and also, since the checks
// must stand for a real section: dimensions outside check_range or finer than a tenth of a
// millimetre, a web wider than the flanges (t1 > B) and flanges that meet or cross
// (2·t2 >= H). Typed Z, A and κ must lie within check_range. A failure names the field
// (check_fields.h) and gives its message.
Result<CheckSection> check_section(const SectionTexts& in, std::string_view point);
// The I that the shape's helper writes into the field of I (sections.h), from dimensions
// read as the checks read them; like the helper, it judges no proportions (t1 > B, flanges
// that meet). Empty for a typed section.
Result<std::string> section_i_text(const SectionTexts& in, std::string_view point);
// The dimension `field` (check_field's b, h, d, t1 or t2) in tenths of a millimetre, as the
// checks read it on its own, or its refusal; a field of no other name is refused unread.
Result<int> dimension_tenths(std::string_view field, std::string_view text, std::string_view point);
// Whether the checks take `text` as the dimension `field` on its own.
bool takes_dimension(std::string_view field, std::string_view text, std::string_view point);

// The limits as typed; n, creep and limit_mm may be left blank.
struct LimitTexts {
    std::string fb{}, fs{}; // N/mm2
    std::string n{};        // δ <= L / n; blank: 300
    std::string limit_mm{}; // blank: no limit in mm
    std::string creep{};    // blank: 1.0
    bool operator==(const LimitTexts&) const = default;
};

struct CheckLimits {
    double fb = 0;       // N/mm2
    double fs = 0;       // N/mm2
    double n = 300;      // span ratio
    double limit_mm = 0; // 0: none
    double creep = 1.0;  // multiplies the deflection
};

// Each limit must lie within check_range (the creep factor at least 1, since it stands for a
// deflection that grows); the first field that fails is refused.
Result<CheckLimits> check_limits(const LimitTexts& in, std::string_view point);

// The largest magnitudes of a calculation's sampled diagrams, in its units.
struct MemberForces {
    double moment = 0;     // kgf*mm; the ends of a fixed beam count
    double shear = 0;      // kgf
    double deflection = 0; // mm
    int span = 0;          // mm
};

MemberForces member_forces(const TQmdSeries& shear, const TQmdSeries& moment,
                           const TQmdSeries& deflection, int span);
MemberForces member_forces(const BeamCalculation& calculation);

// One check: its value against its limit.
struct Check {
    double value = 0; // N/mm2 or mm
    double limit = 0; // the same unit
    double ratio = 0; // value / limit
    bool ok() const;
};

struct CheckResult {
    double moment_knm = 0;
    double shear_kn = 0;
    Check bending;    // σb = M / Z against fb
    Check shear;      // τmax against fs
    Check deflection; // α·δ against L / n, or the mm limit when that is smaller
    bool ok() const { return bending.ok() && shear.ok() && deflection.ok(); }
};

CheckResult check_member(const MemberForces& forces, const CheckSection& section,
                         const CheckLimits& limits);

// The loads' cases and what combines them, as typed; load_combinations.h reads them.
struct CombinationTexts {
    std::array<std::string, 10> cases{}; // by load row: G, P, S, 固定, 積載, 積雪; blank: G
    std::string snow_region{};           // blank, 一般, general; 多雪, heavy
    std::string self_weight{};           // blank: none; yes (steel); kN/m3 (timber)
    bool operator==(const CombinationTexts&) const = default;
};

// Everything the checks take, as typed; the dialog, the batch and the sheet carry this.
struct CheckTexts {
    SectionTexts section;
    LimitTexts limits;
    // A material with its duration of load and unbraced length (member_input.h); all
    // blank, the checks are today's.
    std::string material{}, duration{}, lb{};
    // Present, the member is checked under the combinations of its cases.
    std::optional<CombinationTexts> combinations{};
    bool operator==(const CheckTexts&) const = default;
};

// One member checked: the section and limits as read, the result, and the I with which the
// calculation was made.
struct MemberCheck {
    CheckSection section;
    CheckLimits limits;
    CheckResult result;
    double calculation_i = 0; // mm4
};

// A section of dimensions stands for the beam only when its I is the calculation's: more
// than this apart (relative to the calculation's I), the figures belong to two members.
inline constexpr double i_tolerance = 0.005;
// Why the section's I and the calculation's do not agree, both as the field of I writes
// them, with `line_break` between them; empty when they agree or the section was typed.
std::string i_mismatch(const MemberCheck& check, std::string_view point,
                       std::string_view line_break = {});

// The formulas of the checks as the dialog and the sheet write them.
inline constexpr std::string_view bending_formula = "σb = M / Z";
std::string_view shear_formula(SectionShape shape);

// A ratio in hundredths, rounded up, so that a shown 1.00 never hides a failure. A ratio
// at most a relative 1e-9 above a hundredth counts as that hundredth: floating point must
// not turn a case that is exactly 1 by hand into 1.01. A check is OK exactly when this is
// at most 100, so the text and the decision always agree.
double ratio_hundredths(double ratio);
std::string check_ratio_text(double ratio, std::string_view point);
// Every figure of the checks but the ratios: two decimals, rounded to nearest.
std::string check_value_text(double value, std::string_view point);
std::string_view verdict_text(bool ok); // "OK" or "NG"
// How a value stands to its limit, as the sheet writes it: "≦" when it holds, else ">".
// Callers pass the checks' own test, so that the relation and the verdict always agree.
std::string_view relation_text(bool holds);

// The batch's columns of the checks, and one row of them.
inline constexpr std::array<std::string_view, 10> check_columns = {
    "M_kNm",   "Q_kN",           "sigma_b_Nmm2",   "ratio_b", "tau_Nmm2",
    "ratio_s", "delta_creep_mm", "delta_limit_mm", "ratio_d", "verdict"};
std::array<std::string, check_columns.size()> check_cells(const CheckResult& result,
                                                          std::string_view point);

} // namespace beam
