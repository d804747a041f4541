/*
 * Turns a finished CheckBlock into tab-separated lines of text, and supplies the cell texts that
 * the painter lays out too, so that both show the same words. check_block_lines walks the block
 * from its groups through the checks and combinations to the verdict, formatting with the helpers
 * in check_block_cells. Nothing is calculated here: the figures arrive as strings and the block is
 * only read.
 */
#include "sheet/check_block.h"

#include <QStringList>

#include "sheet/check_block_cells.h"

namespace check_block_cells {

// The order must match combination_cells; the painter's alignment flags and gap positions go by
// the same indices, so a column moved here must move in all of them. The empty heads stand over
// the relations.
CombinationCells combination_head() {
    return {QStringLiteral("組合せ（令82）"),
            QStringLiteral("M kN·m"),
            QStringLiteral("Q kN"),
            QStringLiteral("σb"),
            QString(),
            QStringLiteral("fb"),
            QStringLiteral("σb/fb"),
            QStringLiteral("τ"),
            QString(),
            QStringLiteral("fs"),
            QStringLiteral("τ/fs"),
            QStringLiteral("判定"),
            QStringLiteral("決定")};
}

namespace {
const QString governing_mark = QStringLiteral("◎");
} // namespace

QString combination_note(const CheckBlock::Combined& combined) {
    return combined.region +
           QStringLiteral("（令82）　G 固定荷重、P 積載荷重、S 積雪荷重　応力度の単位 N/mm2");
}

CombinationCells combination_cells(const CheckBlock::Combination& c) {
    return {c.name,
            c.moment,
            c.shear,
            c.bending.value,
            c.bending.relation,
            c.bending.limit,
            c.bending.ratio,
            c.shear_check.value,
            c.shear_check.relation,
            c.shear_check.limit,
            c.shear_check.ratio,
            c.verdict,
            c.governing ? governing_mark : QString()};
}

// A name without a space is taken whole.
QString allowable_name(const CheckBlock::Combination& c) {
    return QStringLiteral("許容応力度（%1）").arg(c.name.section(u' ', 0, 0));
}

// Six cells from seven fields: the unit is joined to both the value and the limit, where the
// painted table gives it a column of its own.
QString row_line(const CheckBlock::Row& row) {
    return QStringList{row.formula,  row.value + u' ' + row.unit,
                       row.relation, row.limit + u' ' + row.unit,
                       row.ratio,    row.verdict}
        .join(u'\t');
}

} // namespace check_block_cells

using namespace check_block_cells;

QString combined_loads_note(const CheckBlock::Combined& combined) {
    return combined.self_weight
               ? QStringLiteral("図・計算結果は入力した荷重（自重を含まず、係数なし）による")
               : QStringLiteral("図・計算結果は入力した荷重（係数なし）による");
}

QStringList check_block_lines(const CheckBlock& block) {
    // A refusal is the only line: none of the other fields is read.
    if (!block.refusal.isEmpty())
        return {QStringLiteral("検定\t") + block.refusal};
    QStringList lines;
    for (const auto& group : block.groups)
        for (const CheckBlock::Item& item : group)
            lines << item.name + u'\t' + item.value;
    for (const CheckBlock::Row& row : block.rows)
        lines << row_line(row);
    if (block.combined) {
        lines << combination_title + u'\t' + combination_note(*block.combined);
        const CombinationCells head = combination_head();
        lines << QStringList(head.begin(), head.end()).join(u'\t');
        for (const CheckBlock::Combination& c : block.combined->combinations) {
            CombinationCells cells = combination_cells(c);
            // Without the empty cell of a combination that does not govern.
            const auto end = c.governing ? cells.end() : cells.end() - 1;
            lines << QStringList(cells.begin(), end).join(u'\t');
            lines << allowable_name(c) + u'\t' + c.allowable;
        }
    }
    lines << QStringLiteral("判定\t") + block.verdict;
    if (block.combined)
        lines << QStringLiteral("決定組合せ\t") + block.combined->governing;
    // The line break serves the painting; taken out of a copy here, so that the warning stays one
    // line of the list.
    if (!block.warning.isEmpty())
        lines << QStringLiteral("注意\t") + QString(block.warning).remove(u'\n');
    return lines;
}
