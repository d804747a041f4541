/*
 * Reads a member's section and limits from typed text, then weighs bending, shear and deflection
 * against those limits and writes the figures out as text. Dimensions go through dimension() and
 * tenths_of() as whole tenths of a millimetre, other reals through within() and its range, and the
 * first field that fails ends the reading with its refusal. check_section() hands the texts to one
 * builder per shape, check_limits() reads the limits, and check_member() combines both with the
 * forces of a calculation. Nothing is kept between calls, but check_member() divides by what the
 * readers have bounded, so its section and limits must be valid beforehand. Decision and shown
 * ratio both go through ratio_hundredths().
 */
#include "design/member_check.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>

#include "model/field_text.h"
#include "model/messages.h"
#include "model/number_format.h"
#include "model/number_parse.h"
#include "model/quantity.h"
#include "model/sections.h"

namespace beam {

namespace {

using SectionOrRefusal = Result<CheckSection>;
using LimitsOrRefusal = Result<CheckLimits>;

constexpr double ratio_tolerance = 1e-9;
constexpr int value_decimals = 2;

// A dimension as read: tenths of a millimetre, or why not.
struct Dimension {
    // no_number is the default, so an empty-braced return in dimension() means the text held no
    // usable number.
    enum class Read { ok, no_number, too_fine, out_of_range } read = Read::no_number;
    int tenths = 0;
};

// Digits with one point at most, as typed; a '+' before them as the helpers allow it.
struct DecimalParts {
    std::string_view whole, fraction;
};
// Splits at the first point, so a second one lands in the fraction and fails the digit test.
// "12.5" gives "12" and "5"; one side may be missing, as in ".5" or "5.", but not both. The parts
// are views into the caller's characters, which must outlive them.
std::optional<DecimalParts> decimal_parts(std::string_view t, char point) {
    if (t.starts_with('+'))
        t.remove_prefix(1);
    const std::size_t at = t.find(point);
    DecimalParts parts{t.substr(0, at), at == t.npos ? "" : t.substr(at + 1)};
    if ((parts.whole.empty() && parts.fraction.empty()) || !is_digits(parts.whole) ||
        !is_digits(parts.fraction))
        return std::nullopt;
    return parts;
}

// Millimetres to the tenth with the caller's separator; "6.50" is as good as "6.5", since
// a spreadsheet may show it so. No exponents, no signs but '+': a dimension is typed plainly.
Dimension dimension(std::string_view text, std::string_view point, int most_tenths) {
    using Read = Dimension::Read;
    std::string t(trim_blanks(ascii_number(text)));
    // With another separator in force a full stop is refused here; further down it would pass for
    // the decimal point, and "6.5" would be taken where "6,5" is the way to write it.
    if (point != "." && t.find('.') != std::string::npos)
        return {};
    // Only the first separator becomes a full stop. In "6,5,0" the second comma stays in the
    // fraction, which is then not all digits and is refused. An empty separator is excluded
    // because find() would match it at position 0.
    if (const auto at = t.find(point); point != "." && !point.empty() && at != std::string::npos)
        t = t.substr(0, at) + '.' + t.substr(at + point.size());
    const auto parts = decimal_parts(t, '.');
    if (!parts)
        return {};
    std::string_view whole = parts->whole, fraction = parts->fraction;
    // Zeros that carry no value go first, so that the size tests below count only significant
    // digits: "0006.50" becomes "6" and "5".
    while (whole.starts_with('0'))
        whole.remove_prefix(1);
    while (fraction.ends_with('0'))
        fraction.remove_suffix(1);
    // Fineness is judged before size and before zero, so "0.05" is reported as too fine and not as
    // a missing number.
    if (fraction.size() > 1)
        return {Read::too_fine};
    if (whole.size() > 6) // far beyond every range, and still within an int
        return {Read::out_of_range};
    // The whole digits and then the one fraction digit build the tenths without floating point:
    // "125.5" gives 125, then 1255. Six whole digits reach at most 9999999.
    int tenths = 0;
    for (char c : whole)
        tenths = tenths * 10 + (c - '0');
    tenths = tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
    // A dimension of 0 gets the same refusal as no number at all, while "0.5" is 5 tenths, below
    // the least of 10, and is reported as out of range.
    if (tenths == 0)
        return {};
    if (tenths < check_range::least_tenths || tenths > most_tenths)
        return {Read::out_of_range};
    return {Read::ok, tenths};
}

// A real as typed: full-width digits and full stops, as an input method commits them,
// count as the input window counts them.
std::optional<double> within(std::string_view text, std::string_view point, CheckRange range) {
    const auto v = typed_real_number(text, point);
    // No number and a number out of range give the same empty result, so each caller has one
    // message for both. A NaN would fail the range's comparisons as well.
    if (!v || !range.holds(*v))
        return std::nullopt;
    return v;
}

// What each dimension field is called in a refusal: no number, beyond its range, too fine.
struct DimensionField {
    std::string_view field;
    int most_tenths;
    std::string_view no_number, out_of_range, too_fine;
};
constexpr DimensionField breadth{check_field::b, check_range::most_section_tenths, message::breadth,
                                 message::breadth_range, message::breadth_tenths};
constexpr DimensionField depth{check_field::h, check_range::most_section_tenths, message::depth,
                               message::depth_range, message::depth_tenths};
constexpr DimensionField diameter{check_field::d, check_range::most_section_tenths,
                                  message::diameter, message::diameter_range,
                                  message::diameter_tenths};
// The plates have a lower ceiling than B, H and D: "120" is 1200 tenths, accepted as a breadth but
// out of range for a web or flange.
constexpr DimensionField web{check_field::t1, check_range::most_thickness_tenths, message::web,
                             message::web_range, message::web_tenths};
constexpr DimensionField flange{check_field::t2, check_range::most_thickness_tenths,
                                message::flange, message::flange_range, message::flange_tenths};

Result<int> tenths_of(std::string_view text, std::string_view point, const DimensionField& f) {
    const Dimension d = dimension(text, point, f.most_tenths);
    switch (d.read) {
    case Dimension::Read::ok:
        return d.tenths;
    case Dimension::Read::too_fine:
        return refuse(f.field, f.too_fine);
    case Dimension::Read::out_of_range:
        return refuse(f.field, f.out_of_range);
    default:
        return refuse(f.field, f.no_number);
    }
}

double mm(int tenths) {
    return tenths / 10.0;
}

// The shape's I as its helper writes it, and as the field of I reads it back.
CheckSection with_i(CheckSection section, std::string text, std::string_view point) {
    section.i = real_number(text, point).value_or(0);
    section.i_text = std::move(text);
    return section;
}

// B then H, refused as the helpers refuse them.
struct Outline {
    int b, h; // tenths
};
// B is read first and its refusal returned at once, so when both are wrong only B is reported.
Result<Outline> outline(const SectionTexts& in, std::string_view point) {
    const auto b = tenths_of(in.b, point, breadth);
    if (!b)
        return unexpected(b.error());
    const auto h = tenths_of(in.h, point, depth);
    if (!h)
        return unexpected(h.error());
    return Outline{*b, *h};
}

// B, H, then the web and the flange.
struct IOutline {
    Outline bh;
    int t1, t2; // tenths
};
// Judges each dimension on its own and no proportions between them, because section_i_text()
// shares it; i_shape() adds those tests.
Result<IOutline> i_outline(const SectionTexts& in, std::string_view point) {
    const auto bh = outline(in, point);
    if (!bh)
        return unexpected(bh.error());
    const auto t1 = tenths_of(in.t1, point, web);
    if (!t1)
        return unexpected(t1.error());
    const auto t2 = tenths_of(in.t2, point, flange);
    if (!t2)
        return unexpected(t2.error());
    return IOutline{*bh, *t1, *t2};
}

SectionOrRefusal rectangle(const SectionTexts& in, std::string_view point) {
    const auto bh = outline(in, point);
    if (!bh)
        return unexpected(bh.error());
    const double bb = mm(bh->b), hh = mm(bh->h);
    return with_i({.shape = SectionShape::rectangle,
                   .z = bb * hh * hh / 6,
                   .a = bb * hh,
                   .kappa = 1.5,
                   .mm = {.b = bb, .h = hh}},
                  rectangle_i_text(bh->b, bh->h, point), point);
}

// For D 100, Z is about 98175 mm3 and A about 7854 mm2. kappa is filled in for whoever reads the
// section; max_shear_stress() has its own branch for the circle.
SectionOrRefusal circle(const SectionTexts& in, std::string_view point) {
    const auto d = tenths_of(in.d, point, diameter);
    if (!d)
        return unexpected(d.error());
    const double dd = mm(*d);
    return with_i({.shape = SectionShape::circle,
                   .z = std::numbers::pi * dd * dd * dd / 32,
                   .a = std::numbers::pi * dd * dd / 4,
                   .kappa = 4.0 / 3.0,
                   .mm = {.d = dd}},
                  circle_i_text(*d), point);
}

SectionOrRefusal i_shape(const SectionTexts& in, std::string_view point) {
    const auto read = i_outline(in, point);
    if (!read)
        return unexpected(read.error());
    const auto& [bh, t1, t2] = *read;
    // Beyond these the helper's formula no longer describes an I: its voids turn negative,
    // or the web vanishes and the width at the axis is no longer t1.
    if (t1 > bh.b)
        return refuse(check_field::t1, message::web_wider);
    // Compared in whole tenths, so no rounding enters: with H 100, a t2 of 50 is refused and 49.9
    // passes, leaving 0.2 mm between the flanges.
    if (2 * t2 >= bh.h)
        return refuse(check_field::t2, message::flanges_meet);
    const double bb = mm(bh.b), hh = mm(bh.h), thin = mm(t1), flange_mm = mm(t2);
    // Height of the web above the axis, for the first moment S. With H 200, B 100, t1 5.5 and t2 8
    // it is 92: the flange gives 100·8·192/2 = 76800 and the half web 5.5·92²/2 = 23276, so S is
    // 100076 mm3.
    const double web_half = hh / 2 - flange_mm;
    CheckSection section =
        with_i({.shape = SectionShape::i_shape,
                .a = 2 * bb * flange_mm + (hh - 2 * flange_mm) * thin,
                .s = bb * flange_mm * (hh - flange_mm) / 2 + thin * web_half * web_half / 2,
                .t1 = thin,
                .mm = {.b = bb, .h = hh, .t1 = thin, .t2 = flange_mm}},
               i_section_i_text(bh.b, bh.h, t1, t2), point);
    // Only a section of a few millimetres truncates its I to nothing.
    if (!(section.i > 0))
        return refuse(check_field::b, message::section_too_small);
    section.z = section.i / (hh / 2);
    return section;
}

SectionOrRefusal typed(const SectionTexts& in, std::string_view point) {
    const auto z = within(in.z, point, check_range::modulus);
    if (!z)
        return refuse(check_field::z, message::section_modulus);
    const auto a = within(in.a, point, check_range::area);
    if (!a)
        return refuse(check_field::a, message::area);
    double kappa = 1.5;
    if (!is_blank_text(in.kappa)) {
        const auto k = within(in.kappa, point, check_range::shear_factor);
        if (!k)
            return refuse(check_field::kappa, message::shear_factor);
        kappa = *k;
    }
    return CheckSection{.shape = SectionShape::typed, .z = *z, .a = *a, .kappa = kappa};
}

// A blank optional field takes `blank`; anything else must lie within `range`.
std::optional<double> optional_field(std::string_view text, std::string_view point, double blank,
                                     CheckRange range) {
    // The blank's value is returned without the range test, which lets check_limits() use 0 for
    // "no limit in mm" although the range starts at 0.01.
    if (is_blank_text(text))
        return blank;
    return within(text, point, range);
}

// The limit must be above 0, or the ratio is not finite.
Check make_check(double value, double limit) {
    return {.value = value, .limit = limit, .ratio = value / limit};
}

// Called only inside an assert, so a build with NDEBUG has no use of it; the attribute keeps that
// from raising a warning.
[[maybe_unused]] bool all_finite(const CheckResult& r) {
    bool finite = std::isfinite(r.moment_knm) && std::isfinite(r.shear_kn);
    for (const Check& c : {r.bending, r.shear, r.deflection})
        finite =
            finite && std::isfinite(c.value) && std::isfinite(c.limit) && std::isfinite(c.ratio);
    return finite;
}

} // namespace

// The I-section needs s, i and t1 set and i and t1 above 0; the other shapes need only a, and
// kappa outside the circle. A rectangle of 28800 mm2 under 10000 N gives 1.5·10000/28800, about
// 0.52 N/mm2. shear_formula() writes the same cases as text, so the two must change together.
double CheckSection::max_shear_stress(double shear_n) const {
    switch (shape) {
    case SectionShape::i_shape:
        return shear_n * s / (i * t1);
    case SectionShape::circle:
        return 4 * shear_n / (3 * a);
    default:
        return kappa * shear_n / a;
    }
}

// Does not look at the rolled name; parse_section() in member_input.cpp resolves that first and
// comes here only when it is blank.
SectionOrRefusal check_section(const SectionTexts& in, std::string_view point) {
    switch (in.shape) {
    case SectionShape::rectangle:
        return rectangle(in, point);
    case SectionShape::circle:
        return circle(in, point);
    case SectionShape::i_shape:
        return i_shape(in, point);
    default:
        return typed(in, point);
    }
}

// Uses the same readers and the same text helpers as the builders, so for a section that
// check_section() accepts the result equals its i_text.
Result<std::string> section_i_text(const SectionTexts& in, std::string_view point) {
    if (in.shape == SectionShape::circle) {
        const auto d = tenths_of(in.d, point, diameter);
        if (!d)
            return unexpected(d.error());
        return circle_i_text(*d);
    }
    if (in.shape == SectionShape::typed)
        return std::string();
    if (in.shape == SectionShape::rectangle) {
        const auto bh = outline(in, point);
        if (!bh)
            return unexpected(bh.error());
        return rectangle_i_text(bh->b, bh->h, point);
    }
    const auto read = i_outline(in, point);
    if (!read)
        return unexpected(read.error());
    return i_section_i_text(read->bh.b, read->bh.h, read->t1, read->t2);
}

// Finds the field by name among the five descriptors, which brings its ceiling and messages along.
// An unknown name is refused with an empty message.
Result<int> dimension_tenths(std::string_view field, std::string_view text,
                             std::string_view point) {
    for (const DimensionField* f : {&breadth, &depth, &diameter, &web, &flange})
        if (f->field == field)
            return tenths_of(text, point, *f);
    return refuse(field, {});
}

bool takes_dimension(std::string_view field, std::string_view text, std::string_view point) {
    return dimension_tenths(field, text, point).has_value();
}

// fb and fs have no default and must hold a number. When a material supplies them, limits_of() in
// member_input.cpp puts a placeholder figure in the blanks before calling and replaces it
// afterwards.
LimitsOrRefusal check_limits(const LimitTexts& in, std::string_view point) {
    const auto fb = within(in.fb, point, check_range::stress);
    if (!fb)
        return refuse(check_field::fb, message::bending_allowance);
    const auto fs = within(in.fs, point, check_range::stress);
    if (!fs)
        return refuse(check_field::fs, message::shear_allowance);
    const auto n = optional_field(in.n, point, 300, check_range::span_ratio);
    if (!n)
        return refuse(check_field::n, message::span_ratio);
    // Only a blank means no limit in millimetres: a typed 0 lies below the range and is refused.
    const auto limit_mm = optional_field(in.limit_mm, point, 0, check_range::deflection_mm);
    if (!limit_mm)
        return refuse(check_field::limit_mm, message::deflection_limit);
    const auto creep = optional_field(in.creep, point, 1.0, check_range::creep);
    if (!creep)
        return refuse(check_field::creep, message::creep);
    return CheckLimits{.fb = *fb, .fs = *fs, .n = *n, .limit_mm = *limit_mm, .creep = *creep};
}

// Takes the largest magnitudes, so the signs of the diagrams are gone and each check compares
// sizes only. The three maxima may come from different places along the beam.
MemberForces member_forces(const TQmdSeries& shear, const TQmdSeries& moment,
                           const TQmdSeries& deflection, int span) {
    return {.moment = moment.absmax,
            .shear = shear.absmax,
            .deflection = deflection.absmax,
            .span = span};
}

// The enum's value is the index into the series, so the order of Quantity and that of the array
// must stay the same.
MemberForces member_forces(const BeamCalculation& calculation) {
    const auto series = [&](Quantity q) -> const TQmdSeries& {
        return calculation.series[static_cast<int>(q)];
    };
    return member_forces(series(Quantity::shear), series(Quantity::moment),
                         series(Quantity::deflection), calculation.span);
}

// Decided on the rounded hundredths, not on value <= limit, so it cannot disagree with the ratio
// as shown. A NaN ratio compares false and so fails.
bool Check::ok() const {
    return ratio_hundredths(ratio) <= 100;
}

// Forces arrive in kgf and mm and are converted once, here. A moment of 100000 kgf·mm is 980665
// N·mm, shown as 0.98 kN·m; over a Z of 1152000 mm3 it is a stress of about 0.85 N/mm2.
CheckResult check_member(const MemberForces& forces, const CheckSection& section,
                         const CheckLimits& limits) {
    const double moment_nmm = forces.moment * newtons_per_kgf;
    const double shear_n = forces.shear * newtons_per_kgf;
    double deflection_limit = forces.span / limits.n;
    // The smaller limit governs: a span of 3000 with n 300 allows 10 mm, a typed 8 lowers that to
    // 8, and a typed 12 changes nothing. Without the test for above 0, the 0 that stands for no
    // limit would win.
    if (limits.limit_mm > 0 && limits.limit_mm < deflection_limit)
        deflection_limit = limits.limit_mm;
    // The creep factor is already in the deflection's value: 4 mm with a factor of 2 is held as 8,
    // which against 10 gives a ratio of 0.8.
    const CheckResult result{.moment_knm = moment_nmm / 1e6,
                             .shear_kn = shear_n / 1e3,
                             .bending = make_check(moment_nmm / section.z, limits.fb),
                             .shear = make_check(section.max_shear_stress(shear_n), limits.fs),
                             .deflection =
                                 make_check(limits.creep * forces.deflection, deflection_limit)};
    // The ranges of the sections and limits keep every figure shown finite; the fuzzers
    // run with this on.
    assert(all_finite(result));
    return result;
}

std::string i_mismatch(const MemberCheck& check, std::string_view point,
                       std::string_view line_break) {
    const double section_i = check.section.i, calculation_i = check.calculation_i;
    if (check.section.shape == SectionShape::typed ||
        !(std::abs(section_i - calculation_i) > i_tolerance * calculation_i))
        return {};
    // As the field of I writes them: a batch message holds no grouping commas.
    return message::section_i_differs(general_text(section_i, point),
                                      general_text(calculation_i, point), line_break);
}

std::string_view shear_formula(SectionShape shape) {
    switch (shape) {
    case SectionShape::i_shape:
        return "τ = Q·S / (I·t1)";
    case SectionShape::circle:
        return "τ = 4·Q / (3·A)";
    case SectionShape::rectangle:
        return "τ = 1.5·Q / A";
    default: // κ, whatever it was typed as
        return "τ = κ·Q / A";
    }
}

// 0.8123 gives 82, and 1.001 gives 101, a failure. 1.0000000005 is brought just under 100 by the
// division and so rounds up to 100, a pass.
double ratio_hundredths(double ratio) {
    return std::ceil(ratio * 100 / (1 + ratio_tolerance));
}

// The rounding up is done before the text is made, so 1.001 is written as 1.01, the figure that
// Check::ok() judged.
std::string check_ratio_text(double ratio, std::string_view point) {
    return fixed_text(ratio_hundredths(ratio) / 100, 0, value_decimals, point);
}

std::string check_value_text(double value, std::string_view point) {
    return fixed_text(value, 0, value_decimals, point);
}

std::string_view verdict_text(bool ok) {
    return ok ? "OK" : "NG";
}

std::string_view relation_text(bool holds) {
    return holds ? "≦" : ">";
}

// The cells must follow the order of check_columns. The array's size comes from there, so one cell
// too many does not compile, but one too few would leave the last silently empty. The verdict
// covers all three checks together.
std::array<std::string, check_columns.size()> check_cells(const CheckResult& r,
                                                          std::string_view point) {
    return {
        check_value_text(r.moment_knm, point),       check_value_text(r.shear_kn, point),
        check_value_text(r.bending.value, point),    check_ratio_text(r.bending.ratio, point),
        check_value_text(r.shear.value, point),      check_ratio_text(r.shear.ratio, point),
        check_value_text(r.deflection.value, point), check_value_text(r.deflection.limit, point),
        check_ratio_text(r.deflection.ratio, point), std::string(verdict_text(r.ok()))};
}

} // namespace beam
