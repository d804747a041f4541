#include "sheet/calculation_sheet.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>

#include "model/load_type.h"
#include "model/program_texts.h"
#include "model/result_columns.h"
#include "sheet/sheet_curve.h"

namespace {

namespace program_text = beam::program_text;

// The page is laid out in tenths of a millimetre.
constexpr double unit_mm = 0.1;
constexpr int page_width = 2100;
constexpr int margin = 150;
constexpr int text_pixels = 35, title_pixels = 70, heading_pixels = 42, label_pixels = 30;
constexpr int line_height = 55;
constexpr int value_column = 800;
// The first lines of the input are the beam's own: span, support, I and E.
constexpr std::size_t beam_lines = 4;

// The diagrams: a strip for the curve, the labels to its right.
constexpr int curve_width = 1250, curve_height = 300;
constexpr int labels_left = margin + curve_width + 60;
constexpr int diagram_height = 520;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont sheet_font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

CalculationSheet::CalculationSheet(beam::BeamTexts input, QDateTime when, std::string point,
                                   QString name)
    : input_(std::move(input)), when_(std::move(when)), point_(std::move(point)),
      name_(std::move(name)) {
    beam::calculate_beam(input_, calc_, point_);
}

CalculationSheet::CalculationSheet(beam::BeamTexts input, beam::BeamCalculation calc,
                                   QDateTime when, std::string point, QString name)
    : input_(std::move(input)), when_(std::move(when)), point_(std::move(point)),
      name_(std::move(name)), calc_(std::move(calc)) {}

std::vector<CalculationSheet::Line> CalculationSheet::input_lines() const {
    std::vector<Line> lines = {
        {qs(program_text::span), qs(input_.span) + QStringLiteral(" mm")},
        {qs(program_text::support), qs(beam::support_name(input_.fixed))},
        {qs(program_text::moment_of_area),
         qs(input_.i) + u' ' + qs(program_text::moment_of_area_unit)},
        {qs(program_text::young), qs(input_.e) + u' ' + qs(program_text::young_unit)},
    };
    for (std::size_t n = 0; n < input_.loads.size(); ++n) {
        const beam::LoadTexts& load = input_.loads[n];
        if (!load.enabled)
            continue;
        const QString number = QStringLiteral("荷重%1").arg(n + 1);
        lines.push_back({number, qs(beam::load_type_name(load.type))});
        if (beam::uses_left(load.type))
            lines.push_back({number + QStringLiteral(" a"), qs(load.a) + QStringLiteral(" mm")});
        if (beam::uses_width(load.type))
            lines.push_back({number + QStringLiteral(" b"), qs(load.b) + QStringLiteral(" mm")});
        lines.push_back(
            {number + QStringLiteral(" w"), qs(load.w) + u' ' + qs(beam::weight_unit(load.type))});
    }
    return lines;
}

std::vector<CalculationSheet::Line> CalculationSheet::result_lines() const {
    std::vector<Line> lines;
    if (!computed())
        return lines;
    const auto cells = beam::result_cells(calc_.items, calc_.ratio, point_);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const beam::ResultColumn& column = beam::result_columns[k];
        if (cells[k].value.empty())
            continue;
        // Only the ratio has no unit.
        const QString value =
            cells[k].unit.empty() ? ratio_text() : qs(cells[k].value) + u' ' + qs(cells[k].unit);
        lines.push_back({qs(column.name), value});
    }
    return lines;
}

QString CalculationSheet::ratio_text() const {
    return calc_.ratio ? QStringLiteral("1/") + qs(beam::ratio_text(*calc_.ratio)) : QString();
}

