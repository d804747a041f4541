#pragma once

// The sheet's check block ("検定"): the section, the limits, each check with its formula,
// value, limit, ratio and OK/NG, and the verdict; or why the member cannot be checked. It
// is read from beam::parse_member and beam::check_member alone, for the text and the
// painting both. A member checked under the combinations of its loads' cases (令82) is read
// from beam::check_combinations, on the beam's own texts.

#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "design/member_check.h"
#include "model/beam_calculation.h"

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
    std::vector<Row> rows; // bending, shear, deflection; the deflection alone when combined
    QString verdict;       // "OK" or "NG"
    QString warning;       // the section's I is not the calculation's, '\n' at its best break
    QString refusal;       // instead of all the above when the member cannot be checked

    // A member checked under combinations: each combination's M and Q, its bending and shear
    // against the allowable stresses of its own duration, and how those were had. Without
    // default member initializers, which clang does not take in a nested struct that an
    // optional of the enclosing one holds: value-initialized, their flags are false.
    struct Combination {
        QString name;          // "長期積雪 G+P+0.7S"
        QString moment, shear; // kN·m, kN
        Row bending, shear_check;
        QString verdict;   // of its bending and shear
        QString allowable; // "fb = 1.43/3 × 22.2 = 10.58、fs = 1.43/3 × 1.8 = 0.86（令89）"
        bool governing;
    };
    struct Combined {
        std::array<QString, 10> cases; // "G", "P" or "S" by load row
        QString region;                // "一般地域", "多雪区域"
        std::vector<Combination> combinations;
        QString governing; // "長期積雪 G+P+0.7S（検定比 0.52）"
        // Beside the verdict: the combinations' and the deflection's verdicts, the governing one.
        QString summary;
        bool self_weight; // asked for: the note says the results are without it
    };
    std::optional<Combined> combined;
};

// The block of `texts` on the calculation of `input`, whose load rows the cases of a member
// checked under combinations name.
CheckBlock check_block(const beam::CheckTexts& texts, const beam::BeamTexts& input,
                       const beam::BeamCalculation& calculation, std::string_view point);
// Without the beam's texts: a member checked under combinations is refused.
CheckBlock check_block(const beam::CheckTexts& texts, const beam::BeamCalculation& calculation,
                       std::string_view point);

// One item a line, a tab between name and value; a check's line holds its cells, and so
// does a combination's.
QStringList check_block_lines(const CheckBlock& block);

// What the diagrams and the results of a sheet whose checks combine the loads stand for:
// the loads as typed.
QString combined_loads_note(const CheckBlock::Combined& combined);

// Paints the block from the heading's baseline `y` within [x, x + width); gives the
// baseline of its last line. A combined block's table and verdict are not in it but in
// paint_combinations.
int paint_check_block(QPainter& p, const CheckBlock& block, int x, int y, int width);
// The table of combinations of a combined block, with the verdict, from the baseline `y` of
// what stands above it across [x, x + width); gives the baseline of its last line, or `y`
// when the block has none.
int paint_combinations(QPainter& p, const CheckBlock& block, int x, int y, int width);
