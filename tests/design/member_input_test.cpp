#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "design/member_input.h"
#include "tests/design/section_texts.h"

namespace member_input_test {
namespace {

using beam::CheckTexts;
using beam::SectionShape;
using beam::SectionTexts;

using section_texts::circle;
using section_texts::i_shape;
using section_texts::rectangle;
SectionTexts typed(const char* z, const char* a) {
    return {.shape = SectionShape::typed, .z = z, .a = a};
}
SectionTexts rolled(const char* name) {
    return {.shape = SectionShape::i_shape, .rolled = name};
}

// The member is refused at its first field in the order of the checks: the section, then the
// material with its duration and lb, then what the material asks of the section, then the
// limits. Each case also holds a fault further on, which must not be the one named.
TEST(ParseMember, NamesTheFirstFieldRefused) {
    constexpr const char* no_material = "材料（material）のない行では使えません";
    const struct {
        const char* name;
        CheckTexts texts;
        const char* what;
        const char* why;
    } cases[] = {
        {"a section before the material",
         {rectangle("0", "180"), {.fb = "8"}, "ひのきX"},
         "B",
         "Bの値が0又は不正です"},
        {"a rolled shape before the material",
         {rolled("H-1×1×1×1"), {.fb = "8"}, "ひのきX"},
         "section",
         "JIS G 3192のH形鋼の標準寸法にない断面です"},
        {"the material before the limits",
         {rectangle("90", "180"), {.fb = "x"}, "ひのきX"},
         "material",
         "材料は告示の無等級材の樹種又は鋼材の種類を入力してください"},
        {"a duration without a material",
         {rectangle("90", "180"), {.fb = "x"}, "", "長期"},
         "duration",
         no_material},
        {"an lb without a material",
         {rectangle("90", "180"), {.fb = "x"}, "", "", "3000"},
         "lb",
         no_material},
        {"steel on a typed Z and A, before the limits",
         {typed("486000", "16200"), {.fb = "x"}, "SS400"},
         "section",
         "鋼材の基準強度Fは板厚によるため、断面を寸法か形鋼名で入力してください"},
        {"a bar thicker than the steel table",
         {rectangle("120", "150"), {.n = "0"}, "SS400"},
         "section",
         "板厚が100mmを超える鋼材の基準強度Fはこの表にありません"},
        {"an lb on a steel bar",
         {rectangle("20", "150"), {.n = "0"}, "SS400", "", "3000"},
         "lb",
         "横座屈の長さlbはH形断面にだけ入力できます"},
        {"an lb that leaves no fb",
         {i_shape("10", "999.9", "1", "1"), {.n = "0"}, "SS400", "", "1000000"},
         "lb",
         "横座屈の長さlbが長すぎて許容曲げ応力度が求まりません"},
        {"a typed n stands against a material's",
         {rectangle("90", "180"), {.n = "0"}, "すぎ"},
         "n",
         "たわみ制限L/nのnは1～10000の値を入力してください"},
    };
    for (const auto& c : cases) {
        const auto member = beam::parse_member(c.texts, ".");
        ASSERT_FALSE(member) << c.name;
        EXPECT_EQ(member.error().what, c.what) << c.name;
        EXPECT_EQ(member.error().why, c.why) << c.name;
    }
}

// A steel's F follows the thickest plate as read once with the section: a bar's smaller
// side, a round bar's diameter, an I's thicker plate; the depth the notice on deflection
// weighs is H, or D of a round bar.
// Only steel's stresses depend on its plates: timber is read on a typed Z and A, its fb and
// fs its own (すぎ 長期: 1.1/3 × 22.2 and 1.1/3 × 1.8).
TEST(ParseMember, TimberTakesATypedSection) {
    const auto member = beam::parse_member({typed("1152000", "28800"), {}, "すぎ"}, ".");
    ASSERT_TRUE(member) << member.error().why;
    EXPECT_NEAR(member->limits.fb, 1.1 / 3 * 22.2, 1e-12);
    EXPECT_NEAR(member->limits.fs, 1.1 / 3 * 1.8, 1e-12);
    EXPECT_FALSE(member->depth_mm);
}

TEST(ParseMember, TakesThePlatesAndDepthFromTheSectionRead) {
    const struct {
        const char* name;
        SectionTexts section;
        const char* material;
        double thickest_mm;
        std::optional<double> depth_mm;
    } cases[] = {
        {"a bar's smaller side", rectangle("30", "150"), "SS400", 30, 150},
        {"a bar's smaller side beyond 40 mm", rectangle("150", "45"), "SS400", 45, 45},
        {"a round bar", circle("60.5"), "SS400", 60.5, 60.5},
        {"an I's flange", i_shape("200", "400", "8", "45"), "SS400", 45, 400},
        {"an I's web", i_shape("200", "400", "41", "13"), "SN490B", 41, 400},
        {"a rolled shape", rolled("H-300×150×6.5×9"), "SS400", 9, 300},
        {"a timber bar", rectangle("90", "180"), "すぎ", 0, 180},
    };
    for (const auto& c : cases) {
        const auto member =
            beam::parse_member({c.section, {.fb = "100", .fs = "50"}, c.material}, ".");
        ASSERT_TRUE(member) << c.name << ": " << member.error().why;
        ASSERT_TRUE(member->material) << c.name;
        const beam::Material& m = member->material->material;
        if (m.kind == beam::MaterialKind::steel) {
            EXPECT_EQ(member->material->steel_f, beam::steel_f(m.steel, c.thickest_mm).value())
                << c.name;
        }
        EXPECT_EQ(member->depth_mm, c.depth_mm) << c.name;
    }
}

} // namespace
} // namespace member_input_test
