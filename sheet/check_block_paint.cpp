#include "sheet/check_block.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

#include "sheet/check_block_cells.h"
#include "sheet/sheet_text.h"

using namespace check_block_cells;

namespace {

// In tenths of a millimetre, as the rest of the sheet.
constexpr int heading_pixels = 42, text_pixels = 28, line_height = 42;
constexpr int indent = 40, value_column = 200, second_column = 470, pair_gap = 30;
constexpr int column_gap = 24, rule_below = 12;
constexpr int combinations_above = 20; // over the title of the combinations

// Paints `text` at `at` on the baseline `y`, squeezed to `room` if it is wider: a figure
// from outside may be any length, and nothing may run into what stands beside the block.
void draw_within(QPainter& p, QPointF at, double room, const QString& text) {
    const double width = p.fontMetrics().horizontalAdvance(text);
    if (width <= room) {
        p.drawText(at, text);
        return;
    }
    p.save();
    p.translate(at);
    p.scale(room / width, room / width);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}


// Where a long value may break: before each " = " (the piece keeping "= "), before a note
// in "（…）" and after a "、", so that a derivation or a sentence stays readable.
QStringList pieces_of(const QString& value) {
    const QString equals = QStringLiteral(" = ");
    QStringList pieces{QString()};
    for (qsizetype k = 0; k < value.size(); ++k) {
        if (!pieces.back().isEmpty() && value.mid(k, equals.size()) == equals) {
            pieces << QStringLiteral("= ");
            k += equals.size() - 1;
            continue;
        }
        if (!pieces.back().isEmpty() && value[k] == u'（')
            pieces << QString();
        pieces.back() += value[k];
        if (value[k] == u'、' && k + 1 < value.size())
            pieces << QString();
    }
    return pieces;
}

// A value wider than `room` broken at those places, as many pieces to a line as fit; a value
// with no such place stays whole.
QStringList broken_lines(const QFontMetrics& metrics, const QString& value, double room) {
    if (metrics.horizontalAdvance(value) <= room)
        return {value};
    QStringList pieces = pieces_of(value);
    QStringList lines{pieces.takeFirst()};
    for (const QString& piece : pieces) {
        const QString longer =
            lines.back() +
            (piece.startsWith(QStringLiteral("= ")) ? QStringLiteral(" ") : QString()) + piece;
        if (metrics.horizontalAdvance(longer) <= room)
            lines.back() = longer;
        else
            lines << piece;
    }
    return lines;
}

// fb's derivation and fs's, on one line when they fit, else each on its own, broken as
// broken_lines breaks them.
QStringList derivation_lines(const QFontMetrics& metrics, const QString& value, double room) {
    if (metrics.horizontalAdvance(value) <= room)
        return {value};
    // After the "、" that ends fb's part: the first outside parentheses.
    qsizetype split = -1, depth = 0;
    for (qsizetype k = 0; k < value.size() && split < 0; ++k) {
        depth += value[k] == u'（' ? 1 : value[k] == u'）' ? -1 : 0;
        if (value[k] == u'、' && depth == 0)
            split = k + 1;
    }
    if (split < 0)
        return broken_lines(metrics, value, room);
    return broken_lines(metrics, value.left(split), room) +
           broken_lines(metrics, value.mid(split), room);
}

// A group's first value from `first`, and the rest from `second` or further right when the
// first is wider; both squeezed by their share when they do not fit before `right`.
void paint_values(QPainter& p, int y, int first, int second, int right, const QString& value,
                  const QString& rest) {
    const double value_width = p.fontMetrics().horizontalAdvance(value);
    if (rest.isEmpty()) {
        draw_within(p, QPoint(first, y), right - first, value);
        return;
    }
    const double rest_width = p.fontMetrics().horizontalAdvance(rest);
    const double at = std::max<double>(second, first + value_width + pair_gap);
    if (at + rest_width <= right) {
        p.drawText(QPoint(first, y), value);
        p.drawText(QPointF(at, y), rest);
        return;
    }
    const double share = (right - first - pair_gap) / (value_width + rest_width);
    draw_within(p, QPoint(first, y), value_width * share, value);
    draw_within(p, QPointF(first + value_width * share + pair_gap, y), rest_width * share, rest);
}

// A table's columns as wide as their widest cell, the gaps widened by room to spare up to a
// point, and the scale that fits the whole into `width`: too little room shrinks the table.
template <std::size_t N> struct ColumnFit {
    std::array<double, N> widths{};
    double gap = 0, scale = 1;
};
template <std::size_t N>
ColumnFit<N> fit_columns(const QFontMetrics& metrics,
                         const std::vector<std::array<QString, N>>& cells, int width) {
    ColumnFit<N> fit;
    for (const auto& row : cells)
        for (std::size_t c = 0; c < N; ++c)
            fit.widths[c] = std::max<double>(fit.widths[c], metrics.horizontalAdvance(row[c]));
    double cells_width = 0;
    for (double w : fit.widths)
        cells_width += w;
    const double gaps = N - 1;
    fit.gap = std::clamp((width - cells_width) / gaps, double(column_gap), 2.5 * column_gap);
    fit.scale = std::min(1.0, width / (cells_width + fit.gap * gaps));
    return fit;
}

// The table of checks in columns as wide as their widest cell (formula, value, relation,
// limit, unit, ratio, verdict; the figures right-aligned), shrunk as a whole when wider than the
// block. Gives the baseline of its last row.
int paint_table(QPainter& p, const CheckBlock& block, int x, int y, int width) {
    std::vector<std::array<QString, 7>> cells = {
        {QStringLiteral("検定項目"), QStringLiteral("値"), QString(), QStringLiteral("許容値"),
         QString(), QStringLiteral("検定比"), QStringLiteral("判定")}};
    for (const CheckBlock::Row& r : block.rows)
        cells.push_back({r.formula, r.value, r.relation, r.limit, r.unit, r.ratio, r.verdict});
    constexpr std::array<bool, 7> right_aligned = {false, true, false, true, false, true, false};
    const auto fit = fit_columns(p.fontMetrics(), cells, width);
    const auto& widths = fit.widths;
    const double gap = fit.gap, scale = fit.scale;
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    // The relation stands between the value and the limit; the unit belongs to the limit.
    const auto gap_before = [gap](std::size_t c) {
        return c == 4 ? gap / 3.0 : c == 2 || c == 3 ? gap / 2.0 : gap;
    };
    double line = 0;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        double at = 0;
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            if (c > 0)
                at += gap_before(c);
            const double shift =
                right_aligned[c] ? widths[c] - p.fontMetrics().horizontalAdvance(cells[r][c]) : 0;
            p.drawText(QPointF(at + shift, line), cells[r][c]);
            at += widths[c];
        }
        if (r == 0)
            p.drawLine(QPointF(0, rule_below), QPointF(width / scale, rule_below));
        if (r + 1 < cells.size())
            line += line_height / scale;
    }
    p.restore();
    return y + static_cast<int>(std::lround(line * scale));
}

} // namespace