QString CalculationSheet::text() const {
    QString text = qs(program_text::title) + u'\n';
    const auto add = [&text](const Line& line) { text += line.name + u'\t' + line.value + u'\n'; };
    if (!name_.isEmpty())
        add({QStringLiteral("名前"), name_});
    add({QStringLiteral("計算日時"), when_.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
    for (const Line& line : input_lines())
        add(line);
    if (!computed())
        add({QStringLiteral("計算できません"), qs(calc_.message)});
    for (const Line& line : result_lines())
        add(line);
    return text;
}

void CalculationSheet::paint(QPainter& p, int dpi) const {
    const double dots_per_mm = dpi / 25.4;
    p.save();
    const double scale = dots_per_mm * unit_mm;
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0));

    // Title, name and the time of the calculation.
    int y = margin + title_pixels;
    p.setFont(sheet_font(title_pixels, true));
    p.drawText(QPoint(margin, y), qs(program_text::title));
    p.setFont(sheet_font(text_pixels));
    const QString when =
        QStringLiteral("計算日時　") + when_.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    p.drawText(QRect(margin, y - text_pixels - 10, page_width - 2 * margin, text_pixels + 20),
               Qt::AlignRight | Qt::AlignBottom, when);
    y += 40;
    p.drawLine(margin, y, page_width - margin, y);
    y += 30;
    if (!name_.isEmpty()) {
        y += line_height;
        p.drawText(QPoint(margin, y), QStringLiteral("名前"));
        p.drawText(QPoint(value_column, y), name_);
    }

    // The beam, one item a line, then a table of the loads that are on.
    y += line_height + 20;
    p.setFont(sheet_font(heading_pixels, true));
    p.drawText(QPoint(margin, y), QStringLiteral("入力"));
    p.setFont(sheet_font(text_pixels));
    const std::vector<Line> lines = input_lines();
    for (std::size_t k = 0; k < beam_lines; ++k) {
        y += line_height;
        p.drawText(QPoint(margin + 40, y), lines[k].name);
        p.drawText(QPoint(value_column, y), lines[k].value);
    }
    y += line_height + 20;
    const int columns_x[] = {margin + 40, margin + 200, value_column, value_column + 300,
                             value_column + 600};
    const QString heads[] = {QStringLiteral("荷重"), QStringLiteral("種類"), QStringLiteral("a"),
                             QStringLiteral("b"), QStringLiteral("w")};
    for (std::size_t c = 0; c < std::size(heads); ++c)
        p.drawText(QPoint(columns_x[c], y), heads[c]);
    p.drawLine(margin + 40, y + 15, page_width - margin, y + 15);
    bool any = false;
    for (std::size_t n = 0; n < input_.loads.size(); ++n) {
        const beam::LoadTexts& load = input_.loads[n];
        if (!load.enabled)
            continue;
        any = true;
        y += line_height;
        const QString cells[] = {
            QString::number(n + 1), qs(beam::load_type_name(load.type)),
            beam::uses_left(load.type) ? qs(load.a) + QStringLiteral(" mm") : QStringLiteral("－"),
            beam::uses_width(load.type) ? qs(load.b) + QStringLiteral(" mm") : QStringLiteral("－"),
            qs(load.w) + u' ' + qs(beam::weight_unit(load.type))};
        for (std::size_t c = 0; c < std::size(cells); ++c)
            p.drawText(QPoint(columns_x[c], y), cells[c]);
    }
    if (!any) {
        y += line_height;
        p.drawText(QPoint(columns_x[0], y), QStringLiteral("なし"));
    }

    y += line_height + 40;
    p.setFont(sheet_font(heading_pixels, true));
    p.drawText(QPoint(margin, y), QStringLiteral("結果"));
    if (!computed()) {
        p.setFont(sheet_font(text_pixels));
        p.drawText(QPoint(margin + 40, y + line_height), qs(calc_.message));
        p.restore();
        return;
    }

    // The three diagrams, drawn through every column's extremes at the device's resolution.
    const int columns = std::max(1, static_cast<int>(curve_width * unit_mm * dots_per_mm));
    for (std::size_t q = 0; q < program_text::diagrams.size(); ++q) {
        const TQmdSeries& s = calc_.series[q];
        const int top = y + 50;
        p.setFont(sheet_font(heading_pixels - 4, true));
        p.drawText(QPoint(margin, top + 30), qs(program_text::diagrams[q].title));

        const double left = margin, strip_top = top + 60, mid = strip_top + curve_height / 2.0;
        const double yscale = s.absmax == 0 ? 0.0 : (curve_height / 2.0 - 10) / s.absmax;
        const double xstep = s.intervals > 0 ? double(curve_width) / s.intervals : 0.0;
        p.drawLine(QPointF(left, mid), QPointF(left + curve_width, mid));
        QPainterPath curve(QPointF(left, mid));
        for (int i : curve_samples(s, columns))
            curve.lineTo(left + i * xstep, mid + s.vals[i] * yscale); // positive values go down
        curve.lineTo(left + s.intervals * xstep, mid);
        p.setPen(QPen(Qt::black, 3));
        p.drawPath(curve);
        p.setPen(QPen(Qt::black, 0));

        p.setFont(sheet_font(label_pixels));
        const double marks = strip_top + curve_height + 40;
        p.drawText(QPointF(left, marks), qs(program_text::diagrams[q].left_mark));
        p.drawText(QPointF(left + curve_width - 90, marks),
                   qs(program_text::diagrams[q].right_mark));
        p.drawText(QPointF(left, marks + 45), qs(program_text::x_axis));

        // The labels as the result window shows them.
        double label_y = strip_top + label_pixels;
        for (const beam::ResultItem& r : beam::result_items(static_cast<beam::Quantity>(q), s)) {
            for (const QString& line :
                 qs(beam::label_text(r, point_)).split(QStringLiteral("\r\n"))) {
                p.drawText(QPointF(labels_left, label_y), line);
                label_y += label_pixels + 12;
            }
            label_y += 8;
        }
        y += diagram_height;
    }

    const QString ratio = ratio_text();
    if (!ratio.isEmpty()) {
        p.setFont(sheet_font(text_pixels));
        p.drawText(QPoint(margin, y + 40), QStringLiteral("たわみ比 L/δmax = ") + ratio);
    }
    p.restore();
}
