#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <random>

#include "design/combination_checks.h"
#include "design/member_input.h"
#include "model/number_format.h"
#include "sheet/calculation_sheet.h"
#include "sheet/check_block.h"

// The sheet of a member checked under the combinations of its loads' cases (令82): the cases
// in the loads, the self-weight, each combination's row and its allowable stresses, the
// deflection under G+P and the verdict, all as beam::check_combinations computes them.
namespace {

using beam::LoadType;

beam::BeamTexts beam_of(std::string span, std::string i, std::string e,
                        std::vector<beam::LoadTexts> loads, bool fixed = false) {
    beam::BeamTexts in{std::move(span), fixed, std::move(i), std::move(e), {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, LoadType::uniform, "0", "0", "0"};
    std::copy(loads.begin(), loads.end(), in.loads.begin());
    return in;
}

beam::CheckTexts combined(beam::CheckTexts c, std::vector<std::string> cases, std::string region,
                          std::string self_weight = "") {
    beam::CombinationTexts& k = c.combinations.emplace();
    std::copy(cases.begin(), cases.end(), k.cases.begin());
    k.snow_region = std::move(region);
    k.self_weight = std::move(self_weight);
    return c;
}

beam::CheckTexts rect(std::string b, std::string h, std::string material) {
    beam::CheckTexts c;
    c.section.shape = beam::SectionShape::rectangle;
    c.section.b = std::move(b);
    c.section.h = std::move(h);
    c.material = std::move(material);
    return c;
}

beam::CheckTexts rolled(std::string name, std::string lb = "") {
    beam::CheckTexts c;
    c.section.shape = beam::SectionShape::i_shape;
    c.section.rolled = std::move(name);
    c.material = "SS400";
    c.lb = std::move(lb);
    return c;
}

// すぎ 105×240 (I = 120,960,000 mm4) over 4 m, uniform G 200 and S 100 kgf/m in 多雪区域, its
// own weight at 4 kN/m3: 4 × 25,200 mm2 = 100.80 N/m = 10.28 kgf/m. By hand, M = w·L²/8
// and Q = w·L/2 with w = 210.28 (G+P), 280.28 (G+P+0.7S), 310.28 (G+P+S) kgf/m:
// M = 420.56, 560.56, 620.56 kgf·m = 4.12, 5.50, 6.09 kN·m; σb = M/Z with Z = 1,008,000 mm3
// = 4.09, 5.45, 6.04 against fb = 1.1/3, 1.43/3, 1.6/3 × 22.2 = 8.14, 10.58, 11.84, ratios
// 0.51, 0.52 (governing), 0.51. δ under G+P = 5wL⁴/(384EI) = 8.28 mm, α·δ = 16.56 mm against
// L/250 = 16.00: 1.04, NG.
beam::BeamTexts sugi_beam() {
    return beam_of(
        "4000", "120960000", "70000",
        {{true, LoadType::uniform, "0", "0", "200"}, {true, LoadType::uniform, "0", "0", "100"}});
}
beam::CheckTexts sugi_heavy() {
    return combined(rect("105", "240", "すぎ"), {"G", "S"}, "多雪", "4");
}

// SS400 H-300×150×6.5×9 over 5 m with G, P and S, braced or not, its own weight 7.85 t/m3.
beam::BeamTexts steel_beam() {
    return beam_of("5000", "72100000", "2050000",
                   {{true, LoadType::uniform, "0", "0", "300"},
                    {true, LoadType::point, "2000", "0", "1500"},
                    {true, LoadType::partial, "1000", "2500", "200"},
                    {true, LoadType::uniform, "0", "0", "150"}});
}

QStringList lines_of(const CalculationSheet& sheet) {
    return sheet.text().split(u'\n');
}

CalculationSheet sheet_of(const beam::BeamTexts& in, const beam::CheckTexts& checks) {
    CalculationSheet sheet(in, QDateTime(), ".");
    sheet.set_checks(checks);
    return sheet;
}

void expect_lines(const CalculationSheet& sheet, const std::string& name,
                  const std::vector<const char*>& lines) {
    const QStringList text = lines_of(sheet);
    for (const char* line : lines)
        EXPECT_TRUE(text.contains(QString::fromUtf8(line)))
            << name << "\n  missing: " << line << "\n"
            << sheet.text().toStdString();
}

// The sheet's lines of the combinations, by the table's head and the verdict.
struct CombinationLines {
    QStringList rows, allowables;
};
CombinationLines combination_lines(const CalculationSheet& sheet) {
    CombinationLines out;
    bool in_table = false;
    for (const QString& line : lines_of(sheet)) {
        if (line.startsWith(QStringLiteral("組合せ（令82）\t"))) {
            in_table = true;
            continue;
        }
        if (!in_table)
            continue;
        if (line.startsWith(QStringLiteral("判定\t")))
            break;
        (line.startsWith(QStringLiteral("許容応力度")) ? out.allowables : out.rows) << line;
    }
    return out;
}

std::string value(double v) {
    return beam::check_value_text(v, ".");
}
std::string ratio(double r) {
    return beam::check_ratio_text(r, ".");
}

// Every figure of the combinations the sheet writes is check_combinations's, on the beam the
// sheet shows: each row's cells, the governing mark, the deflection and the verdict.
void expect_design_figures(const beam::BeamTexts& in, const beam::CheckTexts& texts,
                           const std::string& name) {
    const CalculationSheet sheet = sheet_of(in, texts);
    const auto member = beam::parse_member(texts, ".");
    ASSERT_TRUE(member) << name;
    const auto checks = beam::check_combinations(*member, in, ".");
    ASSERT_TRUE(checks) << name;
    const CombinationLines lines = combination_lines(sheet);
    ASSERT_EQ(lines.rows.size(), qsizetype(checks->combinations.size()))
        << name << "\n"
        << sheet.text().toStdString();
    ASSERT_EQ(lines.allowables.size(), lines.rows.size()) << name;
    for (std::size_t j = 0; j < checks->combinations.size(); ++j) {
        const beam::CombinationCheck& c = checks->combinations[j];
        const beam::CheckResult& r = c.result;
        std::string row = beam::combination_name(c.combination);
        for (const std::string& cell :
             {value(r.moment_knm), value(r.shear_kn), value(r.bending.value),
              std::string(beam::relation_text(r.bending.ok())), value(r.bending.limit),
              ratio(r.bending.ratio), value(r.shear.value),
              std::string(beam::relation_text(r.shear.ok())), value(r.shear.limit),
              ratio(r.shear.ratio),
              std::string(beam::verdict_text(r.bending.ok() && r.shear.ok()))})
            row += "\t" + cell;
        if (j == checks->governing)
            row += "\t◎";
        EXPECT_EQ(lines.rows[qsizetype(j)].toStdString(), row) << name;
        // Each allowable stress's derivation ends in the figure the row checks against.
        const QString allowable = lines.allowables[qsizetype(j)];
        static const QRegularExpression figure(QStringLiteral("(f[bs]) = ([^、（]*)"));
        int read = 0;
        for (auto it = figure.globalMatch(allowable); it.hasNext(); ++read) {
            const auto m = it.next();
            const QString last = m.captured(2).split(QStringLiteral(" = ")).last();
            const bool bending = m.captured(1) == u"fb";
            EXPECT_EQ(last.toStdString(), value(bending ? r.bending.limit : r.shear.limit))
                << name << ": " << allowable.toStdString();
        }
        EXPECT_EQ(read, 2) << name << ": " << allowable.toStdString();
        EXPECT_TRUE(allowable.startsWith(
            QStringLiteral("許容応力度（%1）\t")
                .arg(QString::fromUtf8(beam::duration_name(c.combination.duration).data()))))
            << name;
    }
    // The deflection, under G+P: "α·δ（G+P、L/n）\t16.56 mm\t>\t16.00 mm\t1.04\tNG".
    const beam::Check& d = checks->deflection;
    const QString deflection = QString::fromStdString(
        "\t" + value(d.value) + " mm\t" + std::string(beam::relation_text(d.ok())) + "\t" +
        value(d.limit) + " mm\t" + ratio(d.ratio) + "\t" + std::string(beam::verdict_text(d.ok())));
    int deflections = 0;
    for (const QString& line : lines_of(sheet))
        deflections += line.startsWith(QStringLiteral("α·δ（G+P、")) && line.endsWith(deflection);
    EXPECT_EQ(deflections, 1) << name << "\n" << sheet.text().toStdString();
    expect_lines(sheet, name,
                 {(std::string("判定\t") + std::string(beam::verdict_text(checks->ok()))).c_str(),
                  (std::string("決定組合せ\t") +
                   beam::combination_name(checks->combinations[checks->governing].combination) +
                   "（検定比 " + ratio(checks->combinations[checks->governing].ratio()) + "）")
                      .c_str()});
    if (member->loading->self_weight > 0) {
        EXPECT_TRUE(sheet.text().contains(
            QString::fromStdString(" = " + value(member->loading->self_weight) + " kgf/m（")))
            << name;
    }
}

TEST(SheetCombinations, TheHandFigures) {
    const CalculationSheet sheet = sheet_of(sugi_beam(), sugi_heavy());
    expect_lines(
        sheet, "すぎ 105×240, 多雪",
        {"荷重1\t等分布荷重",
         "荷重1 区分\tG",
         "荷重2 区分\tS",
         "注記\t図・計算結果は入力した荷重（自重を含まず、係数なし）による",
         "材料\tすぎ（無等級材）",
         "荷重の組合せ\t多雪区域（令82、下表）",
         "自重\t木材 γ × A = 4 kN/m3 × 25200.00 mm2 = 100.80 N/m = 10.28 kgf/m"
         "（γは入力値、G、全長に等分布）",
         "たわみ（G+P）\t変形増大係数 α = 2、α·δ/L = 1/241 > 1/250",
         "たわみ制限\tL/250（平12建告1459）",
         "α\t2.00",
         "α·δ（G+P、L/n）\t16.56 mm\t>\t16.00 mm\t1.04\tNG",
         "組合せ（令82）\tM kN·m\tQ kN\tσb\t\tfb\tσb/fb\tτ\t\tfs\tτ/fs\t判定\t決定",
         "長期 G+P\t4.12\t4.12\t4.09\t≦\t8.14\t0.51\t0.25\t≦\t0.66\t0.38\tOK",
         "許容応力度（長期）\tfb = 1.1/3 × 22.2 = 8.14、fs = 1.1/3 × 1.8 = 0.66（令89）",
         "長期積雪 G+P+0.7S\t5.50\t5.50\t5.45\t≦\t10.58\t0.52\t0.33\t≦\t0.86\t0.39\tOK\t◎",
         "許容応力度（長期積雪）\tfb = 1.43/3 × 22.2 = 10.58、fs = 1.43/3 × 1.8 = 0.86（令89）",
         "短期積雪 G+P+S\t6.09\t6.09\t6.04\t≦\t11.84\t0.51\t0.36\t≦\t0.96\t0.38\tOK",
         "許容応力度（短期積雪）\tfb = 1.6/3 × 22.2 = 11.84、fs = 1.6/3 × 1.8 = 0.96（令89）",
         "判定\tNG",
         "決定組合せ\t長期積雪 G+P+0.7S（検定比 0.52）"});
    // The results stay those of the loads as typed: 300 kgf/m, 600 kgf·m, 11.81 mm.
    expect_lines(sheet, "results as typed", {"Mmax\t600.00 kgf·m (5.88 kN·m)", "δmax\t11.81 mm"});
    // A combined member has no single duration, fb or fs.
    for (const QString& line : lines_of(sheet))
        for (const char* absent : {"荷重継続期間\t", "fb\t", "fs\t", "fb算定\t", "M\t", "検定\t"})
            EXPECT_FALSE(line.startsWith(QString::fromUtf8(absent))) << line.toStdString();
    expect_design_figures(sugi_beam(), sugi_heavy(), "すぎ 105×240, 多雪");
}

// Steel's self-weight is 7.85 t/m3 × A; its stresses are 令90's, long-term for 長期積雪 and
// 1.5 times for 短期積雪. With lb, the long-term fb is the buckling one, whose provision the
// line names.
TEST(SheetCombinations, SteelAndTypedStresses) {
    beam::CheckTexts typed_sugi = sugi_heavy();
    typed_sugi.limits.fb = "8";
    typed_sugi.limits.fs = "0.7";
    beam::CheckTexts typed_fb = typed_sugi;
    typed_fb.limits.fs = "";
    beam::CheckTexts typed_steel =
        combined(rolled("H-300×150×6.5×9"), {"G", "P", "S", "P"}, "一般");
    typed_steel.limits.fb = "150";
    const struct {
        const char* name;
        beam::BeamTexts beam;
        beam::CheckTexts checks;
        std::vector<const char*> lines;
    } cases[] = {
        {"steel braced, 一般, with S",
         steel_beam(),
         combined(rolled("H-300×150×6.5×9"), {"G", "P", "S", "P"}, "一般", "yes"),
         {"荷重の組合せ\t一般地域（令82、下表）",
          "自重\t鋼材 7.85 t/m3 × A = 7.85 t/m3 × 4678.07 mm2 = 36.72 kgf/m（G、全長に等分布）",
          "許容応力度（長期）\tfb = F/1.5 = 235/1.5 = 156.67、fs = F/(1.5√3) = 235/(1.5√3) = "
          "90.45（令90）",
          "許容応力度（短期積雪）\tfb = 1.5 × F/1.5 = 1.5 × 235/1.5 = 235.00、fs = 1.5 × "
          "F/(1.5√3) = 1.5 × 235/(1.5√3) = 135.68（令90）",
          "荷重3 区分\tS", "荷重4 区分\tP",
          "注記\t図・計算結果は入力した荷重（自重を含まず、係数なし）による"}},
        {"steel unbraced, 多雪",
         steel_beam(),
         combined(rolled("H-300×150×6.5×9", "3000"), {"G", "P", "S", "P"}, "多雪", "yes"),
         {"許容応力度（長期積雪）\tfb = 89000/(lb·h/Af) = 89000/(3000×300/1350) = 133.50"
          "（平13国交告1024）、fs = F/(1.5√3) = 235/(1.5√3) = 90.45（令90）",
          "横座屈fb\tmax{fb1, fb2} = 133.50 ≦ F/1.5 = 156.67"}},
        {"typed fb and fs: the long-term value scaled by 令89's factors",
         sugi_beam(),
         typed_sugi,
         {"許容応力度（長期）\tfb = 8.00、fs = 0.70（長期の入力値）",
          "許容応力度（長期積雪）\tfb = 1.43/1.1 × 8.00 = 10.40、fs = 1.43/1.1 × 0.70 = "
          "0.91（長期の入力値を令89により割増し）",
          "許容応力度（短期積雪）\tfb = 1.6/1.1 × 8.00 = 11.64、fs = 1.6/1.1 × 0.70 = "
          "1.02（長期の入力値を令89により割増し）"}},
        {"typed fb beside the material's fs",
         sugi_beam(),
         typed_fb,
         {"許容応力度（長期積雪）\tfb = 1.43/1.1 × 8.00 = 10.40（長期の入力値を令89により割増し）、"
          "fs = 1.43/3 × 1.8 = 0.86（令89）"}},
        {"typed steel fb: 1.5 times for the short term",
         steel_beam(),
         typed_steel,
         {"許容応力度（長期）\tfb = 150.00（長期の入力値）、fs = F/(1.5√3) = 235/(1.5√3) = "
          "90.45（令90）",
          "許容応力度（短期積雪）\tfb = 1.5 × 150.00 = 225.00（長期の入力値を令90により割増し）、"
          "fs = 1.5 × F/(1.5√3) = 1.5 × 235/(1.5√3) = 135.68（令90）"}},
        {"一般 without snow: G+P alone, which governs; no self-weight",
         sugi_beam(),
         combined(rect("105", "240", "すぎ"), {"G", "P"}, ""),
         {"注記\t図・計算結果は入力した荷重（係数なし）による",
          "長期 G+P\t5.88\t5.88\t5.84\t≦\t8.14\t0.72\t0.35\t≦\t0.66\t0.54\tOK\t◎",
          "決定組合せ\t長期 G+P（検定比 0.72）"}},
    };
    for (const auto& c : cases) {
        const CalculationSheet sheet = sheet_of(c.beam, c.checks);
        expect_lines(sheet, c.name, c.lines);
        expect_design_figures(c.beam, c.checks, c.name);
        EXPECT_FALSE(sheet.text().contains(QStringLiteral("自重\t")) &&
                     c.checks.combinations->self_weight.empty())
            << c.name;
    }
}

// A typed stress is scaled by the ratio of 令89's factors the line writes, which is
// over_long_term's: 1.43/1.1 and 1.6/1.1.
TEST(SheetCombinations, TypedFactorsAreTheDesignsOwn) {
    beam::CheckTexts typed = sugi_heavy();
    typed.limits.fb = "8";
    typed.limits.fs = "0.7";
    const CalculationSheet sheet = sheet_of(sugi_beam(), typed);
    static const QRegularExpression scaled(
        QStringLiteral(R"(許容応力度（(\S+)）\tfb = ([0-9.]+)/([0-9.]+) × 8\.00 = ([0-9.]+))"));
    int read = 0;
    for (const QString& line : lines_of(sheet)) {
        const auto m = scaled.match(line);
        if (!m.hasMatch())
            continue;
        ++read;
        const auto d = beam::parse_duration(m.captured(1).toStdString());
        ASSERT_TRUE(d) << line.toStdString();
        const double factor = m.captured(2).toDouble() / m.captured(3).toDouble();
        EXPECT_NEAR(factor, beam::over_long_term(beam::MaterialKind::timber, *d), 1e-12);
        EXPECT_NEAR(m.captured(4).toDouble(), 8 * factor, 0.005);
    }
    EXPECT_EQ(read, 2) << sheet.text().toStdString();
}

// Whatever the beam, the figures are design's, in random loads, cases and regions.
TEST(SheetCombinations, FiguresAreDesignsWhereverTheLoadsFall) {
    std::mt19937 rng(82);
    const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    const char* letters[] = {"G", "P", "S", ""};
    int checked = 0;
    for (int round = 0; round < 30; ++round) {
        const int span = whole(1000, 9000);
        std::vector<beam::LoadTexts> loads;
        std::vector<std::string> cases;
        for (int n = 0; n < 10; ++n) {
            const auto type = beam::load_type_of(whole(0, 2));
            const int a = whole(0, span - 1);
            loads.push_back({whole(0, 3) > 0, type, std::to_string(a),
                             std::to_string(whole(1, span - a)), std::to_string(whole(1, 3000))});
            cases.push_back(letters[whole(0, 3)]);
        }
        const bool steel = round % 2 == 1;
        const beam::BeamTexts in = beam_of(std::to_string(span), steel ? "72100000" : "120960000",
                                           steel ? "2050000" : "70000", loads, round % 3 == 0);
        beam::CheckTexts checks =
            steel ? combined(rolled("H-300×150×6.5×9", round % 4 == 1 ? "2500" : ""), cases,
                             round % 5 < 2 ? "多雪" : "一般", round % 3 == 1 ? "yes" : "")
                  : combined(rect("105", "240", "ひのき"), cases, round % 5 < 2 ? "多雪" : "",
                             round % 3 == 1 ? "4.5" : "");
        if (round % 7 == 0)
            checks.limits.fs = "1.1";
        const CalculationSheet sheet = sheet_of(in, checks);
        if (!sheet.computed())
            continue;
        ++checked;
        expect_design_figures(in, checks, "round " + std::to_string(round));
    }
    EXPECT_GT(checked, 20);
}

// A case, region or self-weight that the checks refuse gives the block's one line, and the
// loads no cases; without a beam's texts, so does any combination.
TEST(SheetCombinations, Refusals) {
    beam::CheckTexts unknown = sugi_heavy();
    unknown.combinations->cases[1] = "W";
    beam::CheckTexts timber_yes = sugi_heavy();
    timber_yes.combinations->self_weight = "yes";
    beam::CheckTexts with_duration = sugi_heavy();
    with_duration.duration = "長期";
    const struct {
        const char* name;
        beam::CheckTexts checks;
        const char* line;
    } cases[] = {
        {"unknown case", unknown,
         "検定\t検定できません：荷重の種類はG（固定）・P（積載）・S（積雪）のいずれかです"},
        {"timber's self-weight asked as steel's", timber_yes,
         "検定\t検定できません：木材の自重は単位体積重量（kN/m3）を入力してください"},
        {"a duration beside cases", with_duration,
         "検定\t検定できません：荷重の種類（case）があるときは、継続期間は組合せが決めます"},
    };
    for (const auto& c : cases) {
        const CalculationSheet sheet = sheet_of(sugi_beam(), c.checks);
        expect_lines(sheet, c.name, {c.line});
        EXPECT_FALSE(sheet.text().contains(QStringLiteral("区分"))) << c.name;
        EXPECT_FALSE(sheet.text().contains(QStringLiteral("注記"))) << c.name;
    }
    const beam::BeamCalculation calc = beam::calculate_beam(sugi_beam(), ".");
    EXPECT_EQ(
        check_block_lines(check_block(sugi_heavy(), calc, ".")),
        QStringList{QStringLiteral("検定\t検定できません：荷重の組合せには梁の入力が要ります")});
}

// Without combinations the block is the same with the beam's texts or without them.
TEST(SheetCombinations, WithoutCombinationsTheBlockIsAsBefore) {
    const beam::BeamCalculation calc = beam::calculate_beam(sugi_beam(), ".");
    for (const beam::CheckTexts& texts :
         {rect("105", "240", "すぎ"), rolled("H-300×150×6.5×9", "3000"), [] {
              beam::CheckTexts c = rect("105", "240", "");
              c.limits = {"16.5", "0.7", "", "", "2"};
              return c;
          }()}) {
        const CheckBlock with = check_block(texts, sugi_beam(), calc, ".");
        EXPECT_EQ(check_block_lines(with), check_block_lines(check_block(texts, calc, ".")));
        EXPECT_FALSE(with.combined);
    }
}

} // namespace

namespace {

// With "," as the decimal separator every figure takes it, the law's factors too.
TEST(SheetCombinations, TheDecimalSeparatorIsTheSheets) {
    beam::CheckTexts typed = sugi_heavy();
    typed.limits.fb = "8";
    typed.limits.fs = "0,7";
    typed.combinations->self_weight = "4,5";
    CalculationSheet sheet(sugi_beam(), QDateTime(), ",");
    sheet.set_checks(typed);
    expect_lines(sheet, "comma",
                 {"自重\t木材 γ × A = 4,5 kN/m3 × 25200,00 mm2 = 113,40 N/m = 11,56 kgf/m"
                  "（γは入力値、G、全長に等分布）",
                  "許容応力度（長期積雪）\tfb = 1,43/1,1 × 8,00 = 10,40、fs = 1,43/1,1 × 0,70 = "
                  "0,91（長期の入力値を令89により割増し）"});
}

} // namespace