namespace {
int paint_verdict(QPainter& p, const CheckBlock& block, int x, int y, int width,
                  const QString& beside);
} // namespace

int paint_check_block(QPainter& p, const CheckBlock& block, int x, int y, int width) {
    p.setFont(sheet_font(heading_pixels, true));
    p.drawText(QPoint(x, y), QStringLiteral("検定"));
    p.setFont(sheet_font(text_pixels));
    const int left = x + indent, right = x + width;
    if (!block.refusal.isEmpty()) {
        // A message may be long: wrapped within the block, never past it.
        const QRect area(left, y + line_height - text_pixels, right - left, 4 * line_height);
        QRect used;
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, block.refusal, &used);
        return used.bottom();
    }
    for (const auto& group : block.groups) {
        y += line_height;
        // The first item in columns, name and value; the rest beside it as "name = value".
        p.drawText(QPoint(left, y), group[0].name);
        if (group.size() == 1) {
            const QStringList lines =
                broken_lines(p.fontMetrics(), group[0].value, right - left - value_column);
            for (qsizetype k = 0; k < lines.size(); ++k) {
                y += k > 0 ? line_height : 0;
                paint_values(p, y, left + value_column, 0, right, lines[k], {});
            }
            continue;
        }
        QStringList rest;
        for (std::size_t k = 1; k < group.size(); ++k)
            rest << group[k].name + QStringLiteral(" = ") + group[k].value;
        paint_values(p, y, left + value_column, left + second_column, right, group[0].value,
                     rest.join(QStringLiteral("　")));
    }
    y = paint_table(p, block, x, y + line_height, width);
    // A combined block's verdict comes after its combinations.
    if (block.combined)
        return y;
    return paint_verdict(p, block, x, y, width, QString());
}

