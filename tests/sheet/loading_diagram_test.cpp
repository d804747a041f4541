#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <random>

#include "sheet/loading_diagram.h"

namespace {

using beam::LoadType;
using beam::PlacedLoad;
using Mark = LoadingDiagram::Mark;

constexpr double beam_width = 1000;

const Mark* mark_of(const LoadingDiagram& d, std::size_t row) {
    for (const Mark& m : d.marks())
        if (std::find(m.rows.begin(), m.rows.end(), row) != m.rows.end())
            return &m;
    return nullptr;
}

// Each load stands where it is on the span, to scale, with its value and position; the
// uniform loads share one band across the span.
TEST(LoadingDiagram, LoadsStandToScaleWithTheirLabels) {
    const std::vector<PlacedLoad> loads = {{0, LoadType::uniform, 0, 4000, 120},
                                           {2, LoadType::point, 1000, 0, 750},
                                           {3, LoadType::partial, 2000, 900, 400},
                                           {6, LoadType::uniform, 0, 4000, 50}};
    const LoadingDiagram d(loads, 4000, false, beam_width);
    const struct {
        std::size_t row;
        double x0, x1;
        const char* label;
    } expected[] = {{0, 0, 1000, "① w=120 kgf/m　⑦ w=50 kgf/m"},
                    {2, 250, 250, "③ P=750 kgf a=1000"},
                    {3, 500, 725, "④ w=400 kgf/m a=2000 b=900"},
                    {6, 0, 1000, "① w=120 kgf/m　⑦ w=50 kgf/m"}};
    for (const auto& e : expected) {
        const Mark* m = mark_of(d, e.row);
        ASSERT_NE(m, nullptr) << e.row;
        EXPECT_DOUBLE_EQ(m->x0, e.x0) << e.row;
        EXPECT_DOUBLE_EQ(m->x1, e.x1) << e.row;
        EXPECT_EQ(m->label, QString::fromUtf8(e.label)) << e.row;
    }
    EXPECT_EQ(d.marks().size(), 3u);
}

struct Span {
    double from, to;
};
bool meet(Span a, Span b) {
    return a.from < b.to && b.from < a.to;
}
Span label_of(const Mark& m) {
    return {m.label_x, m.label_x + m.label_width};
}
Span body_of(const Mark& m) {
    return {m.x0, std::max(m.x1, m.label_x + m.label_width)};
}

// However the loads fall, nothing drawn meets anything else in its lane, no arrow crosses
// a label on its way down to the beam, and every load that is on is drawn once.
TEST(LoadingDiagram, NothingMeetsWhereverTheLoadsFall) {
    std::mt19937 rng(17);
    const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    for (int round = 0; round < 500; ++round) {
        const int span = whole(0, 3) == 0 ? whole(2, 50) : whole(2, 9999);
        std::vector<PlacedLoad> loads;
        for (std::size_t row = 0; row < 10; ++row) {
            if (whole(0, 3) == 0)
                continue;
            const auto type = beam::load_type_of(whole(0, 2));
            const int a = type == LoadType::uniform ? 0 : whole(0, span);
            const int b = type == LoadType::partial   ? whole(0, span - a)
                          : type == LoadType::uniform ? span
                                                      : 0;
            loads.push_back({row, type, double(a), double(b), double(whole(0, 99999))});
        }
        const bool fixed = round % 2 == 0;
        const LoadingDiagram d(loads, span, fixed, beam_width);
        for (const PlacedLoad& load : loads)
            ASSERT_NE(mark_of(d, load.row), nullptr) << round;
        const auto& marks = d.marks();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Mark& m = marks[i];
            ASSERT_LT(m.lane, d.lanes());
            // A label may run past the beam's right end into the free page, not further, and
            // keeps off the walls of fixed ends, which rise beside the lowest lane.
            EXPECT_LT(m.label_x + m.label_width, beam_width + 700) << round;
            if (fixed && m.lane == 0) {
                EXPECT_FALSE(meet(label_of(m), {-16, 0})) << round;
                EXPECT_FALSE(meet(label_of(m), {beam_width, beam_width + 16})) << round;
            }
            for (std::size_t j = 0; j < marks.size(); ++j) {
                const Mark& o = marks[j];
                if (i == j)
                    continue;
                if (o.lane == m.lane) {
                    ASSERT_FALSE(meet(body_of(m), body_of(o)))
                        << round << ": " << m.label.toStdString() << " / " << o.label.toStdString();
                }
                if (m.point && o.lane < m.lane) {
                    ASSERT_FALSE(meet({m.x0 - 1, m.x0 + 1}, label_of(o)))
                        << round << ": " << m.label.toStdString() << " / " << o.label.toStdString();
                }
            }
        }
    }
}

