#include "sheet/loading_diagram.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>

#include "model/load_type.h"
#include "model/number_format.h"
#include "sheet/sheet_text.h"

namespace {

// In tenths of a millimetre.
constexpr int title_pixels = 38, label_pixels = 26;
constexpr int title_below = 70, lanes_below = 90;
constexpr int lane_height = 44, band_height = 34, band_label_inset = 10;
constexpr double label_pad = 12, clearance = 10, shaft_half = 3;
constexpr int arrow_head = 16, arrow_half = 7;
constexpr int beam_thickness = 10, support_height = 40, support_half = 26;
constexpr int dimension_below = 60, dimension_text_below = 95, bottom_room = 15;
constexpr int wall_above = 40, hatch = 16;
constexpr int note_gap = 30; // between the title and the note beside it

struct Span {
    double from, to;
    bool meets(const Span& o) const { return from < o.to + clearance && o.from < to + clearance; }
    // Without clearance: an arrow may pass close to a label, only not through it. Arrows
    // are placed from the right and each label starts right of its own arrow, so an arrow
    // never crosses the label of one placed before it; bands come after all arrows and
    // keep their labels off the arrows' paths.
    bool crosses(const Span& o) const { return from < o.to && o.from < to; }
};

QString whole(double v) {
    return to_qstring(beam::int_text(static_cast<long long>(v)));
}

// `load_case`, when there is one, follows the number: "①(S) w=100 kgf/m".
QString label_of(const beam::PlacedLoad& load, const QString& load_case) {
    // ① to ⑩ as the table above numbers the loads.
    QString text = QChar(char16_t(0x2460 + load.row));
    if (!load_case.isEmpty())
        text += u'(' + load_case + u')';
    text += u' ';
    if (load.type == beam::LoadType::point)
        return text + QStringLiteral("P=%1 kgf a=%2").arg(whole(load.w), whole(load.a));
    text += QStringLiteral("w=%1 kgf/m").arg(whole(load.w));
    if (load.type != beam::LoadType::uniform)
        text += QStringLiteral(" a=%1 b=%2").arg(whole(load.a), whole(load.b));
    return text;
}

} // namespace

// What stands in a lane, and the arrows that pass through it. Complete before the constructor
// makes a vector of them: clang, unlike GCC, wants it there.
struct LoadingDiagram::Lane {
    std::vector<Span> bodies, shafts;
};

LoadingDiagram::LoadingDiagram(const std::vector<beam::PlacedLoad>& loads, int span, bool fixed,
                               double width, const std::vector<QString>& cases, QString note)
    : span_(span), fixed_(fixed), width_(width), note_(std::move(note)) {
    const QFontMetricsF metrics(sheet_font(label_pixels));
    const auto x_of = [&](double mm) { return span > 0 ? mm / span * width : 0.0; };
    const auto mark_of = [&](const beam::PlacedLoad& load) {
        Mark m{{load.row},
               load.type == beam::LoadType::point,
               x_of(load.a),
               x_of(load.a + load.b),
               label_of(load, load.row < cases.size() ? cases[load.row] : QString())};
        m.label_width = metrics.horizontalAdvance(m.label);
        return m;
    };
    std::vector<Mark> points, uniform, partial;
    for (const beam::PlacedLoad& load : loads)
        (load.type == beam::LoadType::point     ? points
         : load.type == beam::LoadType::uniform ? uniform
                                                : partial)
            .push_back(mark_of(load));
    // Loads over the whole span share one band while their labels fit in it.
    if (uniform.size() > 1) {
        Mark shared = uniform.front();
        QStringList labels;
        for (const Mark& m : uniform)
            labels << m.label;
        shared.label = labels.join(QStringLiteral("　"));
        shared.label_width = metrics.horizontalAdvance(shared.label);
        shared.rows.clear();
        for (const Mark& m : uniform)
            shared.rows.push_back(m.rows.front());
        if (shared.label_width + 2 * label_pad <= width)
            uniform = {shared};
    }
    // Arrows from the right end first: a label stands right of its arrow, so an arrow
    // further left, in a lane above, passes left of every label below it.
    std::stable_sort(points.begin(), points.end(),
                     [](const Mark& a, const Mark& b) { return a.x0 > b.x0; });
    std::vector<Lane> lanes;
    for (std::vector<Mark>* group : {&points, &uniform, &partial})
        for (Mark& m : *group)
            place(std::move(m), lanes);
}

