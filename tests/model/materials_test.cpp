#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/allowable_stress.h"
#include "model/deflection_rule.h"
#include "model/materials.h"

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

// Timber by hand: k·Fb and k·Fs with Fb and Fs of 平成12年建設省告示第1452号 第六号.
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
    const std::pair<MaterialKind, std::size_t> kinds[] = {{MaterialKind::timber, 21},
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
    // H-400×200×8×13, lb = 6000: i = √(8,669,326/3098.7) = 52.89, Λ = 1500/√(235/1.5) =
    // 119.84, F(2/3 − 4/15·(6000/52.89)²/119.84²) = 100.52 against 89000·2600/(6000·400) = 96.42
    {"SS400",
     Duration::long_term,
     {13, h400, 6000},
     100.520,
     90.452,
     "fb = F(2/3 − 4/15·(lb/i)²/(C·Λ²)) = 235(2/3 − 4/15·(6000/52.89)²/(1×119.84²)) = 100.52"},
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

// The long-term buckling stress itself, F = 235: the larger of the two terms, at most F/1.5.
TEST(LateralBuckling, TakesTheLargerTermAndNeverExceedsTheBracedStress) {
    const struct {
        IPlates plates;
        double lb, fb;
    } cases[] = {{h200, 3000, 118.667},
                 {h200, 6000, 59.333},
                 {h400, 6000, 100.520},
                 {h200, 1000, 156.667},
                 {h200, 1, 156.667}};
    for (const auto& c : cases)
        EXPECT_NEAR(beam::lateral_buckling(235, c.plates, c.lb).fb, c.fb, 0.001) << c.lb;
    // i of H-200×100×5.5×8: √((8·100³ + 30.67·5.5³)/12 / (800 + 30.67·5.5)) = 26.24
    EXPECT_NEAR(beam::lateral_buckling(235, h200, 3000).i, 26.243, 0.001);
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
        "あかまつ", "くろまつ",   "べいまつ", "からまつ", "ひば",     "ひのき",   "べいひ",
        "つが",     "べいつが",   "もみ",     "えぞまつ", "とどまつ", "べにまつ", "すぎ",
        "べいすぎ", "スプルース", "かし",     "くり",     "なら",     "ぶな",     "けやき",
        "SS400",    "SN400A",     "SN400B",   "SN400C",   "SM400A",   "SM400B",   "SM400C",
        "STKR400",  "SN490B",     "SN490C",   "SM490A",   "SM490B",   "SM490C",   "STKR490"};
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

TEST(DeflectionRule, TextShowsTheGrownRatioRoundedTowardTheLimit) {
    // 2 × 5.3 = 10.6; 3000/10.6 = 283.02 → 1/283
    EXPECT_EQ(beam::deflection_rule_text(2, 5.3, 3000, 250, "."),
              "変形増大係数 α = 2、α·δ/L = 1/283 ≦ 1/250");
    EXPECT_EQ(beam::deflection_rule_text(1, 0, 3000, 250, "."),
              "変形増大係数 α = 1、α·δ/L = 0 ≦ 1/250");
}

} // namespace
