#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "design/allowable_stress.h"
#include "design/deflection_rule.h"
#include "design/materials.h"

namespace {

using beam::Duration;
using beam::IPlates;
using beam::MaterialKind;
using beam::MemberGeometry;

beam::Material material(const char* name) {
    const auto m = beam::find_material(name);
    EXPECT_TRUE(m.has_value()) << name;
    return m.value();
}

beam::Allowable allowable(const char* name, Duration d, const MemberGeometry& g = {8, {}, 0}) {
    const auto a = beam::allowable_stress(material(name), d, g, ".");
    EXPECT_TRUE(a.has_value()) << name;
    return a.value();
}

// Timber by hand: k·Fb and k·Fs with Fb and Fs of 平成12年建設省告示第1452号 第五号.
struct TimberCase {
    const char* name;
    Duration duration;
    double fb, fs;
    const char* fb_text;
};
const TimberCase timber_cases[] = {
    // 1.1/3 × 22.2 = 8.14, 1.1/3 × 1.8 = 0.66
    {"すぎ", Duration::long_term, 8.14, 0.66, "fb = 1.1/3 × 22.2 = 8.14"},
    // 2/3 × 28.2 = 18.80, 2/3 × 2.4 = 1.60
    {"ベイマツ", Duration::short_term, 18.80, 1.60, "fb = 2/3 × 28.2 = 18.80"},
    // 1.43/3 × 38.4 = 18.304, 1.43/3 × 4.2 = 2.002
    {"かし", Duration::long_snow, 18.304, 2.002, "fb = 1.43/3 × 38.4 = 18.30"},
    // 1.6/3 × 29.4 = 15.68, 1.6/3 × 3.0 = 1.6
    {"けやき", Duration::short_snow, 15.68, 1.6, "fb = 1.6/3 × 29.4 = 15.68"},
    // 1.1/3 × 26.7 = 9.79, 1.1/3 × 2.1 = 0.77
    {"ヒノキ", Duration::long_term, 9.79, 0.77, "fb = 1.1/3 × 26.7 = 9.79"},
    // べいひば is of the notice's からまつ、ひば、ひのき、べいひ及びべいひば
    {"ベイヒバ", Duration::long_term, 9.79, 0.77, "fb = 1.1/3 × 26.7 = 9.79"},
    // 1.1/3 × 25.2 = 9.24
    {"べいつが", Duration::long_term, 9.24, 0.77, "fb = 1.1/3 × 25.2 = 9.24"},
};

TEST(TimberAllowable, IsTheNoticesStrengthTimesTheFactorOfTheDuration) {
    for (const TimberCase& c : timber_cases) {
        const beam::Allowable a = allowable(c.name, c.duration);
        EXPECT_NEAR(a.fb, c.fb, 0.005) << c.name;
        EXPECT_NEAR(a.fs, c.fs, 0.005) << c.name;
        EXPECT_EQ(a.fb_text, c.fb_text) << c.name;
    }
    EXPECT_EQ(allowable("すぎ", Duration::long_term).fs_text, "fs = 1.1/3 × 1.8 = 0.66");
    // Where the decimal separator is a comma, the law's figures take it too.
    const auto comma = beam::allowable_stress(material("すぎ"), Duration::long_term, {}, ",");
    EXPECT_EQ(comma->fb_text, "fb = 1,1/3 × 22,2 = 8,14");
    const auto steel =
        beam::allowable_stress(material("SS400"), Duration::short_term, {8, {}, 0}, ",");
    EXPECT_EQ(steel->fs_text, "fs = 1,5 × F/(1,5√3) = 1,5 × 235/(1,5√3) = 135,68");
}

TEST(MaterialName, IsReadInEitherKanaAndSteelInEitherCase) {
    for (const char* name : {"すぎ", "スギ", " スギ ", "べいすぎ", "ベイスギ", "スプルース",
                             "すぷるーす", "モミ", "トドマツ", "べにまつ"})
        EXPECT_DOUBLE_EQ(material(name).timber.fb, 22.2) << name;
    EXPECT_EQ(material("sn490b").kind, MaterialKind::steel);
    EXPECT_EQ(material("SS400").steel.f_upto_40, 235);
    EXPECT_EQ(beam::hiragana_folded("ベイマツ"), "べいまつ");
    // A lead byte of katakana's block without its continuation bytes is kept as it is.
    const std::string torn = std::string("\xE3\x83") + 'A';
    EXPECT_EQ(beam::hiragana_folded(torn), torn);
    for (const char* name : {"", "  ", "杉", "すぎ材", "SS490", "SN490A", "ｽｷﾞ"}) {
        const auto m = beam::find_material(name);
        ASSERT_FALSE(m.has_value()) << name;
        EXPECT_EQ(m.error().what, "material");
    }
}

// The lists a user picks from hold every name of the tables, each read as itself.
TEST(MaterialName, EveryListedNameIsReadAsItself) {
    const std::pair<MaterialKind, std::size_t> kinds[] = {{MaterialKind::timber, 22},
                                                          {MaterialKind::steel, 14}};
    for (const auto& [kind, count] : kinds) {
        const auto names = beam::material_names(kind);
        EXPECT_EQ(names.size(), count);
        for (std::string_view name : names) {
            const beam::Material m = material(std::string(name).c_str());
            EXPECT_EQ(m.kind, kind) << name;
            EXPECT_EQ(m.name, name);
        }
    }
}

// Steel by hand: F/1.5, F/(1.5√3), 1.5 times for short-term; an unbraced length by
// 平成13年国土交通省告示第1024号 with the figures worked in lateral_buckling.h's terms.
struct SteelCase {
    const char* name;
    Duration duration;
    MemberGeometry geometry;
    double fb, fs;
    const char* fb_text;
};
constexpr IPlates h200{200, 100, 5.5, 8}; // H-200×100×5.5×8
constexpr IPlates h400{400, 200, 8, 13};  // H-400×200×8×13
constexpr IPlates i600{600, 200, 11, 17}; // built up of plates
const SteelCase steel_cases[] = {
    // 235/1.5 = 156.67; 235/(1.5√3) = 90.45
    {"SS400", Duration::long_term, {8, h200, 0}, 156.667, 90.452, "fb = F/1.5 = 235/1.5 = 156.67"},
    {"SS400",
     Duration::short_term,
     {8, h200, 0},
     235,
     135.678,
     "fb = 1.5 × F/1.5 = 1.5 × 235/1.5 = 235.00"},
    {"SM400A", Duration::long_snow, {8, {}, 0}, 156.667, 90.452, "fb = F/1.5 = 235/1.5 = 156.67"},
    // t = 50 > 40: F = 295; 295/1.5 = 196.67
    {"SN490B", Duration::long_term, {50, {}, 0}, 196.667, 113.546, "fb = F/1.5 = 295/1.5 = 196.67"},
    // lb = 3000: 89000/(3000×200/800) = 118.67 against F(2/3 − ...) = 99.64
    {"SS400",
     Duration::long_term,
     {8, h200, 3000},
     118.667,
     90.452,
     "fb = 89000/(lb·h/Af) = 89000/(3000×200/800) = 118.67"},
    {"SS400",
     Duration::short_snow,
     {8, h200, 3000},
     178,
     135.678,
     "fb = 1.5 × 89000/(lb·h/Af) = 1.5 × 89000/(3000×200/800) = 178.00"},
    // lb = 6000: 89000/(6000×200/800) = 59.33; the other is below zero
    {"SS400",
     Duration::long_term,
     {8, h200, 6000},
     59.333,
     90.452,
     "fb = 89000/(lb·h/Af) = 89000/(6000×200/800) = 59.33"},
    // H-400×200×8×13, lb = 6000: the T of the flange and a web strip 400/6 high, i =
    // √(8,669,511/3133.3) = 52.60, Λ = 1500/√(235/1.5) = 119.84,
    // lb/i = 114.07, F(2/3 − 4/15·114.07²/119.84²) = 99.89 against 89000·2600/(6000·400) = 96.42
    {"SS400",
     Duration::long_term,
     {13, h400, 6000},
     99.893,
     90.452,
     "fb = F(2/3 − 4/15·(lb/i)²/(C·Λ²)) = 235(2/3 − 4/15·114.07²/(1×119.84²)) = 99.89"},
    // lb = 1000: 89000·800/(1000·200) = 356 is above F/1.5, which holds
    {"SS400",
     Duration::long_term,
     {8, h200, 1000},
     156.667,
     90.452,
     "fb = F/1.5 = 235/1.5 = 156.67"},
};

TEST(SteelAllowable, IsFOver1point5BracedAndTheNoticesBucklingStressUnbraced) {
    for (const SteelCase& c : steel_cases) {
        const beam::Allowable a = allowable(c.name, c.duration, c.geometry);
        EXPECT_NEAR(a.fb, c.fb, 0.001) << c.fb_text;
        EXPECT_NEAR(a.fs, c.fs, 0.001) << c.fb_text;
        EXPECT_EQ(a.fb_text, c.fb_text);
    }
    EXPECT_EQ(allowable("SS400", Duration::long_term).fs_text,
              "fs = F/(1.5√3) = 235/(1.5√3) = 90.45");
}

// Each stress names the provision it was had by, and an unbraced length shows every figure of
// the buckling stress with both terms and how the larger stands to F/1.5.
TEST(SteelAllowable, NamesItsSourceAndShowsBothBucklingTerms) {
    EXPECT_EQ(allowable("すぎ", Duration::long_term).fb_source, "令89");
    EXPECT_EQ(allowable("すぎ", Duration::short_snow).fs_source, "令89");
    const beam::Allowable braced = allowable("SS400", Duration::long_term, {8, h200, 0});
    EXPECT_EQ(braced.fb_source, "令90");
    EXPECT_EQ(braced.fs_source, "令90");
    EXPECT_TRUE(braced.buckling.empty());
    const beam::Allowable h400_6000 = allowable("SS400", Duration::short_term, {13, h400, 6000});
    EXPECT_EQ(h400_6000.fb_source, "平13国交告1024");
    EXPECT_EQ(h400_6000.fs_source, "令90");
    const std::vector<beam::DerivationLine> lines = {
        {"i", "52.60 mm（圧縮フランジとはりせいの1/6のT形）"},
        {"Λ", "1500/√(F/1.5) = 1500/√(235/1.5) = 119.84"},
        {"lb/i", "6000/52.60 = 114.07"},
        {"fb1", "F(2/3 − 4/15·(lb/i)²/(C·Λ²)) = 235(2/3 − 4/15·114.07²/(1×119.84²)) = 99.89"},
        {"fb2", "89000/(lb·h/Af) = 89000/(6000×400/2600) = 96.42"},
        {"横座屈fb", "max{fb1, fb2} = 99.89 ≦ F/1.5 = 156.67"}};
    EXPECT_EQ(h400_6000.buckling, lines);
    // lb 1000: 89000·800/(1000·200) = 356 is above F/1.5, which is taken
    const beam::Allowable short_lb = allowable("SS400", Duration::long_term, {8, h200, 1000});
    EXPECT_EQ(short_lb.fb_source, "令90");
    ASSERT_EQ(short_lb.buckling.size(), 6u);
    EXPECT_EQ(short_lb.buckling.back().text, "max{fb1, fb2} = 356.00 > F/1.5 = 156.67、fb = F/1.5");
}

// The long-term buckling stress itself, F = 235: the larger of the two terms, at most F/1.5.
TEST(LateralBuckling, TakesTheLargerTermAndNeverExceedsTheBracedStress) {
    const struct {
        IPlates plates;
        double lb, fb;
    } cases[] = {{h200, 3000, 118.667}, {h200, 6000, 59.333},  {h400, 6000, 99.893},
                 {i600, 6000, 94.356},  {h200, 1000, 156.667}, {h200, 1, 156.667}};
    for (const auto& c : cases)
        EXPECT_NEAR(beam::lateral_buckling(235, c.plates, c.lb).fb, c.fb, 0.001) << c.lb;
}

// i is of the T formed by the compression flange and a sixth of the member's whole depth:
// A = B·t2 + (H/6)·t1, I = (t2·B³ + (H/6)·t1³)/12, i = √(I/A); Λ = 1500/√(F/1.5).
TEST(LateralBuckling, RadiusIsOfTheFlangeAndASixthOfTheDepth) {
    const struct {
        IPlates plates;
        double lb, i, slenderness, slender, flange;
    } cases[] = {
        // 8,669,511/3133.3; 6000/52.60 = 114.07; 89000/(6000·400/2600) = 96.42
        {h400, 6000, 52.601, 114.066, 99.893, 96.417},
        // 11,344,425/4500 = 2520.98; 6000/50.21 = 119.50; 89000/(6000·600/3400) = 84.06
        {i600, 6000, 50.209, 119.500, 94.356, 84.056},
        // (8·100³ + 33.33·5.5³)/12 / (800 + 33.33·5.5) = 667,128.8/983.3
        {h200, 3000, 26.047, 115.177, 98.782, 118.667},
    };
    for (const auto& c : cases) {
        const beam::LateralBuckling lt = beam::lateral_buckling(235, c.plates, c.lb);
        EXPECT_NEAR(lt.i, c.i, 0.001) << c.plates.h;
        EXPECT_NEAR(lt.slenderness, c.slenderness, 0.001) << c.plates.h;
        EXPECT_NEAR(lt.slender, c.slender, 0.001) << c.plates.h;
        EXPECT_NEAR(lt.flange, c.flange, 0.001) << c.plates.h;
        EXPECT_NEAR(lt.lambda, 119.840, 0.001);
    }
}

TEST(SteelAllowable, RefusesAPlateBeyondTheTableAndAnLbOnNoISection) {
    const auto thick =
        beam::allowable_stress(material("SS400"), Duration::long_term, {100.5, {}, 0}, ".");
    ASSERT_FALSE(thick.has_value());
    EXPECT_EQ(thick.error().what, "section");
    EXPECT_TRUE(beam::steel_f(material("SS400").steel, 100).has_value());
    const auto no_i =
        beam::allowable_stress(material("SS400"), Duration::long_term, {8, {}, 3000}, ".");
    ASSERT_FALSE(no_i.has_value());
    EXPECT_EQ(no_i.error().what, "lb");
}

// Whatever the material, plate and bracing, a short-term stress is never below its long-term
// one, nor a duration with snow outside the two it lies between.
TEST(AllowableProperty, LongTermIsNeverAboveShortTerm) {
    std::vector<const char*> names = {
        "あかまつ", "くろまつ", "べいまつ", "からまつ", "ひば",       "ひのき",
        "べいひ",   "べいひば", "つが",     "べいつが", "もみ",       "えぞまつ",
        "とどまつ", "べにまつ", "すぎ",     "べいすぎ", "スプルース", "かし",
        "くり",     "なら",     "ぶな",     "けやき",   "SS400",      "SN400A",
        "SN400B",   "SN400C",   "SM400A",   "SM400B",   "SM400C",     "STKR400",
        "SN490B",   "SN490C",   "SM490A",   "SM490B",   "SM490C",     "STKR490"};
    for (const char* name : names)
        for (const MemberGeometry& g :
             {MemberGeometry{8, h200, 0}, MemberGeometry{50, h200, 0},
              MemberGeometry{13, h400, 2000}, MemberGeometry{8, h200, 9000}}) {
            const auto at = [&](Duration d) { return allowable(name, d, g); };
            const beam::Allowable l = at(Duration::long_term), s = at(Duration::short_term),
                                  ls = at(Duration::long_snow), ss = at(Duration::short_snow);
            EXPECT_LE(l.fb, ls.fb) << name;
            EXPECT_LE(ls.fb, ss.fb) << name;
            EXPECT_LE(ss.fb, s.fb) << name;
            EXPECT_LE(l.fs, ls.fs) << name;
            EXPECT_LE(ls.fs, ss.fs) << name;
            EXPECT_LE(ss.fs, s.fs) << name;
            EXPECT_GT(l.fb, 0) << name;
        }
}

TEST(Duration, IsReadInJapaneseOrAsciiAndBlankIsLongTerm) {
    const std::pair<const char*, Duration> read[] = {
        {"", Duration::long_term},           {" 長期 ", Duration::long_term},
        {"短期", Duration::short_term},      {"長期積雪", Duration::long_snow},
        {"短期積雪", Duration::short_snow},  {"long", Duration::long_term},
        {"short", Duration::short_term},     {"long_snow", Duration::long_snow},
        {"short_snow", Duration::short_snow}};
    for (const auto& [text, d] : read)
        EXPECT_EQ(beam::parse_duration(text).value(), d) << text;
    for (const char* text : {"中期", "Long", "長期 積雪", "snow"}) {
        const auto d = beam::parse_duration(text);
        ASSERT_FALSE(d.has_value()) << text;
        EXPECT_EQ(d.error().what, "duration");
    }
}

TEST(UnbracedLength, IsBlankForBracedAndRefusedUnlessAboveZero) {
    EXPECT_EQ(beam::parse_unbraced_length(" ", ".").value(), 0);
    EXPECT_EQ(beam::parse_unbraced_length("３０００", ".").value(), 3000);
    EXPECT_EQ(beam::parse_unbraced_length("2500,5", ",").value(), 2500.5);
    for (const char* text : {"0", "-1", "abc", "1e7", "nan"}) {
        const auto lb = beam::parse_unbraced_length(text, ".");
        ASSERT_FALSE(lb.has_value()) << text;
        EXPECT_EQ(lb.error().what, "lb");
    }
}

// 平成12年建設省告示第1459号: 1/250 and α = 2 for timber, 1 for steel, when left blank.
struct DeflectionCase {
    std::optional<MaterialKind> kind;
    beam::LimitTexts typed, expected;
};
const DeflectionCase deflection_cases[] = {
    {MaterialKind::timber, {"10", "1", "", "", ""}, {"10", "1", "250", "", "2"}},
    {MaterialKind::steel, {"10", "1", " ", "", ""}, {"10", "1", "250", "", "1"}},
    // typed figures stand, the mm limit with them
    {MaterialKind::timber, {"10", "1", "300", "12", "1.5"}, {"10", "1", "300", "12", "1.5"}},
    // no material: as today
    {std::nullopt, {"10", "1", "", "", ""}, {"10", "1", "", "", ""}},
};

TEST(DeflectionRule, FillsOnlyTheBlanksOfAChosenMaterial) {
    for (const DeflectionCase& c : deflection_cases) {
        const beam::LimitTexts got = beam::deflection_limits(c.kind, c.typed);
        EXPECT_EQ(got.n, c.expected.n);
        EXPECT_EQ(got.creep, c.expected.creep);
        EXPECT_EQ(got.limit_mm, c.expected.limit_mm);
        EXPECT_EQ(got.fb, c.expected.fb);
    }
    const auto limits = beam::check_limits(
        beam::deflection_limits(MaterialKind::timber, {"8.14", "0.66", "", "", ""}), ".");
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->n, 250);
    EXPECT_EQ(limits->creep, 2);
    const auto today = beam::check_limits(
        beam::deflection_limits(std::nullopt, {"8.14", "0.66", "", "", ""}), ".");
    EXPECT_EQ(today->n, 300);
    EXPECT_EQ(today->creep, 1);
}

