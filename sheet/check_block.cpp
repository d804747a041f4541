#include "sheet/check_block.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

#include "model/number_format.h"
#include "sheet/sheet_text.h"

namespace {

// In tenths of a millimetre, as the rest of the sheet.
constexpr int heading_pixels = 42, text_pixels = 28, line_height = 42;
constexpr int indent = 40, value_column = 200, second_column = 470, pair_gap = 30;
// The table of checks: the right edges of value, limit and ratio, the left of unit and
// verdict, from the block's left edge.
constexpr int value_right = 420, limit_right = 555, unit_left = 570, ratio_right = 725,
              verdict_left = 740;

QString value_of(double v, std::string_view point) {
    return to_qstring(beam::check_value_text(v, point));
}

QString trimmed(const std::string& text) {
    return to_qstring(text).trimmed();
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

QString shear_formula(const beam::CheckSection& s, std::string_view point) {
    switch (s.shape) {
    case beam::SectionShape::i_shape:
        return QStringLiteral("τ = Q·S / (I·t1)");
    case beam::SectionShape::circle:
        return QStringLiteral("τ = 4·Q / (3·A)");
    default:
        return QStringLiteral("τ = %1·Q / A").arg(to_qstring(beam::general_text(s.kappa, point)));
    }
}

std::vector<std::vector<CheckBlock::Item>>
groups_of(const beam::CheckTexts& texts, const beam::MemberCheck& m, std::string_view point) {
    const beam::CheckSection& s = m.section;
    const beam::CheckLimits& l = m.limits;
    std::vector<std::vector<CheckBlock::Item>> groups = {
        {{QStringLiteral("断面"), section_text(texts.section, point, s.kappa)}},
        {{QStringLiteral("Z"), value_of(s.z, point) + QStringLiteral(" mm3")},
         {QStringLiteral("A"), value_of(s.a, point) + QStringLiteral(" mm2")}}};
    if (s.shape == beam::SectionShape::i_shape)
        groups.push_back({{QStringLiteral("I"),
                           to_qstring(beam::general_text(s.i, point)) + QStringLiteral(" mm4")},
                          {QStringLiteral("S"), value_of(s.s, point) + QStringLiteral(" mm3")}});
    QString deflection = QStringLiteral("L/") + to_qstring(beam::general_text(l.n, point));
    if (l.limit_mm > 0)
        deflection += QStringLiteral("、%1 mm 以下").arg(value_of(l.limit_mm, point));
    groups.push_back({{QStringLiteral("fb"), value_of(l.fb, point) + QStringLiteral(" N/mm2")},
                      {QStringLiteral("fs"), value_of(l.fs, point) + QStringLiteral(" N/mm2")}});
    groups.push_back({{QStringLiteral("たわみ制限"), deflection},
                      {QStringLiteral("c"), value_of(l.creep, point)}});
    groups.push_back(
        {{QStringLiteral("M"), value_of(m.result.moment_knm, point) + QStringLiteral(" kN·m")},
         {QStringLiteral("Q"), value_of(m.result.shear_kn, point) + QStringLiteral(" kN")}});
    return groups;
}

CheckBlock::Row row_of(QString formula, const beam::Check& c, QString unit,
                       std::string_view point) {
    return {std::move(formula),
            value_of(c.value, point),
            value_of(c.limit, point),
            std::move(unit),
            to_qstring(beam::check_ratio_text(c.ratio, point)),
            to_qstring(beam::verdict_text(c.ok()))};
}

} // namespace

CheckBlock check_block(const beam::CheckTexts& texts, const beam::BeamCalculation& calculation,
                       std::string_view point) {
    CheckBlock block;
    if (!calculation.computed()) {
        block.refusal = QStringLiteral("計算結果がないため検定できません");
        return block;
    }
    const auto checked = beam::check_member(texts, calculation, point);
    if (!checked) {
        block.refusal = QStringLiteral("検定できません：") + to_qstring(checked.error().message);
        return block;
    }
    const beam::CheckResult& r = checked->result;
    const bool by_ratio =
        !(checked->limits.limit_mm > 0) || r.deflection.limit < checked->limits.limit_mm;
    block.groups = groups_of(texts, *checked, point);
    block.rows = {
        row_of(QStringLiteral("σb = M / Z"), r.bending, QStringLiteral("N/mm2"), point),
        row_of(shear_formula(checked->section, point), r.shear, QStringLiteral("N/mm2"), point),
        row_of(by_ratio ? QStringLiteral("c·δ ≦ L/n") : QStringLiteral("c·δ ≦ 制限値"),
               r.deflection, QStringLiteral("mm"), point)};
    block.verdict = to_qstring(beam::verdict_text(r.ok()));
    return block;
}

QStringList check_block_lines(const CheckBlock& block) {
    if (!block.refusal.isEmpty())
        return {QStringLiteral("検定\t") + block.refusal};
    QStringList lines;
    for (const auto& group : block.groups)
        for (const CheckBlock::Item& item : group)
            lines << item.name + u'\t' + item.value;
    for (const CheckBlock::Row& row : block.rows)
        lines << QStringList{row.formula, row.value + u' ' + row.unit, row.limit + u' ' + row.unit,
                             row.ratio, row.verdict}
                     .join(u'\t');
    lines << QStringLiteral("判定\t") + block.verdict;
    return lines;
}

int paint_check_block(QPainter& p, const CheckBlock& block, int x, int y, int width) {
    p.setFont(sheet_font(heading_pixels, true));
    p.drawText(QPoint(x, y), QStringLiteral("検定"));
    p.setFont(sheet_font(text_pixels));
    const int left = x + indent;
    if (!block.refusal.isEmpty()) {
        // A message may be long: wrapped within the block, never past it.
        const QRect area(left, y + line_height - text_pixels, width - indent, 4 * line_height);
        QRect used;
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, block.refusal, &used);
        return used.bottom();
    }
    for (const auto& group : block.groups) {
        y += line_height;
        // The first item in columns, name and value; the next one beside it as "name = value".
        p.drawText(QPoint(left, y), group[0].name);
        p.drawText(QPoint(left + value_column, y), group[0].value);
        int at = left + value_column + p.fontMetrics().horizontalAdvance(group[0].value);
        for (std::size_t k = 1; k < group.size(); ++k) {
            const QString text = group[k].name + QStringLiteral(" = ") + group[k].value;
            at = std::max(at + pair_gap, left + second_column);
            p.drawText(QPoint(at, y), text);
            at += p.fontMetrics().horizontalAdvance(text);
        }
    }
    const auto right = [&p](int edge, int baseline, const QString& text) {
        p.drawText(QPoint(edge - p.fontMetrics().horizontalAdvance(text), baseline), text);
    };
    y += line_height;
    const int table = x;
    p.drawText(QPoint(table, y), QStringLiteral("検定項目"));
    right(table + value_right, y, QStringLiteral("値"));
    right(table + limit_right, y, QStringLiteral("許容値"));
    right(table + ratio_right, y, QStringLiteral("検定比"));
    p.drawText(QPoint(table + verdict_left, y), QStringLiteral("判定"));
    p.drawLine(table, y + 12, x + width, y + 12);
    for (const CheckBlock::Row& row : block.rows) {
        y += line_height;
        p.drawText(QPoint(table, y), row.formula);
        right(table + value_right, y, row.value);
        right(table + limit_right, y, row.limit);
        p.drawText(QPoint(table + unit_left, y), row.unit);
        right(table + ratio_right, y, row.ratio);
        p.drawText(QPoint(table + verdict_left, y), row.verdict);
    }
    y += line_height;
    p.setFont(sheet_font(text_pixels + 6, true));
    p.drawText(QPoint(table, y), QStringLiteral("判定　") + block.verdict);
    p.setFont(sheet_font(text_pixels));
    return y;
}
