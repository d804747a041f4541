#include "design/member_input.h"

#include <algorithm>
#include <string>
#include <utility>

#include "design/deflection_rule.h"
#include "design/rolled_section.h"
#include "model/U_ClassTka.h"
#include "model/field_text.h"
#include "model/number_parse.h"

namespace beam {

namespace {

// A rolled shape's name, else the dimensions or the typed Z and A.
Result<Member> parse_section(const SectionTexts& in, std::string_view point) {
    Member member;
    if (!is_blank_text(in.rolled)) {
        const auto shape = find_rolled_shape(in.rolled);
        if (!shape)
            return unexpected(shape.error());
        member.rolled = *shape;
        member.section = rolled_section(*shape, point);
        member.depth_mm = shape->h;
        return member;
    }
    const auto section = check_section(in, point);
    if (!section)
        return unexpected(section.error());
    member.section = *section;
    // The depth that 告示1459 weighs against the span: H of a bar or an I, D of a round bar.
    if (section->shape == SectionShape::circle)
        member.depth_mm = section->mm.d;
    else if (section->shape != SectionShape::typed)
        member.depth_mm = section->mm.h;
    return member;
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

// What the steel's F and lateral buckling weigh of a section: its thickest plate (a bar's
// smaller side, a round bar's diameter) and the plates of an I.
Result<MemberGeometry> geometry_of(const CheckSection& s, double lb) {
    MemberGeometry g;
    g.lb = lb;
    switch (s.shape) {
    case SectionShape::rectangle:
        g.thickest_mm = std::min(s.mm.b, s.mm.h);
        break;
    case SectionShape::circle:
        g.thickest_mm = s.mm.d;
        break;
    case SectionShape::i_shape:
        g.plates = IPlates{s.mm.h, s.mm.b, s.mm.t1, s.mm.t2};
        g.thickest_mm = std::max(s.mm.t1, s.mm.t2);
        break;
    default:
        return unexpected(Failure{"section",
                                  "鋼材の基準強度Fは板厚によるため、断面を寸法か形鋼名で入力して"
                                  "ください",
                                  0});
    }
    return g;
}

// The allowable stresses the material gives this section.
Result<MemberMaterial> material_of(const Chosen& c, const CheckSection& section,
                                   std::string_view point) {
    // Only steel's stresses weigh the plates; timber takes a typed Z and A as well.
    const auto geometry = c.material.kind == MaterialKind::steel
                              ? geometry_of(section, c.lb)
                              : Result<MemberGeometry>(MemberGeometry{});
    if (!geometry)
        return unexpected(geometry.error());
    MemberMaterial out;
    out.material = c.material;
    out.duration = c.duration;
    out.lb = c.lb;
    out.geometry = *geometry;
    if (c.material.kind == MaterialKind::steel)
        if (const auto f = steel_f(c.material.steel, geometry->thickest_mm))
            out.steel_f = *f;
    auto allowable = allowable_stress(c.material, c.duration, *geometry, point);
    if (!allowable)
        return unexpected(allowable.error());
    // Only a long unbraced length takes fb below what the checks can weigh.
    if (!check_range::stress.holds(allowable->fb))
        return unexpected(Failure{"lb", "横座屈の長さlbが長すぎて許容曲げ応力度が求まりません", 0});
    out.allowable = std::move(*allowable);
    return out;
}

// Any figure check_limits takes, standing for a blank fb or fs until the material's own
// replaces it.
constexpr const char* stand_in = "1";

// The limits as typed, a material's in place of blanks.
Result<CheckLimits> limits_of(LimitTexts typed, Member& member, std::string_view point) {
    const auto& material = member.material;
    if (material) {
        member.fb_typed = !is_blank_text(typed.fb);
        member.fs_typed = !is_blank_text(typed.fs);
        if (!member.fb_typed)
            typed.fb = std::string(stand_in);
        if (!member.fs_typed)
            typed.fs = std::string(stand_in);
        typed = deflection_limits(material->material.kind, std::move(typed));
    }
    auto limits = check_limits(typed, point);
    if (!limits)
        return unexpected(limits.error());
    if (!member.fb_typed)
        limits->fb = material->allowable.fb;
    if (!member.fs_typed)
        limits->fs = material->allowable.fs;
    return limits;
}

// The member's own weight, kgf/m: steel's from its area ("yes"), timber's from a unit weight
// typed in kN/m3, which is kept for the sheet to show.
struct SelfWeight {
    double kgf_per_m = 0, unit_weight = 0;
};
Result<SelfWeight> self_weight_of(const std::string& text, const Member& member,
                                  std::string_view point) {
    constexpr std::string_view column = "self_weight";
    const std::string_view t = trim_blanks(text);
    if (t.empty())
        return SelfWeight{};
    if (member.material->material.kind == MaterialKind::steel) {
        if (t != "yes")
            return refuse(column, "鋼材の自重はyesで求めます（7.85 t/m3）");
        return SelfWeight{steel_self_weight(member.section.a), 0};
    }
    if (t == "yes")
        return refuse(column, "木材の自重は単位体積重量（kN/m3）を入力してください");
    const auto unit_weight = typed_real_number(t, point);
    if (!unit_weight || *unit_weight < least_unit_weight || *unit_weight > most_unit_weight)
        return refuse(column, "木材の単位体積重量は0.01～100 kN/m3で入力してください");
    // A slot holds no more; a typed A can ask for more.
    const double weight = timber_self_weight(*unit_weight, member.section.a);
    if (weight > TKa::most_weight)
        return refuse(column, "自重が荷重の上限（99999 kgf/m）を超えます");
    return SelfWeight{weight, *unit_weight};
}

// The cases, region and self-weight; they need a material, whose kind gives the durations'
// factors, and leave the duration to the combinations.
Result<MemberLoading> loading_of(const CheckTexts& texts, const Member& member,
                                 std::string_view point) {
    if (!member.material)
        return refuse("material", "荷重の組合せには材料（material）が要ります");
    if (!is_blank_text(texts.duration))
        return refuse("duration", "荷重の種類（case）があるときは、継続期間は組合せが決めます");
    const CombinationTexts& typed = *texts.combinations;
    MemberLoading loading;
    for (std::size_t row = 0; row < typed.cases.size(); ++row) {
        const auto c = parse_load_case(typed.cases[row], "case" + std::to_string(row + 1));
        if (!c)
            return unexpected(c.error());
        loading.cases[row] = *c;
    }
    const auto region = parse_snow_region(typed.snow_region);
    if (!region)
        return unexpected(region.error());
    loading.region = *region;
    const auto weight = self_weight_of(typed.self_weight, member, point);
    if (!weight)
        return unexpected(weight.error());
    loading.self_weight = weight->kgf_per_m;
    loading.unit_weight = weight->unit_weight;
    return loading;
}

} // namespace

Result<Member> parse_member(const CheckTexts& texts, std::string_view point) {
    auto member = parse_section(texts.section, point);
    if (!member)
        return unexpected(member.error());
    const auto choice = chosen(texts, point);
    if (!choice)
        return unexpected(choice.error());
    if (*choice) {
        auto material = material_of(**choice, member->section, point);
        if (!material)
            return unexpected(material.error());
        member->material = std::move(*material);
    }
    const auto limits = limits_of(texts.limits, *member, point);
    if (!limits)
        return unexpected(limits.error());
    member->limits = *limits;
    if (texts.combinations) {
        const auto loading = loading_of(texts, *member, point);
        if (!loading)
            return unexpected(loading.error());
        member->loading = *loading;
    }
    return member;
}

} // namespace beam
