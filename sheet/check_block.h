#pragma once

// The sheet's check block ("検定"): the section, the limits, each check with its formula,
// value, limit, ratio and OK/NG, and the verdict; or why the member cannot be checked. It
// is read from beam::parse_member and beam::check_member alone, for the text and the
// painting both.

#include <QString>

#include <string_view>
#include <vector>

#include "model/beam_calculation.h"
#include "design/member_check.h"

class QPainter;

struct CheckBlock {
    struct Item {
        QString name, value;
    };
    // The section and the limits; the items of one group share a painted line.
    std::vector<std::vector<Item>> groups;
    struct Row {
        QString formula, value, relation, limit, unit, ratio, verdict; // relation: ≦ or >
    };
    std::vector<Row> rows; // bending, shear, deflection
    QString verdict;       // "OK" or "NG"
    QString warning;       // the section's I is not the calculation's, '\n' at its best break
    QString refusal;       // instead of all the above when the member cannot be checked
};

CheckBlock check_block(const beam::CheckTexts& texts, const beam::BeamCalculation& calculation,
                       std::string_view point);

// One item a line, a tab between name and value; a check's line holds its cells.
QStringList check_block_lines(const CheckBlock& block);

// Paints the block from the heading's baseline `y` within [x, x + width); gives the
// baseline of its last line.
int paint_check_block(QPainter& p, const CheckBlock& block, int x, int y, int width);
