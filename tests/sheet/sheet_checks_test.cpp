#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "sheet/calculation_sheet.h"

namespace {

// 1000 kgf at a = 1000 mm of a 4000 mm pinned span, by hand: R1 = 750 kgf (7.35 kN) and
// R2 = 250 kgf (2.45 kN) upward, the shear -250 kgf at the right end, Mmax = 750 kgf·m
// (7.35 kN·m) under the load, so M = 7,354,987.5 N·mm and Q = 7,354.99 N.
// δmax = P·a·(L²−a²)^1.5 / (9√3·L·E·I) = 23.67 mm at x = L − √((L²−a²)/3) = 1763.9 mm.
beam::BeamTexts point_load_beam(std::string span = "4000") {
    beam::BeamTexts in{std::move(span), false, "43740000", "90000", {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, beam::LoadType::uniform, "0", "0", "0"};
    in.loads[0] = {true, beam::LoadType::point, "1000", "0", "1000"};
    return in;
}

beam::CheckTexts timber(std::string fs = "0.7") {
    beam::CheckTexts c;
    c.section.shape = beam::SectionShape::rectangle;
    c.section.b = "90";
    c.section.h = " 180 ";
    c.limits = {"16.5", std::move(fs), "", "", "2"};
    return c;
}

beam::CheckTexts steel() {
    beam::CheckTexts c;
    c.section = {beam::SectionShape::i_shape, "200", "400", "", "8", "13", "", "", ""};
    c.limits = {"156", "90", "250", "10", ""};
    return c;
}

beam::CheckTexts typed(std::string z, std::string a, std::string kappa) {
    beam::CheckTexts c = timber();
    c.section = {beam::SectionShape::typed, "", "", "", "", "", std::move(z), std::move(a),
                 std::move(kappa)};
    return c;
}

QStringList lines_of(const CalculationSheet& sheet) {
    return sheet.text().split(u'\n');
}

// Each of `lines` stands whole among the sheet's text lines.
void expect_lines(const CalculationSheet& sheet, const char* name,
                  const std::vector<const char*>& lines) {
    const QStringList text = lines_of(sheet);
    for (const char* line : lines)
        EXPECT_TRUE(text.contains(QString::fromUtf8(line)))
            << name << "\n  missing: " << line << "\n"
            << sheet.text().toStdString();
}

TEST(SheetText, ResultsCarryTheirSiValues) {
    const QStringList lines = lines_of(CalculationSheet(point_load_beam(), QDateTime(), "."));
    for (const char* line :
         {"R1\t750.00 kgf ↑ (7.35 kN)", "R2\t250.00 kgf ↑ (2.45 kN)", "Qmax\t750.00 kgf (7.35 kN)",
          "Qmin\t-250.00 kgf (-2.45 kN)", "M1\t0.00 kgf·m (0.00 kN·m)",
          "M2\t0.00 kgf·m (0.00 kN·m)", "Mmax\t750.00 kgf·m (7.35 kN·m)", "Qmax X\t0.0 mm",
          "δmax X\t1763.9 mm"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(lines.contains(QStringLiteral("δmax\t23.67 mm")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("検定")));
}

// The check block's lines: the section read, the limits, one line a check (formula, value,
// limit, ratio rounded up, OK/NG) and the verdict; or why there are none.
TEST(SheetText, CheckBlockLines) {
    const struct {
        const char* name;
        beam::BeamTexts beam;
        beam::CheckTexts checks;
        std::vector<const char*> lines;
    } cases[] = {
        {"timber: σb = 15.13, τ = 1.5 × 7354.99 / 16200 = 0.68 (0.973 is 0.98), 2 × 23.67 mm",
         point_load_beam(),
         timber(),
         {"断面\t矩形 B×H = 90×180 mm", "Z\t486000.00 mm3", "A\t16200.00 mm2", "fb\t16.50 N/mm2",
          "fs\t0.70 N/mm2", "たわみ制限\tL/300", "α\t2.00", "M\t7.35 kN·m", "Q\t7.35 kN",
          "σb = M / Z\t15.13 N/mm2\t≦\t16.50 N/mm2\t0.92\tOK",
          "τ = 1.5·Q / A\t0.68 N/mm2\t≦\t0.70 N/mm2\t0.98\tOK",
          "α·δ（L/n）\t47.34 mm\t>\t13.33 mm\t3.56\tNG", "判定\tNG"}},
        {"steel: S = 642,976 mm3, τ = 7354.99 × S / (229,648,682 × 8); 10 mm below L/250",
         point_load_beam(),
         steel(),
         {"断面\tI形 B×H×t1×t2 = 200×400×8×13 mm", "断面のI\t229648682 mm4",
          "たわみ制限\tL/250、10.00 mm 以下", "α\t1.00",
          "τ = Q·S / (I·t1)\t2.57 N/mm2\t≦\t90.00 N/mm2\t0.03\tOK",
          "α·δ（制限値）\t23.67 mm\t>\t10.00 mm\t2.37\tNG"}},
        {"typed: κ = 1.2 stands in the section's line, τ = 1.2 × 7354.99 / 16200",
         point_load_beam(),
         typed("486000", "16200", "1.2"),
         {"断面\tZ, A, κ = 1.2", "Z\t486000.00 mm3",
          "τ = κ·Q / A\t0.54 N/mm2\t≦\t0.70 N/mm2\t0.78\tOK"}},
        {"steel's I-section on the timber's I: both I told beside the figures",
         point_load_beam(),
         steel(),
         {"判定\tNG", "注意\t断面のI（229648682 mm4）が計算のI（43740000 mm4）と0.5%を超えて"
                      "異なります"}},
        {"refused",
         point_load_beam(),
         timber("0"),
         {"検定\t検定できません：許容せん断応力度fsは0.01～10000の値を入力してください"}},
        {"no results", point_load_beam("1"), timber(), {"検定\t計算結果がないため検定できません"}},
    };
    for (const auto& c : cases) {
        CalculationSheet sheet(c.beam, QDateTime(), ".");
        sheet.set_checks(c.checks);
        expect_lines(sheet, c.name, c.lines);
    }
    // A section whose I is the calculation's (90 x 180 is 43,740,000) has no warning.
    CalculationSheet sheet(point_load_beam(), QDateTime(), ".");
    sheet.set_checks(timber());
    EXPECT_FALSE(sheet.text().contains(QStringLiteral("注意"))) << sheet.text().toStdString();
}

beam::CheckTexts with_material(beam::CheckTexts c, std::string material, std::string lb = "") {
    c.material = std::move(material);
    c.lb = std::move(lb);
    return c;
}

beam::CheckTexts rolled(std::string name, std::string fs) {
    beam::CheckTexts c;
    c.section.shape = beam::SectionShape::i_shape;
    c.section.rolled = std::move(name);
    c.limits = {"", std::move(fs), "", "", ""};
    return c;
}

// A member named by its material shows the strengths beside the notices that give them, the
// duration, lb, how fb and fs were had (or that they were typed), and the deflection by the
// notice: すぎ 1.1/3 × 22.2 = 8.14; 2 × 23.67 mm is 1/84 of 4000. SS400 H-200×100×5.5×8 with
// lb 3000: 89000/(3000·200/(100·8)) = 118.67.
TEST(SheetText, MaterialLines) {
    beam::CheckTexts sugi = timber();
    sugi.limits = {"", "", "", "", ""};
    const struct {
        const char* name;
        beam::CheckTexts checks;
        std::vector<const char*> lines;
    } cases[] = {
        {"timber",
         with_material(sugi, "すぎ"),
         {"材料\tすぎ（無等級材）", "Fb, Fs\t22.2, 1.8 N/mm2（平12建告1452 第五号）",
          "荷重継続期間\t長期", "fb算定\tfb = 1.1/3 × 22.2 = 8.14（令89）",
          "fs算定\tfs = 1.1/3 × 1.8 = 0.66（令89）", "fb\t8.14 N/mm2",
          "たわみ\t変形増大係数 α = 2、α·δ/L = 1/84 > 1/250", "たわみ制限\tL/250（平12建告1459）",
          "α\t2.00", "D/L\t180/4000 = 1/22.22 ≦ 1/12、告示1459によりたわみの検討を要する"}},
        {"steel",
         with_material(rolled("H-200x100x5.5x8", "90"), "SS400", "3000"),
         {"断面\t形鋼 H-200×100×5.5×8（JIS G 3192）", "材料\tSS400",
          "F\t235 N/mm2（平12建告2464 第1）", "lb\t3000 mm、C = 1（平13国交告1024）",
          "i\t26.05 mm（圧縮フランジとはりせいの1/6のT形）",
          "lb/i\t3000/26.05 = 115.18",
          "fb1\tF(2/3 − 4/15·(lb/i)²/(C·Λ²)) = 235(2/3 − 4/15·115.18²/(1×119.84²)) = 98.78",
          "fb2\t89000/(lb·h/Af) = 89000/(3000×200/800) = 118.67",
          "横座屈fb\tmax{fb1, fb2} = 118.67 ≦ F/1.5 = 156.67",
          "fb算定\tfb = 89000/(lb·h/Af) = 89000/(3000×200/800) = 118.67（平13国交告1024）",
          "fs算定\t入力値", "D/L\t200/4000 = 1/20.00 ≦ 1/15、告示1459によりたわみの検討を要する",
          "fs\t90.00 N/mm2"}},
        {"unknown material",
         with_material(sugi, "ひのき材"),
         {"検定\t検定できません：材料は告示の無等級材の樹種又は鋼材の種類を入力してください"}},
    };
    for (const auto& c : cases) {
        CalculationSheet sheet(point_load_beam(), QDateTime(), ".");
        sheet.set_checks(c.checks);
        expect_lines(sheet, c.name, c.lines);
    }
}

// A figure as the sheet writes it, "1/84" as the fraction it stands for; "0" is zero.
double figure(const QString& text, bool reciprocal) {
    const double v = QString(text).remove(u',').toDouble();
    return reciprocal ? 1 / v : v;
}

// Every relation of `sheet`'s check block, checked against the figures on its two sides: a
// row's value against its limit (and its OK or NG with it), "α·δ/L = 1/84 > 1/250",
// "D/L = ... = 1/22.22 ≦ 1/12", "max{fb1, fb2} = 99.89 ≦ F/1.5 = 156.67". Gives how many
// relations it read.
int expect_true_relations(const CalculationSheet& sheet, const char* name) {
    static const QRegularExpression relation(QStringLiteral(
        R"((1/)?([0-9][0-9,]*(?:\.[0-9]+)?) (≦|>) (?:F/1\.5 = )?(1/)?([0-9][0-9,]*(?:\.[0-9]+)?))"));
    int read = 0;
    bool all_ok = true;
    for (const QString& line : lines_of(sheet)) {
        const QStringList cells = line.split(u'\t');
        if (cells.size() == 6 && (cells[2] == u"≦" || cells[2] == u">")) {
            const double value = figure(cells[1].section(u' ', 0, 0), false);
            const double limit = figure(cells[3].section(u' ', 0, 0), false);
            const bool holds = cells[2] == u"≦";
            EXPECT_EQ(holds, value <= limit) << name << ": " << line.toStdString();
            EXPECT_EQ(cells[5], holds ? u"OK" : u"NG") << name << ": " << line.toStdString();
            all_ok = all_ok && holds;
            ++read;
            continue;
        }
        for (auto it = relation.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            const double left = figure(m.captured(2), !m.captured(1).isEmpty());
            const double right = figure(m.captured(5), !m.captured(4).isEmpty());
            EXPECT_EQ(m.captured(3) == u"≦", left <= right) << name << ": " << line.toStdString();
            ++read;
        }
    }
    EXPECT_TRUE(
        lines_of(sheet).contains(all_ok ? QStringLiteral("判定\tOK") : QStringLiteral("判定\tNG")))
        << name;
    return read;
}

beam::BeamTexts steel_beam() {
    beam::BeamTexts in = point_load_beam();
    in.i = "235000000"; // about H-400×200×8×13's
    in.e = "2050000";
    return in;
}

// A failing member and passing ones: every relation the sheet writes is true of the figures
// beside it. すぎ 90×180 bends within 8.14 but deflects 2 × 23.67 = 47.34 mm, 1/84 of the span;
// SS400 H-400×200×8×13 unbraced over 6000 holds with fb 99.89 (T of H/6: i = 52.60).
TEST(SheetText, EveryRelationReadsTrue) {
    beam::CheckTexts sugi = timber();
    sugi.limits = {"", "", "", "", ""};
    const struct {
        const char* name;
        beam::BeamTexts beam;
        beam::CheckTexts checks;
        int relations; // rows and lines that compare
        const char* verdict;
    } cases[] = {
        {"failing timber: deflection beyond L/250, D/L within 1/12", point_load_beam(),
         with_material(sugi, "すぎ"), 5, "判定\tNG"},
        {"failing typed limits: fs 0.7 holds, deflection 10 mm does not", point_load_beam(),
         steel(), 3, "判定\tNG"},
        {"passing steel: buckling term within F/1.5, D/L 1/10 beyond 1/15", steel_beam(),
         with_material(rolled("H-400x200x8x13", ""), "SS400", "6000"), 6, "判定\tOK"},
        {"passing steel braced, short-term", steel_beam(),
         [] {
             beam::CheckTexts c = with_material(rolled("H-400x200x8x13", ""), "SS400");
             c.duration = "短期";
             return c;
         }(),
         5, "判定\tOK"},
    };
    for (const auto& c : cases) {
        CalculationSheet sheet(c.beam, QDateTime(), ".");
        sheet.set_checks(c.checks);
        EXPECT_EQ(expect_true_relations(sheet, c.name), c.relations) << c.name << "\n"
                                                                     << sheet.text().toStdString();
        expect_lines(sheet, c.name, {c.verdict});
    }
}

} // namespace
