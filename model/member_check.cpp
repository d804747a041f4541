#include "model/member_check.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "model/field_text.h"
#include "model/input_limits.h"
#include "model/messages.h"
#include "model/number_format.h"
#include "model/number_parse.h"
#include "model/quantity.h"
#include "model/sections.h"

namespace beam {

namespace {

using SectionOrRefusal = Expected<CheckSection, CheckRefusal>;
using LimitsOrRefusal = Expected<CheckLimits, CheckRefusal>;

constexpr double ratio_tolerance = 1e-9;
constexpr int value_decimals = 2;

Unexpected<CheckRefusal> refuse(CheckField field, std::string_view why) {
    return unexpected(CheckRefusal{field, why});
}

constexpr int largest_of(int digits) {
    int v = 1;
    for (int k = 0; k < digits; ++k)
        v *= 10;
    return v - 1;
}

// A dimension as the helpers read it, kept within what their fields can hold so that the
// helper's integer formula cannot overflow on text from outside.
std::optional<int> dimension(std::string_view text, int digits) {
    const int v = lenient_int(text, 0);
    if (v < 1 || v > largest_of(digits))
        return std::nullopt;
    return v;
}

// A real as typed: full-width digits, as an input method commits them, count as the input
// window counts them.
std::optional<double> typed_real(std::string_view text, std::string_view point) {
    return real_number(ascii_digits(text), point);
}

std::optional<double> positive(std::string_view text, std::string_view point) {
    const auto v = typed_real(text, point);
    if (!v || !(*v > 0))
        return std::nullopt;
    return v;
}

// B then H, refused as the helpers refuse them.
struct Outline {
    int b, h;
};
Expected<Outline, CheckRefusal> outline(const SectionTexts& in) {
    const auto b = dimension(in.b, typing_limit::section);
    if (!b)
        return refuse(CheckField::b, message::breadth);
    const auto h = dimension(in.h, typing_limit::section);
    if (!h)
        return refuse(CheckField::h, message::depth);
    return Outline{*b, *h};
}

SectionOrRefusal rectangle(const SectionTexts& in) {
    const auto bh = outline(in);
    if (!bh)
        return unexpected(bh.error());
    const double bb = bh->b, hh = bh->h;
    return CheckSection{
        .shape = SectionShape::rectangle, .z = bb * hh * hh / 6, .a = bb * hh, .kappa = 1.5};
}

SectionOrRefusal circle(const SectionTexts& in) {
    const auto d = dimension(in.d, typing_limit::section);
    if (!d)
        return refuse(CheckField::d, message::diameter);
    const double dd = *d;
    return CheckSection{.shape = SectionShape::circle,
                        .z = std::numbers::pi * dd * dd * dd / 32,
                        .a = std::numbers::pi * dd * dd / 4,
                        .kappa = 4.0 / 3.0};
}

// The I that the helper writes into the field, read back as the number it is.
std::optional<double> helper_i(const SectionTexts& in) {
    const auto text = i_section(in.b, in.h, in.t1, in.t2);
    if (!text)
        return std::nullopt;
    long long v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc{} || end != text->data() + text->size() || v <= 0)
        return std::nullopt;
    return static_cast<double>(v);
}

SectionOrRefusal i_shape(const SectionTexts& in) {
    const auto bh = outline(in);
    if (!bh)
        return unexpected(bh.error());
    const auto t1 = dimension(in.t1, typing_limit::thickness);
    if (!t1)
        return refuse(CheckField::t1, message::web);
    const auto t2 = dimension(in.t2, typing_limit::thickness);
    if (!t2)
        return refuse(CheckField::t2, message::flange);
    // Beyond these the helper's formula no longer describes an I: its voids turn negative,
    // or the web vanishes and the width at the axis is no longer t1.
    if (*t1 > bh->b)
        return refuse(CheckField::t1, message::web_wider);
    if (2 * *t2 >= bh->h)
        return refuse(CheckField::t2, message::flanges_meet);
    const auto i = helper_i(in);
    if (!i) // not for the dimensions let through above
        return refuse(CheckField::b, message::breadth);
    const double bb = bh->b, hh = bh->h, web = *t1, flange = *t2;
    const double web_half = hh / 2 - flange;
    return CheckSection{.shape = SectionShape::i_shape,
                        .z = *i / (hh / 2),
                        .a = 2 * bb * flange + (hh - 2 * flange) * web,
                        .s = bb * flange * (hh - flange) / 2 + web * web_half * web_half / 2,
                        .i = *i,
                        .t1 = web};
}

SectionOrRefusal typed(const SectionTexts& in, std::string_view point) {
    const auto z = positive(in.z, point);
    if (!z)
        return refuse(CheckField::z, message::section_modulus);
    const auto a = positive(in.a, point);
    if (!a)
        return refuse(CheckField::a, message::area);
    double kappa = 1.5;
    if (!is_blank_text(in.kappa)) {
        const auto k = positive(in.kappa, point);
        if (!k)
            return refuse(CheckField::kappa, message::shear_factor);
        kappa = *k;
    }
    return CheckSection{.shape = SectionShape::typed, .z = *z, .a = *a, .kappa = kappa};
}

// A blank optional field takes `blank`; anything else must pass `valid`.
template <class Valid>
std::optional<double> optional_field(std::string_view text, std::string_view point, double blank,
                                     Valid valid) {
    if (is_blank_text(text))
        return blank;
    const auto v = typed_real(text, point);
    if (!v || !valid(*v))
        return std::nullopt;
    return v;
}

Check make_check(double value, double limit) {
    return {.value = value, .limit = limit, .ratio = value / limit};
}

} // namespace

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