void LoadingDiagram::place(Mark m, std::vector<Lane>& lanes) {
    if (m.point)
        m.label_x = m.x0 + shaft_half + label_pad / 2;
    else if (m.label_width + 2 * label_pad <= m.x1 - m.x0)
        m.label_x = (m.x0 + m.x1 - m.label_width) / 2;
    else
        m.label_x = m.x1 + label_pad;
    const Span label{m.label_x, m.label_x + m.label_width};
    const Span body{m.point ? m.x0 - arrow_half : m.x0, std::max(m.x1, label.to)};
    const Span shaft{m.x0 - shaft_half, m.x0 + shaft_half};
    // A fixed end's wall rises beside the lowest lane; no label stands on it.
    const std::vector<Span> walls = {{-hatch, 0}, {width_, width_ + hatch}};
    const auto meets = [](const Span& s, const std::vector<Span>& all) {
        return std::any_of(all.begin(), all.end(), [&](const Span& o) { return s.meets(o); });
    };
    const auto crosses = [](const Span& s, const std::vector<Span>& all) {
        return std::any_of(all.begin(), all.end(), [&](const Span& o) { return s.crosses(o); });
    };
    for (int k = 0;; ++k) {
        if (static_cast<std::size_t>(k) >= lanes.size())
            lanes.resize(k + 1);
        // An arrow needs no test of the lanes it passes: see crosses().
        const bool free = !meets(body, lanes[k].bodies) && !crosses(label, lanes[k].shafts) &&
                          !(k == 0 && fixed_ && meets(label, walls));
        if (!free)
            continue;
        lanes[k].bodies.push_back(body);
        for (int j = 0; m.point && j < k; ++j)
            lanes[j].shafts.push_back(shaft);
        m.lane = k;
        lanes_ = std::max(lanes_, k + 1);
        marks_.push_back(std::move(m));
        return;
    }
}

int LoadingDiagram::height() const {
    return lanes_below + lanes_ * lane_height + beam_thickness + dimension_text_below + bottom_room;
}

void LoadingDiagram::paint(QPainter& p, int left, int y) const {
    p.setFont(sheet_font(title_pixels, true));
    const QString title = QStringLiteral("荷重図");
    p.drawText(QPoint(left, y + title_below), title);
    const int beside = left + p.fontMetrics().horizontalAdvance(title) + note_gap;
    p.setFont(sheet_font(label_pixels));
    if (!note_.isEmpty())
        p.drawText(QPoint(beside, y + title_below), note_);
    const double beam_top = y + lanes_below + lanes_ * lane_height;
    const double right = left + width_;

    for (const Mark& m : marks_) {
        const double lane_bottom = beam_top - m.lane * lane_height;
        const double top = lane_bottom - band_height;
        if (m.point) {
            p.drawLine(QPointF(left + m.x0, top), QPointF(left + m.x0, beam_top - arrow_head));
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF({QPointF(left + m.x0, beam_top),
                                     QPointF(left + m.x0 - arrow_half, beam_top - arrow_head),
                                     QPointF(left + m.x0 + arrow_half, beam_top - arrow_head)}));
        } else {
            p.setBrush(QColor(225, 225, 225));
            p.drawRect(QRectF(left + m.x0, top, m.x1 - m.x0, band_height - 2));
        }
        p.setBrush(Qt::NoBrush);
        p.drawText(QPointF(left + m.label_x, lane_bottom - band_label_inset), m.label);
    }

    p.setBrush(Qt::black);
    p.drawRect(QRectF(left, beam_top, width_, beam_thickness));
    p.setBrush(Qt::NoBrush);
    const double bottom = beam_top + beam_thickness;
    for (const double end : {double(left), right}) {
        if (fixed_) {
            // A wall, hatched on its outer side.
            const double out = end == left ? -hatch : hatch;
            p.drawLine(QPointF(end, beam_top - wall_above), QPointF(end, bottom + support_height));
            for (double h = beam_top - wall_above; h < bottom + support_height; h += hatch)
                p.drawLine(QPointF(end, h + hatch), QPointF(end + out, h));
        } else {
            p.drawPolygon(QPolygonF({QPointF(end, bottom),
                                     QPointF(end - support_half, bottom + support_height),
                                     QPointF(end + support_half, bottom + support_height)}));
        }
    }
    p.setBrush(Qt::NoBrush);

    // The span, as a dimension line under the supports.
    const double dim = bottom + dimension_below;
    p.drawLine(QPointF(left, dim), QPointF(right, dim));
    for (const double end : {double(left), right})
        p.drawLine(QPointF(end, dim - 10), QPointF(end, dim + 10));
    const QString span = QStringLiteral("L=%1 mm").arg(span_);
    const double span_width = QFontMetricsF(p.font()).horizontalAdvance(span);
    p.drawText(QPointF(left + (width_ - span_width) / 2, bottom + dimension_text_below), span);
}
