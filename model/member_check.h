#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/beam_calculation.h"
#include "model/expected.h"

// Whether a member passes: the bending stress, the shear stress and the deflection of one
// calculation against their limits, in N and mm. The result window, the sheet and the batch
// all read their sections, limits and figures from here, so that they agree to the digit.
namespace beam {

inline constexpr double newtons_per_kgf = 9.80665; // exact, by definition

// The shapes of the page-2 helpers, or Z, A and a shear factor typed as they are.
enum class SectionShape { rectangle, circle, i_shape, typed };

// The fields of the checks, so that a refusal can name the one to focus.
enum class CheckField { b, h, d, t1, t2, z, a, kappa, fb, fs, n, limit_mm, creep };

struct CheckRefusal {
    CheckField field;
    std::string_view message;
};

// Dimensions are whole millimetres read as the helpers read them; Z, A and κ are reals
// written with the caller's decimal separator. Only the texts of `shape` are read.
struct SectionTexts {
    SectionShape shape = SectionShape::rectangle;
    // Default member initializers let callers name only the fields of their shape.
    std::string b{}, h{}, d{}, t1{}, t2{}; // mm
    std::string z{}, a{};                  // mm3, mm2
    std::string kappa{};                   // blank: 1.5
};

// What the checks need of a section. τmax = Q·S / (I·t1) for the I-section and κ·Q / A
// for every other shape (1.5 for the rectangle, 4/3 for the circle).
struct CheckSection {
    SectionShape shape = SectionShape::typed;
    double z = 0;     // mm3
    double a = 0;     // mm2
    double kappa = 0; // all but the I-section
    double s = 0;     // I-section: first moment of the half section about the axis, mm3
    double i = 0;     // I-section: the helper's I, truncated as it writes it, mm4
    double t1 = 0;    // I-section: the web, which is the width at the axis, mm

    double max_shear_stress(double shear_n) const; // N/mm2 from N
};

// Refuses what the helpers refuse (B, H or D of 0) and also, since the checks must stand
// for a real section: anything but whole millimetres from 1 up to the digits the helpers'
// fields take (999; 99 for t1 and t2), a web wider than the flanges (t1 > B) and flanges
// that meet or cross (2·t2 >= H). Typed Z, A and κ must be above 0.
Expected<CheckSection, CheckRefusal> check_section(const SectionTexts& in, std::string_view point);

// The limits as typed; n, creep and limit_mm may be left blank.
struct LimitTexts {
    std::string fb{}, fs{}; // N/mm2
    std::string n{};        // δ <= L / n; blank: 300
    std::string limit_mm{}; // blank: no limit in mm
    std::string creep{};    // blank: 1.0
};

struct CheckLimits {
    double fb = 0;       // N/mm2
    double fs = 0;       // N/mm2
    double n = 300;      // span ratio
    double limit_mm = 0; // 0: none
    double creep = 1.0;  // multiplies the deflection
};

// fb, fs, n and the mm limit must be above 0 and the creep factor at least 1, since it
// stands for a deflection that grows; the first field that fails is refused.
Expected<CheckLimits, CheckRefusal> check_limits(const LimitTexts& in, std::string_view point);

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
    Check deflection; // c·δ against L / n, or the mm limit when that is smaller
    bool ok() const { return bending.ok() && shear.ok() && deflection.ok(); }
};

CheckResult check_member(const MemberForces& forces, const CheckSection& section,
                         const CheckLimits& limits);

// Everything the checks take, as typed; the dialog, the batch and the sheet carry this.
struct CheckTexts {
    SectionTexts section;
    LimitTexts limits;
};

// One member checked: the section and limits as read, and the result.
struct MemberCheck {
    CheckSection section;
    CheckLimits limits;
    CheckResult result;
};

// The section first, then the limits; the first field refused is named.
Expected<MemberCheck, CheckRefusal>
check_member(const CheckTexts& texts, const BeamCalculation& calculation, std::string_view point);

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

// The batch's columns of the checks, and one row of them.
inline constexpr std::array<std::string_view, 10> check_columns = {
    "M_kNm",   "Q_kN",           "sigma_b_Nmm2",   "ratio_b", "tau_Nmm2",
    "ratio_s", "delta_creep_mm", "delta_limit_mm", "ratio_d", "verdict"};
std::array<std::string, check_columns.size()> check_cells(const CheckResult& result,
                                                          std::string_view point);

} // namespace beam