SectionOrRefusal check_section(const SectionTexts& in, std::string_view point) {
    switch (in.shape) {
    case SectionShape::rectangle:
        return rectangle(in);
    case SectionShape::circle:
        return circle(in);
    case SectionShape::i_shape:
        return i_shape(in);
    default:
        return typed(in, point);
    }
}

LimitsOrRefusal check_limits(const LimitTexts& in, std::string_view point) {
    CheckLimits limits;
    const auto fb = positive(in.fb, point);
    if (!fb)
        return refuse(CheckField::fb, message::bending_allowance);
    const auto fs = positive(in.fs, point);
    if (!fs)
        return refuse(CheckField::fs, message::shear_allowance);
    const auto above_zero = [](double v) { return v > 0; };
    const auto n = optional_field(in.n, point, 300, above_zero);
    if (!n)
        return refuse(CheckField::n, message::span_ratio);
    const auto limit_mm = optional_field(in.limit_mm, point, 0, above_zero);
    if (!limit_mm)
        return refuse(CheckField::limit_mm, message::deflection_limit);
    const auto creep = optional_field(in.creep, point, 1.0, [](double v) { return v >= 1; });
    if (!creep)
        return refuse(CheckField::creep, message::creep);
    return CheckLimits{.fb = *fb, .fs = *fs, .n = *n, .limit_mm = *limit_mm, .creep = *creep};
}

MemberForces member_forces(const TQmdSeries& shear, const TQmdSeries& moment,
                           const TQmdSeries& deflection, int span) {
    return {.moment = moment.absmax,
            .shear = shear.absmax,
            .deflection = deflection.absmax,
            .span = span};
}

MemberForces member_forces(const BeamCalculation& calculation) {
    const auto series = [&](Quantity q) -> const TQmdSeries& {
        return calculation.series[static_cast<int>(q)];
    };
    return member_forces(series(Quantity::shear), series(Quantity::moment),
                         series(Quantity::deflection), calculation.span);
}

bool Check::ok() const {
    return ratio_hundredths(ratio) <= 100;
}

CheckResult check_member(const MemberForces& forces, const CheckSection& section,
                         const CheckLimits& limits) {
    const double moment_nmm = forces.moment * newtons_per_kgf;
    const double shear_n = forces.shear * newtons_per_kgf;
    double deflection_limit = forces.span / limits.n;
    if (limits.limit_mm > 0 && limits.limit_mm < deflection_limit)
        deflection_limit = limits.limit_mm;
    return {.moment_knm = moment_nmm / 1e6,
            .shear_kn = shear_n / 1e3,
            .bending = make_check(moment_nmm / section.z, limits.fb),
            .shear = make_check(section.max_shear_stress(shear_n), limits.fs),
            .deflection = make_check(limits.creep * forces.deflection, deflection_limit)};
}

Expected<MemberCheck, CheckRefusal>
check_member(const CheckTexts& texts, const BeamCalculation& calculation, std::string_view point) {
    const auto section = check_section(texts.section, point);
    if (!section)
        return unexpected(section.error());
    const auto limits = check_limits(texts.limits, point);
    if (!limits)
        return unexpected(limits.error());
    return MemberCheck{.section = *section,
                       .limits = *limits,
                       .result = check_member(member_forces(calculation), *section, *limits)};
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

double ratio_hundredths(double ratio) {
    return std::ceil(ratio * 100 / (1 + ratio_tolerance));
}

std::string check_ratio_text(double ratio, std::string_view point) {
    return fixed_text(ratio_hundredths(ratio) / 100, 0, value_decimals, point);
}

std::string check_value_text(double value, std::string_view point) {
    return fixed_text(value, 0, value_decimals, point);
}

std::string_view verdict_text(bool ok) {
    return ok ? "OK" : "NG";
}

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
