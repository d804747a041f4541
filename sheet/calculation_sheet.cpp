#include "sheet/calculation_sheet.h"

#include <QPainter>
#include <QPicture>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <array>

#include "model/load_type.h"
#include "model/program_texts.h"
#include "model/result_columns.h"
#include "sheet/check_block.h"
#include "sheet/loading_diagram.h"
#include "sheet/result_text.h"
#include "sheet/sheet_curve.h"
#include "sheet/sheet_text.h"
#include "sheet/sheet_units.h"

namespace {

namespace program_text = beam::program_text;

// The measures of the page, in tenths of a millimetre; a y is a baseline of text.
struct SheetLayout {
    int page_width = 2100, page_height = 2970;
    int margin = 150;
    int indent = 40; // of the lines under a heading
    int value_column = 640;
    int line_height = 50;

    int title_pixels = 70, text_pixels = 35, heading_pixels = 42;
    int diagram_title_pixels = 38, label_pixels = 30;

    // Under the title, the heading: two rows of a name and a box to write in, 工事名 and the
    // date, then 部材 and 設計者; the second pair of each row from `heading_split`.
    int heading_top = 25; // below the title's baseline
    int heading_row = 60;
    int heading_name_width = 170;
    int heading_split = 1330;
    int heading_padding = 15;
    int heading_baseline = 43; // from the top of its row
    int space_above_heading = 20;

    // The input on the left, the checks beside it on the right.
    int left_column_end = 1110;
    int right_column = 1150;

    // The table of loads: number, kind, a, b and w; with cases, number, case, kind, a, b, w.
    std::array<int, 5> load_columns{margin + indent, 280, 590, 750, 910};
    std::array<int, 6> case_load_columns{margin + indent, 275, 360, 660, 805, 950};
    int table_rule_below = 15;
    int table_line_height = 46;

    int space_above_loading = 30;

    // A diagram: its title, a strip for the curve with the marks under it, the labels to its
    // right. The strip takes what the page leaves, within these bounds.
    int diagram_title_below = 70; // from the top of the diagram
    int strip_below = 95;
    int curve_width = 1150;
    int max_curve_height = 300, min_curve_height = 120;
    int below_strip = 105; // the marks, the axis and a gap to the next diagram
    int curve_room = 10;   // between the largest value and the strip's edge
    int curve_pen = 3;
    int labels_left = margin + curve_width + 50;
    int label_line_gap = 10, label_item_gap = 8;
    int marks_below_strip = 40;
    int right_mark_inset = 90;
    int axis_below_marks = 45;
};

constexpr double unit_mm = 0.1;
constexpr SheetLayout layout;
// The program's version beside its title, and the page: the sheet is one.
const QString version_text = QStringLiteral("Ver." SIMPLE_BEAM_VERSION);
const QString page_text = QStringLiteral("1/1");
// The first lines of the input are the beam's own: span, support, I and E.
constexpr std::size_t beam_lines = 4;

// A typed number as the table shows it: without blanks around it, and full-width digits
// as ASCII ones, so that it keeps to its column.
QString cell_text(const std::string& text) {
    return to_qstring(text).normalized(QString::NormalizationForm_KC).trimmed();
}

// The curve from the axis's left end through the samples kept within `tolerance` and back
// to the axis; positive values go down.
QPolygonF curve_through(const TQmdSeries& s, QPointF axis_left, double xstep, double yscale,
                        double tolerance) {
    const std::vector<int> kept = curve_samples(s, tolerance);
    QPolygonF curve;
    curve.reserve(static_cast<qsizetype>(kept.size()) + 2);
    curve << axis_left;
    for (int i : kept)
        curve << axis_left + QPointF(i * xstep, s.vals[i] * yscale);
    curve << axis_left + QPointF(s.intervals * xstep, 0);
    return curve;
}

} // namespace

CalculationSheet::CalculationSheet(beam::BeamTexts input, QDateTime when, std::string point,
                                   QString name)
    : input_(std::move(input)), when_(std::move(when)),
      point_(std::move(point)), heading_{.member = name.toStdString()} {
    beam::calculate_beam(input_, calc_, point_);
    if (computed())
        placed_ = beam::placed_loads(input_, point_);
}