// Painted: the arrow's head on the beam at a, and the band's edges at a and a + b.
TEST(LoadingDiagram, PaintsEachLoadAtItsPlace) {
    const std::vector<PlacedLoad> loads = {{0, LoadType::point, 3000, 0, 500},
                                           {1, LoadType::partial, 800, 1200, 300}};
    const LoadingDiagram d(loads, 4000, true, beam_width);
    constexpr int left = 100;
    QImage image(1400, d.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 0));
        d.paint(p, left, 0);
    }
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // The beam: the first row dark from end to end.
    int beam = 0;
    while (beam < image.height() &&
           !(dark(left + 1, beam) && dark(left + 500, beam) && dark(left + 999, beam)))
        ++beam;
    ASSERT_LT(beam, image.height());
    const auto dark_above_beam = [&](int x, int from, int to) {
        int n = 0;
        for (int y = beam - from; y < beam - to; ++y)
            n += dark(x, y);
        return n;
    };
    // The arrow's head at 3000 of 4000, and nothing but it right on the beam.
    EXPECT_GE(dark_above_beam(left + 750, 14, 0), 10);
    EXPECT_EQ(dark_above_beam(left + 720, 5, 1), 0);
    // The band's edges at 800 and 2000, in whichever lane, with nothing left of it (the
    // title ends before); inside, only its top and bottom.
    const int above = beam - 20;
    EXPECT_GE(dark_above_beam(left + 200, above, 0), 20);
    EXPECT_GE(dark_above_beam(left + 500, above, 0), 20);
    EXPECT_EQ(dark_above_beam(left + 150, above, 0), 0);
    EXPECT_LE(dark_above_beam(left + 350, above, 0), 4);
}

} // namespace

namespace {

// With the checks' combinations each label names its load's case after its number, and the
// lanes make room for the longer labels.
TEST(LoadingDiagram, LabelsNameTheCases) {
    const std::vector<PlacedLoad> loads = {{0, LoadType::uniform, 0, 4000, 120},
                                           {2, LoadType::point, 1000, 0, 750},
                                           {3, LoadType::partial, 2000, 900, 400},
                                           {6, LoadType::uniform, 0, 4000, 50}};
    std::vector<QString> cases(10, QStringLiteral("G"));
    cases[2] = QStringLiteral("P");
    cases[6] = QStringLiteral("S");
    const LoadingDiagram d(loads, 4000, false, beam_width, cases,
                           QStringLiteral("図・計算結果は入力した荷重（係数なし）による"));
    const struct {
        std::size_t row;
        const char* label;
    } expected[] = {{0, "①(G) w=120 kgf/m　⑦(S) w=50 kgf/m"},
                    {2, "③(P) P=750 kgf a=1000"},
                    {3, "④(G) w=400 kgf/m a=2000 b=900"}};
    for (const auto& e : expected) {
        const Mark* m = mark_of(d, e.row);
        ASSERT_NE(m, nullptr) << e.row;
        EXPECT_EQ(m->label, QString::fromUtf8(e.label)) << e.row;
    }
    for (const Mark& a : d.marks())
        for (const Mark& b : d.marks())
            if (&a != &b && a.lane == b.lane) {
                EXPECT_FALSE(meet(label_of(a), label_of(b))) << a.label.toStdString();
            }
}

} // namespace
