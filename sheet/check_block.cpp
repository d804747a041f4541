#include "sheet/check_block.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

#include "design/combination_checks.h"
#include "design/deflection_rule.h"
#include "design/material_checks.h"
#include "model/number_format.h"
#include "sheet/sheet_text.h"
#include "sheet/sheet_units.h"

namespace {

QString value_of(double v, std::string_view point) {
    return to_qstring(beam::check_value_text(v, point));
}

// An I as the field of I writes it, as the warning quotes it.
QString i_of(double i, std::string_view point) {
    return with_unit(to_qstring(beam::general_text(i, point)), sheet_unit::inertia);
}

// A dimension as typed, as the table of loads shows its numbers.
QString trimmed(const std::string& text) {
    return to_qstring(text).normalized(QString::NormalizationForm_KC).trimmed();
}

QString section_text(const beam::SectionTexts& s, std::string_view point, double kappa) {
    switch (s.shape) {
    case beam::SectionShape::rectangle:
        return QStringLiteral("矩形 B×H = %1×%2 mm").arg(trimmed(s.b), trimmed(s.h));
    case beam::SectionShape::circle:
        return QStringLiteral("円形 D = %1 mm").arg(trimmed(s.d));
    case beam::SectionShape::i_shape:
        return QStringLiteral("I形 B×H×t1×t2 = %1×%2×%3×%4 mm")
            .arg(trimmed(s.b), trimmed(s.h), trimmed(s.t1), trimmed(s.t2));
    default:
        return QStringLiteral("Z, A, κ = %1").arg(to_qstring(beam::general_text(kappa, point)));
    }
}

// A combined member's fb, fs, M and Q are each combination's, in its table.
std::vector<std::vector<CheckBlock::Item>> groups_of(const beam::CheckTexts& texts,
                                                     const beam::MemberCheck& m,
                                                     std::string_view point, bool combined) {
    const beam::CheckSection& s = m.section;
    const beam::CheckLimits& l = m.limits;
    std::vector<std::vector<CheckBlock::Item>> groups = {
        {{QStringLiteral("断面"), section_text(texts.section, point, s.kappa)}}};
    // A shape's I beside the one the calculation used, so that the reader sees they are one
    // member; a typed Z and A have none.
    if (s.shape != beam::SectionShape::typed)
        groups.push_back({{QStringLiteral("断面のI"), i_of(s.i, point)},
                          {QStringLiteral("計算のI"), i_of(m.calculation_i, point)}});
    groups.push_back({{QStringLiteral("Z"), with_unit(value_of(s.z, point), sheet_unit::modulus)},
                      {QStringLiteral("A"), with_unit(value_of(s.a, point), sheet_unit::area)}});
    if (s.shape == beam::SectionShape::i_shape)
        groups.push_back(
            {{QStringLiteral("S"), with_unit(value_of(s.s, point), sheet_unit::modulus)}});
    QString deflection = QStringLiteral("L/") + to_qstring(beam::general_text(l.n, point));
    if (l.limit_mm > 0)
        deflection += QStringLiteral("、%1 以下")
                          .arg(with_unit(value_of(l.limit_mm, point), sheet_unit::length));
    if (!combined)
        groups.push_back(
            {{QStringLiteral("fb"), with_unit(value_of(l.fb, point), sheet_unit::stress)},
             {QStringLiteral("fs"), with_unit(value_of(l.fs, point), sheet_unit::stress)}});
    groups.push_back({{QStringLiteral("たわみ制限"), deflection},
                      {QStringLiteral("α"), value_of(l.creep, point)}});
    if (combined)
        return groups;
    groups.push_back({{QStringLiteral("M"),
                       with_unit(value_of(m.result.moment_knm, point), sheet_unit::si_moment)},
                      {QStringLiteral("Q"),
                       with_unit(value_of(m.result.shear_kn, point), sheet_unit::si_force)}});
    return groups;
}

CheckBlock::Row row_of(QString formula, const beam::Check& c, QString unit,
                       std::string_view point) {
    return {std::move(formula),
            value_of(c.value, point),
            to_qstring(beam::relation_text(c.ok())),
            value_of(c.limit, point),
            std::move(unit),
            to_qstring(beam::check_ratio_text(c.ratio, point)),
            to_qstring(beam::verdict_text(c.ok()))};
}

// The deflection's row: α·δ against L/n, or against the limit in mm when that is smaller.
CheckBlock::Row deflection_row(const beam::CheckLimits& limits, const beam::Check& deflection,
                               std::string_view point, bool combined) {
    const bool by_ratio = !(limits.limit_mm > 0) || deflection.limit < limits.limit_mm;
    const QString under = combined ? QStringLiteral("G+P、") : QString();
    return row_of(QStringLiteral("α·δ（") + under +
                      (by_ratio ? QStringLiteral("L/n）") : QStringLiteral("制限値）")),
                  deflection, to_qstring(sheet_unit::length), point);
}

// The member's own weight, how it was had: steel's 7.85 t/m3 × A, timber's unit weight as
// typed × A, in N/m before kgf/m (1 kgf = 9.80665 N).
QString self_weight_text(const beam::Member& m, std::string_view point) {
    const double weight = m.loading->self_weight;
    const QString area = with_unit(value_of(m.section.a, point), sheet_unit::area);
    const QString kgf_per_m = with_unit(value_of(weight, point), "kgf/m");
    const QString laid = QStringLiteral("（G、全長に等分布）");
    if (m.material->material.kind == beam::MaterialKind::steel)
        return QStringLiteral("鋼材 %1 t/m3 × A = %1 t/m3 × %2 = %3")
                   .arg(to_qstring(beam::general_text(beam::steel_density_t_per_m3, point)), area,
                        kgf_per_m) +
               laid;
    const double gamma = m.loading->unit_weight;
    // kN/m3 × mm2 is 1e-3 N/m.
    return QStringLiteral("木材 γ × A = %1 kN/m3 × %2 = %3 = %4")
               .arg(to_qstring(beam::general_text(gamma, point)), area,
                    with_unit(value_of(gamma * m.section.a * 1e-3, point), "N/m"), kgf_per_m) +
           QStringLiteral("（γは入力値、G、全長に等分布）");
}

// What a material adds: its strengths with the notice that gives them, the duration, lb,
// the allowable stresses' derivations (or that they were typed), and the deflection as the
// notice on deflection asks it. A member checked under combinations has its region and
// self-weight in place of the duration, and each combination's derivations in its table;
// its deflection is that under G+P, `forces`.
std::vector<std::vector<CheckBlock::Item>>
material_groups(const beam::Member& m, const beam::MemberForces& forces, std::string_view point) {
    const beam::MemberMaterial& chosen = *m.material;
    const beam::Material& mat = chosen.material;
    const auto figure = [point](double v) { return to_qstring(beam::general_text(v, point)); };
    std::vector<std::vector<CheckBlock::Item>> groups;
    if (mat.kind == beam::MaterialKind::timber) {
        groups.push_back(
            {{QStringLiteral("材料"), to_qstring(mat.name) + QStringLiteral("（無等級材）")}});
        groups.push_back(
            {{QStringLiteral("Fb, Fs"),
              QStringLiteral("%1, %2（平12建告1452 第五号）")
                  .arg(to_qstring(beam::fixed_text(mat.timber.fb, 1, 1, point)),
                       with_unit(to_qstring(beam::fixed_text(mat.timber.fs, 1, 1, point)),
                                 sheet_unit::stress))}});
    } else {
        groups.push_back({{QStringLiteral("材料"), to_qstring(mat.name)}});
        groups.push_back(
            {{QStringLiteral("F"), with_unit(figure(chosen.steel_f), sheet_unit::stress) +
                                       QStringLiteral("（平12建告2464 第1）")}});
    }
    if (m.loading) {
        groups.push_back(
            {{QStringLiteral("荷重の組合せ"),
              to_qstring(beam::snow_region_name(m.loading->region)) +
                  QStringLiteral("（令82、下表）")}});
        if (m.loading->self_weight > 0)
            groups.push_back({{QStringLiteral("自重"), self_weight_text(m, point)}});
    } else {
        groups.push_back(
            {{QStringLiteral("荷重継続期間"), to_qstring(beam::duration_name(chosen.duration))}});
    }
    if (chosen.lb > 0)
        groups.push_back(
            {{QStringLiteral("lb"),
              with_unit(figure(chosen.lb), sheet_unit::length) + QStringLiteral("、C = ") +
                  figure(beam::lateral_buckling_c) + QStringLiteral("（平13国交告1024）")}});
    const beam::Allowable& a = chosen.allowable;
    // The figures of a typed fb stand for themselves; the buckling that it replaces says nothing.
    if (!m.fb_typed)
        for (const beam::DerivationLine& line : a.buckling)
            groups.push_back({{to_qstring(line.name), to_qstring(line.text)}});
    const auto derivation = [](bool typed, const std::string& text, std::string_view source) {
        return typed ? QStringLiteral("入力値")
                     : to_qstring(text) + u'（' + to_qstring(source) + u'）';
    };
    if (!m.loading) {
        groups.push_back(
            {{QStringLiteral("fb算定"), derivation(m.fb_typed, a.fb_text, a.fb_source)}});
        groups.push_back(
            {{QStringLiteral("fs算定"), derivation(m.fs_typed, a.fs_text, a.fs_source)}});
    }
    groups.push_back({{m.loading ? QStringLiteral("たわみ（G+P）") : QStringLiteral("たわみ"),
                       to_qstring(beam::deflection_rule_text(m.limits.creep, forces.deflection,
                                                             forces.span, m.limits.n, point))}});
    groups.push_back({{QStringLiteral("D/L"), to_qstring(beam::depth_ratio_text(
                                                  mat.kind, m.depth_mm, forces.span, point))}});
    return groups;
}

// The figures of a member checked: its groups, the three checks and the verdict.
void fill_block(CheckBlock& block, const beam::CheckTexts& texts, const beam::MemberCheck& m,
                std::string_view point) {
    const beam::CheckResult& r = m.result;
    block.groups = groups_of(texts, m, point, false);
    block.rows = {
        row_of(to_qstring(beam::bending_formula), r.bending, to_qstring(sheet_unit::stress), point),
        row_of(to_qstring(beam::shear_formula(m.section.shape)), r.shear,
               to_qstring(sheet_unit::stress), point),
        deflection_row(m.limits, r.deflection, point, false)};
    block.verdict = to_qstring(beam::verdict_text(r.ok()));
    block.warning = to_qstring(beam::i_mismatch(m, point, "\n"));
}

// How a combination's allowable stresses were had, each with the provision that gives it;
// one provision for both when they share it.
QString allowable_text(const beam::CombinationCheck& c) {
    const QString fb = to_qstring(c.fb_text), fs = to_qstring(c.fs_text);
    if (c.fb_source == c.fs_source)
        return fb + u'、' + fs + u'（' + to_qstring(c.fb_source) + u'）';
    return fb + u'（' + to_qstring(c.fb_source) + QStringLiteral("）、") + fs + u'（' +
           to_qstring(c.fs_source) + u'）';
}

// Everything of a member checked under its combinations but the material's lines, which
// weigh the forces under G+P that this gives; nothing when the checks refuse, the refusal
// in the block.
std::optional<beam::MemberForces> fill_combined(CheckBlock& block, const beam::CheckTexts& texts,
                                                const beam::Member& member,
                                                const beam::BeamTexts& input,
                                                const beam::BeamCalculation& calculation,
                                                std::string_view point) {
    const auto checks = beam::check_combinations(member, input, point);
    if (!checks) {
        block.refusal = QStringLiteral("検定できません：") + to_qstring(checks.error().why);
        return std::nullopt;
    }
    const beam::CombinationCheck& governing = checks->combinations[checks->governing];
    const beam::MemberCheck m{member.section, member.limits, governing.result,
                              calculation.moment_of_area};
    block.groups = groups_of(texts, m, point, true);
    block.rows = {deflection_row(member.limits, checks->deflection, point, true)};
    block.verdict = to_qstring(beam::verdict_text(checks->ok()));
    block.warning = to_qstring(beam::i_mismatch(m, point, "\n"));
    CheckBlock::Combined& combined = block.combined.emplace();
    for (std::size_t row = 0; row < combined.cases.size(); ++row)
        combined.cases[row] = to_qstring(beam::load_case_letter(member.loading->cases[row]));
    combined.region = to_qstring(beam::snow_region_name(member.loading->region));
    combined.self_weight = member.loading->self_weight > 0;
    const QString stress = to_qstring(sheet_unit::stress);
    for (std::size_t j = 0; j < checks->combinations.size(); ++j) {
        const beam::CombinationCheck& c = checks->combinations[j];
        const beam::CheckResult& r = c.result;
        combined.combinations.push_back(
            {to_qstring(beam::combination_name(c.combination)), value_of(r.moment_knm, point),
             value_of(r.shear_kn, point),
             row_of(to_qstring(beam::bending_formula), r.bending, stress, point),
             row_of(to_qstring(beam::shear_formula(member.section.shape)), r.shear, stress, point),
             to_qstring(beam::verdict_text(r.bending.ok() && r.shear.ok())),
             allowable_text(c), j == checks->governing});
    }
    const QString governing_name = to_qstring(beam::combination_name(governing.combination));
    const QString governing_ratio = to_qstring(beam::check_ratio_text(governing.ratio(), point));
    combined.governing = QStringLiteral("%1（検定比 %2）").arg(governing_name, governing_ratio);
    const bool all_hold = std::all_of(checks->combinations.begin(), checks->combinations.end(),
                                      [](const beam::CombinationCheck& c) {
                                          return c.result.bending.ok() && c.result.shear.ok();
                                      });
    combined.summary =
        QStringLiteral("曲げ・せん断 %1（決定組合せ %2、検定比 %3）　たわみ（G+P） %4（検定比 %5）")
            .arg(to_qstring(beam::verdict_text(all_hold)), governing_name, governing_ratio,
                 to_qstring(beam::verdict_text(checks->deflection.ok())),
                 to_qstring(beam::check_ratio_text(checks->deflection.ratio, point)));
    // The very forces of the deflection checked.
    return checks->under_gp;
}

// The block of a member checked; one named by its material or a rolled shape has the
// material's lines before the limits. A member checked under combinations needs `input`.
CheckBlock member_block(const beam::CheckTexts& texts, const beam::BeamTexts* input,
                        const beam::BeamCalculation& calculation, std::string_view point) {
    CheckBlock block;
    const auto member = beam::parse_member(texts, point);
    if (!member) {
        block.refusal = QStringLiteral("検定できません：") + to_qstring(member.error().why);
        return block;
    }
    beam::MemberForces forces;
    if (member->loading) {
        if (!input) {
            block.refusal = QStringLiteral("検定できません：荷重の組合せには梁の入力が要ります");
            return block;
        }
        const auto under_gp = fill_combined(block, texts, *member, *input, calculation, point);
        if (!under_gp)
            return block;
        forces = *under_gp;
    } else {
        fill_block(block, texts, beam::check_member(*member, calculation), point);
        forces = beam::member_forces(calculation);
    }
    if (member->rolled)
        block.groups.front() = {
            {QStringLiteral("断面"), QStringLiteral("形鋼 ") +
                                         to_qstring(beam::rolled_shape_name(*member->rolled)) +
                                         QStringLiteral("（JIS G 3192）")}};
    if (member->material) {
        auto lines = material_groups(*member, forces, point);
        // After the section's figures, before the fb and fs they give (the limits of
        // deflection when each combination has its own).
        const auto limits =
            std::find_if(block.groups.begin(), block.groups.end(), [](const auto& g) {
                return g.front().name == u"fb" || g.front().name == u"たわみ制限";
            });
        block.groups.insert(limits, lines.begin(), lines.end());
        // The notice on deflection gives the limit and the factor.
        for (auto& group : block.groups)
            if (group.front().name == u"たわみ制限")
                group.front().value += QStringLiteral("（平12建告1459）");
    }
    return block;
}

CheckBlock computed_block(const beam::CheckTexts& texts, const beam::BeamTexts* input,
                          const beam::BeamCalculation& calculation, std::string_view point) {
    CheckBlock block;
    if (!calculation.computed()) {
        block.refusal = QStringLiteral("計算結果がないため検定できません");
        return block;
    }
    return member_block(texts, input, calculation, point);
}

} // namespace

CheckBlock check_block(const beam::CheckTexts& texts, const beam::BeamTexts& input,
                       const beam::BeamCalculation& calculation, std::string_view point) {
    return computed_block(texts, &input, calculation, point);
}

CheckBlock check_block(const beam::CheckTexts& texts, const beam::BeamCalculation& calculation,
                       std::string_view point) {
    return computed_block(texts, nullptr, calculation, point);
}
