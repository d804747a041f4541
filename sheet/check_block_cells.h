#pragma once

// The cells of the check block that its text and its page both write: a check's line and the
// table of combinations, head and rows.

#include <QString>

#include <array>

#include "sheet/check_block.h"

namespace check_block_cells {

// The table of combinations, head and rows: the combination, M, Q, σb ≦ fb and its ratio,
// τ ≦ fs and its ratio, the verdict, and the governing one's mark.
using CombinationCells = std::array<QString, 13>;
inline constexpr std::array<bool, 13> combination_right_aligned = {
    false, true, true, true, false, true, true, true, false, true, true, false, false};
inline const QString combination_title = QStringLiteral("荷重の組合せによる検定");

CombinationCells combination_head();
CombinationCells combination_cells(const CheckBlock::Combination& c);
// Beside the table's title: the region, what the letters stand for and the unit of stresses.
QString combination_note(const CheckBlock::Combined& combined);
// "許容応力度（長期積雪）": the duration is the first word of the combination's name.
QString allowable_name(const CheckBlock::Combination& c);
// A check's cells, a tab between each.
QString row_line(const CheckBlock::Row& row);

} // namespace check_block_cells