// The relation is the values' own: ≦ while α·δ is at most L/n, > beyond it.
TEST(DeflectionRule, TextShowsTheGrownRatioRoundedTowardTheLimitAndTheTrueRelation) {
    const struct {
        double creep, deflection, span, n;
        const char* text;
    } cases[] = {
        // 2 × 5.3 = 10.6; 3000/10.6 = 283.02 → 1/283
        {2, 5.3, 3000, 250, "変形増大係数 α = 2、α·δ/L = 1/283 ≦ 1/250"},
        {1, 0, 3000, 250, "変形増大係数 α = 1、α·δ/L = 0 ≦ 1/250"},
        // 2 × 9.26 = 18.52; 4000/18.52 = 215.98 → 1/215, more than 1/250
        {2, 9.26, 4000, 250, "変形増大係数 α = 2、α·δ/L = 1/215 > 1/250"},
        // exactly L/250: 2 × 6 = 12 = 3000/250
        {2, 6, 3000, 250, "変形増大係数 α = 2、α·δ/L = 1/250 ≦ 1/250"},
        // within the checks' 1e-9 of L/250, which they pass: read 1/250, never 1/249
        {2, 6.000000003, 3000, 250, "変形増大係数 α = 2、α·δ/L = 1/250 ≦ 1/250"},
        // a hair beyond: 3000/12.0001 = 249.998 → 1/249
        {1, 12.0001, 3000, 250, "変形増大係数 α = 1、α·δ/L = 1/249 > 1/250"},
        // a fractional n: 3000/11.97 = 250.63 passes 1/250.5 and must not read 1/250
        {1, 11.97, 3000, 250.5, "変形増大係数 α = 1、α·δ/L = 1/250.6 ≦ 1/250.5"},
        {1, 11.99, 3000, 250.5, "変形増大係数 α = 1、α·δ/L = 1/250 > 1/250.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(beam::deflection_rule_text(c.creep, c.deflection, c.span, c.n, "."), c.text);
}

// 告示1459 第一: a floor beam needs the check when D/L ≦ 1/12 (timber) or ≦ 1/15 (steel).
TEST(DeflectionRule, DepthRatioSaysWhetherTheNoticeAsksForTheCheck) {
    const char* const asked = "、告示1459によりたわみの検討を要する";
    const char* const not_asked = "、告示1459によるたわみの検討は要しない（参考として検討する）";
    const struct {
        MaterialKind kind;
        std::optional<double> depth;
        double span;
        std::string text;
    } cases[] = {
        // 4000/180 = 22.22
        {MaterialKind::timber, 180, 4000, std::string("180/4000 = 1/22.22 ≦ 1/12") + asked},
        // 4000/400 = 10 against 12 and against 15
        {MaterialKind::timber, 400, 4000, std::string("400/4000 = 1/10.00 > 1/12") + not_asked},
        {MaterialKind::steel, 400, 4000, std::string("400/4000 = 1/10.00 > 1/15") + not_asked},
        // exactly 1/15 asks; 4500/300 = 15
        {MaterialKind::steel, 300, 4500, std::string("300/4500 = 1/15.00 ≦ 1/15") + asked},
        // 4499/300 = 14.9966: shown 14.99, never 15.00
        {MaterialKind::steel, 300, 4499, std::string("300/4499 = 1/14.99 > 1/15") + not_asked},
        {MaterialKind::steel, std::nullopt, 4000,
         "はりせいDが不明のため、告示1459によるたわみの検討の要否（D/L ≦ 1/15）は判定できません"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(beam::depth_ratio_text(c.kind, c.depth, c.span, "."), c.text) << c.span;
}

} // namespace