int paint_combinations(QPainter& p, const CheckBlock& block, int x, int y, int width) {
    if (!block.refusal.isEmpty() || !block.combined)
        return y;
    const CheckBlock::Combined& combined = *block.combined;
    const int right = x + width;
    // The title, with the region and what the letters stand for beside it.
    y += line_height + combinations_above;
    p.setFont(sheet_font(text_pixels + 6, true));
    p.drawText(QPoint(x, y), combination_title);
    const int beside = x + p.fontMetrics().horizontalAdvance(combination_title) + pair_gap;
    p.setFont(sheet_font(text_pixels));
    draw_within(p, QPoint(beside, y), right - beside, combination_note(combined));

    // Columns as wide as their widest cell, figures right-aligned, gaps widened by room to
    // spare, up to a point; shrunk as a whole when wider than the page.
    std::vector<CombinationCells> cells = {combination_head()};
    for (const CheckBlock::Combination& c : combined.combinations)
        cells.push_back(combination_cells(c));
    const auto fit = fit_columns(p.fontMetrics(), cells, width);
    const auto& widths = fit.widths;
    const double gap = fit.gap, scale = fit.scale;
    // A relation stands close between its value and its limit.
    const auto gap_before = [gap](std::size_t c) {
        return c == 4 || c == 5 || c == 8 || c == 9 ? gap / 3.0 : gap;
    };
    std::array<double, 13> at{};
    for (std::size_t c = 1; c < at.size(); ++c)
        at[c] = at[c - 1] + widths[c - 1] + gap_before(c);
    // The derivations of a combination's allowable stresses under its row, indented.
    const double derivation_room = width / scale - indent;

    p.save();
    p.translate(x, y + line_height);
    p.scale(scale, scale);
    double line = 0;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        if (r > 0)
            line += line_height / scale;
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const double shift = combination_right_aligned[c]
                                     ? widths[c] - p.fontMetrics().horizontalAdvance(cells[r][c])
                                     : 0;
            p.drawText(QPointF(at[c] + shift, line), cells[r][c]);
        }
        if (r == 0) {
            p.drawLine(QPointF(0, rule_below), QPointF(width / scale, rule_below));
            continue;
        }
        for (const QString& piece : derivation_lines(
                 p.fontMetrics(), combined.combinations[r - 1].allowable, derivation_room)) {
            line += line_height / scale;
            draw_within(p, QPointF(indent, line), derivation_room, piece);
        }
    }
    p.restore();
    y += line_height + static_cast<int>(std::lround(line * scale));
    return paint_verdict(p, block, x, y, width, combined.summary);
}

namespace {

// The verdict under what stands at the baseline `y`, `beside` it in the text's font, and
// under it the warning; gives the baseline of the last line.
int paint_verdict(QPainter& p, const CheckBlock& block, int x, int y, int width,
                  const QString& beside) {
    const int right = x + width;
    y += line_height;
    p.setFont(sheet_font(text_pixels + 6, true));
    const QString verdict = QStringLiteral("判定　") + block.verdict;
    p.drawText(QPoint(x, y), verdict);
    const int after = x + p.fontMetrics().horizontalAdvance(verdict) + 2 * pair_gap;
    p.setFont(sheet_font(text_pixels));
    if (!beside.isEmpty())
        draw_within(p, QPoint(after, y), right - after, beside);
    if (!block.warning.isEmpty()) {
        // Under the verdict that it qualifies, wrapped within the block; across the page, on
        // one line if it fits.
        QString warning = block.warning;
        if (block.combined)
            warning.remove(u'\n');
        const QRect area(x, y + line_height - text_pixels, right - x, 3 * line_height);
        QRect used;
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("注意　") + warning, &used);
        y = used.bottom();
    }
    return y;
}

} // namespace