CalculationSheet::CalculationSheet(beam::BeamTexts input, beam::BeamCalculation calc,
                                   QDateTime when, std::string point, QString name)
    : input_(std::move(input)), when_(std::move(when)),
      point_(std::move(point)), heading_{.member = name.toStdString()}, calc_(std::move(calc)) {
    if (computed())
        placed_ = beam::placed_loads(input_, point_);
}

void CalculationSheet::set_checks(beam::CheckTexts checks) {
    checks_ = std::move(checks);
    block_ = check_block(*checks_, input_, calc_, point_);
}

const CheckBlock::Combined* CalculationSheet::combined() const {
    return block_ && block_->combined ? &*block_->combined : nullptr;
}

std::vector<CalculationSheet::Line> CalculationSheet::input_lines() const {
    std::vector<Line> lines = {
        {to_qstring(program_text::span), with_unit(to_qstring(input_.span), sheet_unit::length)},
        {to_qstring(program_text::support), to_qstring(beam::support_name(input_.fixed))},
        {to_qstring(program_text::moment_of_area),
         with_unit(to_qstring(input_.i), sheet_unit::inertia)},
        {to_qstring(program_text::young), with_unit(to_qstring(input_.e), sheet_unit::young)},
    };
    for (std::size_t n = 0; n < input_.loads.size(); ++n) {
        const beam::LoadTexts& load = input_.loads[n];
        if (!load.enabled)
            continue;
        const QString number = QStringLiteral("荷重%1").arg(n + 1);
        lines.push_back({number, to_qstring(beam::load_type_name(load.type))});
        if (const CheckBlock::Combined* c = combined())
            lines.push_back({number + QStringLiteral(" 区分"), c->cases[n]});
        if (beam::uses_left(load.type))
            lines.push_back(
                {number + QStringLiteral(" a"), with_unit(to_qstring(load.a), sheet_unit::length)});
        if (beam::uses_width(load.type))
            lines.push_back(
                {number + QStringLiteral(" b"), with_unit(to_qstring(load.b), sheet_unit::length)});
        lines.push_back({number + QStringLiteral(" w"),
                         with_unit(to_qstring(load.w), beam::weight_unit(load.type))});
    }
    return lines;
}

std::vector<CalculationSheet::Line> CalculationSheet::result_lines() const {
    std::vector<Line> lines;
    if (!computed())
        return lines;
    // The batch's columns in their order: each item, its position after an extreme, the ratio.
    std::size_t column = 0;
    const auto add = [&](QString value) {
        lines.push_back({to_qstring(beam::result_columns[column++].name), std::move(value)});
    };
    for (const beam::ResultItem& item : calc_.items) {
        add(result_value(item, point_));
        if (item.position)
            add(position_value(*item.position, point_));
    }
    if (calc_.ratio)
        add(ratio_text());
    return lines;
}

QString CalculationSheet::ratio_text() const {
    return calc_.ratio ? QStringLiteral("1/") + to_qstring(beam::ratio_text(*calc_.ratio))
                       : QString();
}

QString CalculationSheet::text() const {
    QString text;
    const auto add = [&text](const Line& line) { text += line.name + u'\t' + line.value + u'\n'; };
    // The heading's lines are there when blank too, as the page has their boxes.
    add({to_qstring(program_text::title), version_text});
    add({QStringLiteral("工事名"), to_qstring(heading_.project)});
    add({QStringLiteral("部材"), to_qstring(heading_.member)});
    add({QStringLiteral("設計者"), to_qstring(heading_.designer)});
    add({QStringLiteral("計算日時"), when_.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
    add({QStringLiteral("ページ"), page_text});
    for (const Line& line : input_lines())
        add(line);
    if (!computed())
        add({QStringLiteral("計算できません"), to_qstring(calc_.message)});
    if (const CheckBlock::Combined* c = combined())
        add({QStringLiteral("注記"), combined_loads_note(*c)});
    for (const Line& line : result_lines())
        add(line);
    if (block_)
        for (const QString& line : check_block_lines(*block_))
            text += line + u'\n';
    return text;
}

void CalculationSheet::paint(QPainter& p, int dpi) const {
    const double dots_per_mm = dpi / 25.4;
    p.save();
    const double scale = dots_per_mm * unit_mm;
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0));

    // A page whose upper part leaves the diagrams less than their least room (the longest
    // check block beside ten loads) is drawn a little smaller as a whole, from its top left
    // margin, rather than run off the paper.
    const double fit = page_fit();
    p.translate(layout.margin, layout.margin);
    p.scale(fit, fit);
    p.translate(-layout.margin, -layout.margin);
    const int bottom =
        layout.margin + static_cast<int>((layout.page_height - 2 * layout.margin) / fit);
    const int y = paint_upper_part(p);
    if (computed())
        paint_diagrams(p, y, bottom, dots_per_mm * fit);
    p.restore();
}

