#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QTextItem>
#include <QTransform>

#include <random>
#include <vector>

#include "sheet/calculation_sheet.h"
#include "tests/sheet/page_recorder.h"

namespace {

// What a page paints, in device dots: the box of each piece of text, and of each curve.
struct Painted {
    std::vector<std::pair<QRectF, QString>> texts;
    std::vector<QRectF> curves;
    std::vector<std::pair<double, QString>> scales; // of the painter's transform, by text
};

class LayoutRecorder : public PageRecorder {
  public:
    using PageRecorder::PageRecorder;
    const Painted& painted() const { return painted_; }

  protected:
    void text_painted(const QPointF& at, const QTextItem& item, const QTransform& t) override {
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        painted_.texts.push_back({t.mapRect(box), item.text()});
        painted_.scales.push_back({t.m11(), item.text()});
    }
    void polyline_painted(const QPolygonF& points, const QTransform& t) override {
        painted_.curves.push_back(t.mapRect(points.boundingRect()));
    }

  private:
    Painted painted_;
};

// Ten loads that all meet somewhere, on the longest span.
beam::BeamTexts crowded_beam(bool fixed) {
    beam::BeamTexts in{"9999", fixed, "43740000", "90000", {}};
    using beam::LoadType;
    in.loads = {{{true, LoadType::uniform, "0", "0", "120"},
                 {true, LoadType::point, "1234", "0", "800"},
                 {true, LoadType::partial, "500", "3000", "450"},
                 {true, LoadType::point, "5000", "0", "2500"},
                 {true, LoadType::partial, "7000", "2999", "9999"},
                 {true, LoadType::point, "1300", "0", "300"},
                 {true, LoadType::uniform, "0", "0", "50"},
                 {true, LoadType::partial, "0", "9999", "70"},
                 {true, LoadType::point, "9999", "0", "9999"},
                 {true, LoadType::partial, "1200", "800", "600"}}};
    return in;
}

// Ten loads over one stretch: ten lanes.
beam::BeamTexts stacked_beam(bool fixed) {
    beam::BeamTexts in{"9999", fixed, "43740000", "90000", {}};
    for (std::size_t n = 0; n < in.loads.size(); ++n)
        in.loads[n] = {true, beam::LoadType::partial, std::to_string(n), "9000",
                       std::to_string(9990 + n)};
    return in;
}

beam::CheckTexts i_section(std::string fs = "90") {
    beam::CheckTexts c;
    c.section = {beam::SectionShape::i_shape, "200", "400", "", "8", "13", "", "", ""};
    c.limits = {"156", std::move(fs), "250", "10", "2"};
    return c;
}

// An unbraced rolled steel beam: the longest derivations the check block writes.
beam::CheckTexts unbraced_steel() {
    beam::CheckTexts c;
    c.section.shape = beam::SectionShape::i_shape;
    c.section.rolled = "H-200×100×5.5×8";
    c.material = "SS400";
    c.duration = "長期";
    c.lb = "3000";
    return c;
}

// The ten loads of G, P and S by turns in 多雪区域, with the self-weight: three combinations,
// of timber and of unbraced steel (the longest block, its I not the beam's).
beam::CheckTexts with_combinations(beam::CheckTexts c, std::string self_weight) {
    c.duration.clear();
    beam::CombinationTexts& k = c.combinations.emplace();
    for (std::size_t n = 0; n < k.cases.size(); ++n)
        k.cases[n] = std::string(1, "GPS"[n % 3]);
    k.snow_region = "多雪";
    k.self_weight = std::move(self_weight);
    return c;
}

beam::CheckTexts combined_timber() {
    beam::CheckTexts c;
    c.section = {beam::SectionShape::rectangle, "90", "180", "", "", "", "", "", ""};
    c.material = "すぎ";
    return with_combinations(c, "4");
}

// Nothing written over anything else, no text over a curve, everything within the page's
// margins less a millimetre, and every character in the sheet's font: one missing glyph
// embeds a second font in the PDF, some 10 KB.
void expect_no_overlap(const CalculationSheet& sheet, int dpi, const std::string& what) {
    LayoutRecorder device(dpi);
    QPainter painter(&device);
    sheet.paint(painter, dpi);
    painter.end();
    const Painted& p = device.painted();
    ASSERT_GT(p.texts.size(), 50u) << what;
    const double mm = dpi / 25.4;
    const QRawFont ipa = QRawFont::fromFont(QFont(QStringLiteral("IPAGothic")));
    const QRectF inside =
        QRectF(QPointF(0, 0), device.page()).adjusted(14 * mm, 14 * mm, -14 * mm, -14 * mm);
    // Touching boxes of one line, cut where the font changes, are not an overlap.
    const auto core = [](const QRectF& r) { return r.adjusted(1, 1, -1, -1); };
    for (std::size_t i = 0; i < p.texts.size(); ++i) {
        const auto& [box, text] = p.texts[i];
        EXPECT_TRUE(inside.contains(box)) << what << ": " << text.toStdString() << " bottom "
                                          << box.bottom() / mm << " of " << inside.bottom() / mm;
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(ipa.supportsCharacter(c)) << what << ": " << text.toStdString();
        for (std::size_t j = i + 1; j < p.texts.size(); ++j)
            EXPECT_FALSE(core(box).intersects(core(p.texts[j].first)))
                << what << ": '" << text.toStdString() << "' and '"
                << p.texts[j].second.toStdString() << "'";
        for (const QRectF& curve : p.curves)
            EXPECT_FALSE(core(box).intersects(curve)) << what << ": " << text.toStdString();
    }
}

TEST(SheetLayout, NothingOverlapsOnAFullPage) {
    const QString long_name = QStringLiteral("２階床梁 B12（通り芯 X3–X4）");
    const struct {
        const char* name;
        std::optional<beam::CheckTexts> checks;
    } checks[] = {{"no checks", std::nullopt},
                  {"I-section", i_section()},
                  {"refused", i_section("-1")},
                  {"unbraced steel", unbraced_steel()},
                  {"combined timber", combined_timber()},
                  {"combined unbraced steel", with_combinations(unbraced_steel(), "yes")}};
    for (bool fixed : {false, true})
        for (const auto& c : checks)
            for (int dpi : {150, 300})
                for (const auto& in : {crowded_beam(fixed), stacked_beam(fixed)}) {
                    CalculationSheet sheet(in, QDateTime(QDate(2026, 12, 31), QTime(23, 59)), ".",
                                           long_name);
                    sheet.set_heading({"（仮称）○○ビル新築工事 構造計算 第２期 東棟",
                                       long_name.toStdString(), "構造設計一級建築士 山田 太郎"});
                    if (c.checks)
                        sheet.set_checks(*c.checks);
                    expect_no_overlap(sheet, dpi,
                                      std::string(c.name) + (fixed ? " fixed " : " pinned ") +
                                          std::to_string(dpi) + ' ' + in.loads[1].a);
                }
}

// A derivation too long for its line goes on under itself, in the font of the others.
TEST(SheetLayout, LongDerivationsBreakRatherThanShrink) {
    beam::BeamTexts in{"6000", false, "18058499", "2100000", {}};
    in.loads.fill({false, beam::LoadType::uniform, "0", "0", "0"});
    in.loads[0] = {true, beam::LoadType::uniform, "0", "0", "1500"};
    for (int dpi : {150, 300}) {
        CalculationSheet sheet(in, QDateTime(QDate(2026, 12, 31), QTime(23, 59)), ".");
        sheet.set_checks(unbraced_steel());
        LayoutRecorder device(dpi);
        QPainter painter(&device);
        sheet.paint(painter, dpi);
        painter.end();
        const Painted& p = device.painted();
        bool broken = false;
        for (const auto& [box, text] : p.texts)
            broken |= text.startsWith(QStringLiteral("= 89000/(3000×200/800)"));
        EXPECT_TRUE(broken) << dpi;
        double page_scale = 0;
        for (const auto& [scale, text] : p.scales)
            page_scale = std::max(page_scale, scale);
        for (const auto& [scale, text] : p.scales)
            EXPECT_GT(scale, 0.999 * page_scale) << dpi << " squeezed: " << text.toStdString();
    }
}

// Figures from outside may be any size: a section typed almost 0 and a shear factor of
// fifteen digits, a name, a project and a designer of 300 characters.
TEST(SheetLayout, NothingOverlapsWithFiguresOfAnySize) {
    beam::CheckTexts absurd;
    absurd.section = {beam::SectionShape::typed, "", "", "", "", "", "0.0000001", "0.0000001",
                      "999999999999999"};
    absurd.limits = {"0.0000001", "0.0000001", "0.0000001", "99999999999", "99999999999"};
    for (int dpi : {150, 300}) {
        CalculationSheet sheet(crowded_beam(true), QDateTime(), ".", QString(300, u'梁'));
        sheet.set_heading({QString(300, u'工').toStdString(), QString(300, u'梁').toStdString(),
                           QString(300, u'設').toStdString()});
        sheet.set_checks(absurd);
        expect_no_overlap(sheet, dpi, "absurd " + std::to_string(dpi));
    }
}

TEST(SheetLayout, NothingOverlapsWhereverTheLoadsFall) {
    std::mt19937 rng(29);
    const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    for (int round = 0; round < 40; ++round) {
        const int span = whole(2, 9999);
        beam::BeamTexts in{std::to_string(span), round % 2 == 1, "43740000", "90000", {}};
        for (beam::LoadTexts& load : in.loads) {
            const auto type = beam::load_type_of(whole(0, 2));
            const int a = whole(0, span);
            load = {whole(0, 4) > 0, type, std::to_string(a), std::to_string(whole(0, span - a)),
                    std::to_string(whole(1, 9999))};
        }
        CalculationSheet sheet(in, QDateTime(), ".", QStringLiteral("B%1").arg(round));
        sheet.set_checks(i_section());
        ASSERT_TRUE(sheet.computed()) << round;
        expect_no_overlap(sheet, 300, "round " + std::to_string(round));
    }
}

} // namespace

