#include "design/material_checks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "design/deflection_rule.h"
#include "model/field_text.h"
#include "model/number_format.h"
#include "model/number_parse.h"

namespace beam {

namespace {

double mm_of(std::string_view text, std::string_view point) {
    return typed_real_number(text, point).value_or(0);
}

// What the steel's F and lateral buckling read of a section of dimensions, already taken by
// the checks: its thickest plate (a bar's smaller side, a round bar's diameter) and the
// plates of an I.
Result<MemberGeometry> geometry_of(const SectionTexts& s, std::string_view point) {
    MemberGeometry g;
    switch (s.shape) {
    case SectionShape::rectangle:
        g.thickest_mm = std::min(mm_of(s.b, point), mm_of(s.h, point));
        break;
    case SectionShape::circle:
        g.thickest_mm = mm_of(s.d, point);
        break;
    case SectionShape::i_shape:
        g.plates =
            IPlates{mm_of(s.h, point), mm_of(s.b, point), mm_of(s.t1, point), mm_of(s.t2, point)};
        g.thickest_mm = std::max(g.plates->t1, g.plates->t2);
        break;
    default:
        return unexpected(Failure{"section",
                                  "鋼材の基準強度Fは板厚によるため、断面を寸法か形鋼名で入力して"
                                  "ください",
                                  0});
    }
    return g;
}

// The member's depth, which 告示1459 weighs against the span: H of a bar or an I, D of a
// round bar; a typed Z and A have none.
std::optional<double> depth_of(const SectionTexts& s, std::string_view point) {
    switch (s.shape) {
    case SectionShape::rectangle:
    case SectionShape::i_shape:
        return mm_of(s.h, point);
    case SectionShape::circle:
        return mm_of(s.d, point);
    default:
        return std::nullopt;
    }
}

MemberGeometry geometry_of(const RolledShape& r) {
    return {.thickest_mm = shape_thickest(r), .plates = IPlates{r.h, r.b, r.t1, r.t2}};
}

// The material, its duration and lb as typed; nothing when the material is blank, which
// leaves the duration and lb nothing to say.
struct Chosen {
    Material material;
    Duration duration;
    double lb;
};
Result<std::optional<Chosen>> chosen(const CheckTexts& t, std::string_view point) {
    if (is_blank_text(t.material)) {
        constexpr std::string_view why = "材料（material）のない行では使えません";
        if (!is_blank_text(t.duration))
            return unexpected(Failure{"duration", std::string(why), 0});
        if (!is_blank_text(t.lb))
            return unexpected(Failure{"lb", std::string(why), 0});
        return std::optional<Chosen>();
    }
    const auto material = find_material(t.material);
    if (!material)
        return unexpected(material.error());
    const auto duration = parse_duration(t.duration);
    if (!duration)
        return unexpected(duration.error());
    const auto lb = parse_unbraced_length(t.lb, point);
    if (!lb)
        return unexpected(lb.error());
    if (*lb > 0 && material->kind == MaterialKind::timber)
        return unexpected(Failure{"lb", "横座屈の長さlbは鋼材のH形断面にだけ入力できます", 0});
    return std::optional(Chosen{*material, *duration, *lb});
}

// Any figure check_limits takes, standing for a blank fb or fs until the material's own
// replaces it.
constexpr const char* stand_in = "1";

} // namespace

Result<MaterialCheck> check_member_with_material(const CheckTexts& texts,
                                                 const BeamCalculation& calculation,
                                                 std::string_view point) {
    MaterialCheck out;
    if (!is_blank_text(texts.section.rolled)) {
        const auto shape = find_rolled_shape(texts.section.rolled);
        if (!shape)
            return unexpected(shape.error());
        out.rolled = *shape;
        out.check.section = rolled_section(*shape, point);
        out.depth_mm = shape->h;
    } else {
        const auto section = check_section(texts.section, point);
        if (!section)
            return unexpected(section.error());
        out.check.section = *section;
        out.depth_mm = depth_of(texts.section, point);
    }
    const auto choice = chosen(texts, point);
    if (!choice)
        return unexpected(choice.error());
    LimitTexts typed = texts.limits;
    if (*choice) {
        const Chosen& c = **choice;
        out.material = c.material;
        out.duration = c.duration;
        out.lb = c.lb;
        auto geometry = out.rolled ? Result<MemberGeometry>(geometry_of(*out.rolled))
                                   : geometry_of(texts.section, point);
        if (!geometry)
            return unexpected(geometry.error());
        geometry->lb = c.lb;
        if (c.material.kind == MaterialKind::steel)
            if (const auto f = steel_f(c.material.steel, geometry->thickest_mm))
                out.steel_f = *f;
        auto allowable = allowable_stress(c.material, c.duration, *geometry, point);
        if (!allowable)
            return unexpected(allowable.error());
        // Only a long unbraced length takes fb below what the checks can weigh.
        if (!check_range::stress.holds(allowable->fb))
            return unexpected(
                Failure{"lb", "横座屈の長さlbが長すぎて許容曲げ応力度が求まりません", 0});
        out.allowable = std::move(*allowable);
        out.fb_typed = !is_blank_text(typed.fb);
        out.fs_typed = !is_blank_text(typed.fs);
        if (!out.fb_typed)
            typed.fb = std::string(stand_in);
        if (!out.fs_typed)
            typed.fs = std::string(stand_in);
        typed = deflection_limits(c.material.kind, std::move(typed));
    }
    auto limits = check_limits(typed, point);
    if (!limits)
        return unexpected(limits.error());
    if (!out.fb_typed)
        limits->fb = out.allowable->fb;
    if (!out.fs_typed)
        limits->fs = out.allowable->fs;
    out.check.limits = *limits;
    out.check.result = check_member(member_forces(calculation), out.check.section, *limits);
    out.check.calculation_i = calculation.moment_of_area;
    return out;
}

std::array<std::string, allowable_columns.size()> allowable_cells(const CheckResult& r,
                                                                  std::string_view point) {
    return {check_value_text(r.bending.limit, point), check_value_text(r.shear.limit, point)};
}

} // namespace beam