int CalculationSheet::paint_upper_part(QPainter& p) const {
    int y = paint_title(p);
    y = paint_member_heading(p, y);
    // The input on the left and the checks on the right, from the same heading line.
    const int input = paint_loads(p, paint_beam(p, y));
    y = std::max(input, paint_checks(p, y));
    y = paint_combinations(p, y);
    y = paint_loading(p, y);
    return paint_results_heading(p, y);
}

double CalculationSheet::page_fit() const {
    if (!computed())
        return 1;
    QPicture scratch; // measures the upper part; painted again for real
    QPainter p(&scratch);
    const int diagrams = static_cast<int>(calc_.series.size()) *
                         (layout.strip_below + layout.below_strip + layout.min_curve_height);
    const int needed = paint_upper_part(p) + diagrams;
    const int bottom = layout.page_height - layout.margin;
    if (needed <= bottom)
        return 1;
    return static_cast<double>(bottom - layout.margin) / (needed - layout.margin);
}

// The title with the program's version, the page at the right.
int CalculationSheet::paint_title(QPainter& p) const {
    const int y = layout.margin + layout.title_pixels;
    const QString title = to_qstring(program_text::title);
    p.setFont(sheet_font(layout.title_pixels, true));
    p.drawText(QPoint(layout.margin, y), title);
    const int title_end = layout.margin + p.fontMetrics().horizontalAdvance(title);
    p.setFont(sheet_font(layout.text_pixels));
    p.drawText(QPoint(title_end + layout.heading_padding, y), version_text);
    const int page_right = layout.page_width - layout.margin;
    p.drawText(QPoint(page_right - p.fontMetrics().horizontalAdvance(page_text), y), page_text);
    return y;
}

// The heading under the title, in ruled boxes: a blank one is left to be filled by hand.
int CalculationSheet::paint_member_heading(QPainter& p, int y) const {
    const int top = y + layout.heading_top;
    const int left = layout.margin, right = layout.page_width - layout.margin;
    const int split = layout.heading_split, row = layout.heading_row;
    p.drawRect(left, top, right - left, 2 * row);
    p.drawLine(left, top + row, right, top + row);
    const QString when = when_.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    paint_heading_cell(p, left, top, split - left, QStringLiteral("工事名"),
                       to_qstring(heading_.project));
    paint_heading_cell(p, split, top, right - split, QStringLiteral("計算日時"), when);
    paint_heading_cell(p, left, top + row, split - left, QStringLiteral("部材"),
                       to_qstring(heading_.member));
    paint_heading_cell(p, split, top + row, right - split, QStringLiteral("設計者"),
                       to_qstring(heading_.designer));
    return top + row + layout.heading_baseline;
}

// One name and its box of the heading, from `x` over `width`, its row from `top`. A value
// from a table may be long: cut to its box, the text keeps it whole.
void CalculationSheet::paint_heading_cell(QPainter& p, int x, int top, int width,
                                          const QString& name, const QString& value) const {
    const int row = layout.heading_row, pad = layout.heading_padding;
    const int box = x + layout.heading_name_width;
    if (x != layout.margin)
        p.drawLine(x, top, x, top + row);
    p.drawLine(box, top, box, top + row);
    const int baseline = top + layout.heading_baseline;
    p.drawText(QPoint(x + pad, baseline), name);
    const int room = width - layout.heading_name_width - 2 * pad;
    p.drawText(QPoint(box + pad, baseline),
               p.fontMetrics().elidedText(value, Qt::ElideRight, room));
}