namespace {

// Ten loads under three combinations, timber or unbraced steel with the I warning, fit the
// page: nothing overlaps or leaves the margins (above), the table of the combinations is on
// it, and the page is drawn smaller by no more than the longest sheet without combinations
// needs, less a little (unbraced steel beside ten stacked loads: 75 %).
TEST(SheetLayout, TenLoadsAndThreeCombinationsFitTheA4Page) {
    constexpr int dpi = 254; // ten dots to a millimetre: a scale of 1 is the page unshrunk
    for (const beam::CheckTexts& checks :
         {combined_timber(), with_combinations(unbraced_steel(), "yes")})
        for (bool fixed : {false, true})
            for (const auto& in : {crowded_beam(fixed), stacked_beam(fixed)}) {
                CalculationSheet sheet(in, QDateTime(QDate(2026, 12, 31), QTime(23, 59)), ".");
                sheet.set_checks(checks);
                LayoutRecorder device(dpi);
                QPainter painter(&device);
                sheet.paint(painter, dpi);
                painter.end();
                double scale = 0;
                QString painted;
                for (const auto& [s, text] : device.painted().scales) {
                    scale = std::max(scale, s);
                    painted += text;
                }
                EXPECT_GT(scale, 0.7) << checks.material << ' ' << in.loads[1].a;
                for (const char* name :
                     {"荷重の組合せによる検定", "長期 G+P", "長期積雪 G+P+0.7S", "短期積雪 G+P+S",
                      "◎", "判定　NG", "⑩(G)",
                      "図・計算結果は入力した荷重（自重を含まず、係数なし）による"})
                    EXPECT_TRUE(painted.contains(QString::fromUtf8(name)))
                        << checks.material << ' ' << name;
            }
}

} // namespace