int CalculationSheet::paint_heading(QPainter& p, int y, const QString& heading) const {
    p.setFont(sheet_font(layout.heading_pixels, true));
    p.drawText(QPoint(layout.margin, y), heading);
    p.setFont(sheet_font(layout.text_pixels));
    return y;
}

// The beam, one item a line.
int CalculationSheet::paint_beam(QPainter& p, int y) const {
    y = paint_heading(p, y + layout.line_height + layout.space_above_heading,
                      QStringLiteral("入力"));
    const std::vector<Line> lines = input_lines();
    for (std::size_t k = 0; k < beam_lines; ++k) {
        y += layout.line_height;
        p.drawText(QPoint(layout.margin + layout.indent, y), lines[k].name);
        p.drawText(QPoint(layout.value_column, y), lines[k].value);
    }
    return y;
}

// A table of the loads that are on, or "なし"; with the checks' combinations, the case of each.
int CalculationSheet::paint_loads(QPainter& p, int y) const {
    y += layout.table_line_height + layout.space_above_heading;
    const CheckBlock::Combined* cases = combined();
    std::vector<int> x(layout.load_columns.begin(), layout.load_columns.end());
    std::vector<QString> heads = {QStringLiteral("荷重"), QStringLiteral("種類"),
                                  QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("w")};
    if (cases) {
        x.assign(layout.case_load_columns.begin(), layout.case_load_columns.end());
        heads.insert(heads.begin() + 1, QStringLiteral("区分"));
    }
    for (std::size_t c = 0; c < heads.size(); ++c)
        p.drawText(QPoint(x[c], y), heads[c]);
    p.drawLine(x[0], y + layout.table_rule_below, layout.left_column_end,
               y + layout.table_rule_below);
    bool any = false;
    for (std::size_t n = 0; n < input_.loads.size(); ++n) {
        const beam::LoadTexts& load = input_.loads[n];
        if (!load.enabled)
            continue;
        any = true;
        y += layout.table_line_height;
        std::vector<QString> cells = {
            QString::number(n + 1), to_qstring(beam::load_type_name(load.type)),
            beam::uses_left(load.type) ? with_unit(cell_text(load.a), sheet_unit::length)
                                       : QStringLiteral("－"),
            beam::uses_width(load.type) ? with_unit(cell_text(load.b), sheet_unit::length)
                                        : QStringLiteral("－"),
            with_unit(cell_text(load.w), beam::weight_unit(load.type))};
        if (cases)
            cells.insert(cells.begin() + 1, cases->cases[n]);
        for (std::size_t c = 0; c < cells.size(); ++c)
            p.drawText(QPoint(x[c], y), cells[c]);
    }
    if (!any) {
        y += layout.table_line_height;
        p.drawText(QPoint(x[0], y), QStringLiteral("なし"));
    }
    return y;
}

// The check block beside the input, from the input's heading line; `y` when there are no
// checks.
int CalculationSheet::paint_checks(QPainter& p, int y) const {
    if (!block_)
        return y;
    const int heading = y + layout.line_height + layout.space_above_heading;
    const int bottom = paint_check_block(p, *block_, layout.right_column, heading,
                                         layout.page_width - layout.margin - layout.right_column);
    p.setFont(sheet_font(layout.text_pixels));
    return bottom;
}

int CalculationSheet::paint_combinations(QPainter& p, int y) const {
    if (!combined())
        return y;
    const int bottom =
        ::paint_combinations(p, *block_, layout.margin, y, layout.page_width - 2 * layout.margin);
    p.setFont(sheet_font(layout.text_pixels));
    return bottom;
}

// The loading diagram across the page; nothing for a beam that was not computed, whose
// loads have no place. With the checks' combinations it names each load's case, and says
// that it and the results are the loads as typed.
int CalculationSheet::paint_loading(QPainter& p, int y) const {
    if (!computed())
        return y;
    std::vector<QString> cases;
    QString note;
    if (const CheckBlock::Combined* c = combined()) {
        cases.assign(c->cases.begin(), c->cases.end());
        note = combined_loads_note(*c);
    }
    const LoadingDiagram diagram(placed_, calc_.span, input_.fixed, layout.curve_width, cases,
                                 note);
    diagram.paint(p, layout.margin, y + layout.space_above_loading);
    p.setFont(sheet_font(layout.text_pixels));
    return y + layout.space_above_loading + diagram.height();
}

// The heading of the results, and under it the message when there are none.
int CalculationSheet::paint_results_heading(QPainter& p, int y) const {
    y = paint_heading(p, y + layout.line_height, QStringLiteral("結果"));
    if (!computed())
        p.drawText(QPoint(layout.margin + layout.indent, y + layout.line_height),
                   to_qstring(calc_.message));
    return y;
}

void CalculationSheet::paint_diagrams(QPainter& p, int y, int bottom, double dots_per_mm) const {
    const int count = static_cast<int>(calc_.series.size());
    const int fixed_part = layout.strip_below + layout.below_strip;
    const int curve = std::clamp((bottom - y) / count - fixed_part, layout.min_curve_height,
                                 layout.max_curve_height);
    // The curves are drawn as finely as the device's dots show them.
    const int columns = std::max(1, static_cast<int>(layout.curve_width * unit_mm * dots_per_mm));
    for (int q = 0; q < count; ++q) {
        paint_diagram(p, q, y, curve, columns);
        y += fixed_part + curve;
    }
}

// Diagram q below `y`: its title, the curve over its axis, the marks, and the figures of the
// result window's labels in the sheet's units with their SI values, the reactions as the
// upward forces they are; the deflection's labels end with the span's ratio to it.
void CalculationSheet::paint_diagram(QPainter& p, std::size_t q, int y, int height,
                                     int columns) const {
    const TQmdSeries& s = calc_.series[q];
    const auto& texts = program_text::diagrams[q];
    p.setFont(sheet_font(layout.diagram_title_pixels, true));
    p.drawText(QPoint(layout.margin, y + layout.diagram_title_below), to_qstring(texts.title));

    const double left = layout.margin, strip_top = y + layout.strip_below;
    const double width = layout.curve_width, half = height / 2.0;
    const double mid = strip_top + half;
    const double yscale = s.absmax == 0 ? 0.0 : (half - layout.curve_room) / s.absmax;
    const double xstep = s.intervals > 0 ? width / s.intervals : 0.0;
    p.drawLine(QPointF(left, mid), QPointF(left + width, mid));
    // Every sample lies within a fiftieth of a device dot of the drawn curve: a rendering at
    // the device's resolution matches one through every sample, with a few dozen segments.
    const double dots_per_unit = static_cast<double>(columns) / layout.curve_width;
    const QPolygonF curve =
        curve_through(s, QPointF(left, mid), xstep, yscale, 0.02 / (yscale * dots_per_unit));
    p.setPen(QPen(Qt::black, layout.curve_pen));
    p.drawPolyline(curve);
    p.setPen(QPen(Qt::black, 0));

    p.setFont(sheet_font(layout.label_pixels));
    const double marks = strip_top + height + layout.marks_below_strip;
    p.drawText(QPointF(left, marks), to_qstring(texts.left_mark));
    p.drawText(QPointF(left + width - layout.right_mark_inset, marks),
               to_qstring(texts.right_mark));
    p.drawText(QPointF(left, marks + layout.axis_below_marks), to_qstring(program_text::x_axis));

    QStringList labels;
    for (const beam::ResultItem& r : beam::result_items(static_cast<beam::Quantity>(q), s))
        labels << result_label(r, point_).join(u'\n');
    if (q + 1 == calc_.series.size() && !ratio_text().isEmpty())
        labels << QStringLiteral("たわみ比 L/δmax = ") + ratio_text();
    double label_y = strip_top + layout.label_pixels;
    for (const QString& label : labels) {
        for (const QString& line : label.split(u'\n')) {
            p.drawText(QPointF(layout.labels_left, label_y), line);
            label_y += layout.label_pixels + layout.label_line_gap;
        }
        label_y += layout.label_item_gap;
    }
}
