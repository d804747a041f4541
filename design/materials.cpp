/*
 * Finds a material by its typed name in two constant tables, timber species first and steel grades
 * after. Species are compared with katakana folded to hiragana, grades with ASCII letters raised
 * to capitals, so either script and either case will match. The Material found carries its kind
 * and the strengths of that kind, the other kind's left at their defaults. Steel's F waits for the
 * plate thickness, which steel_f takes separately.
 */
#include "design/materials.h"

#include <array>
#include <cctype>

#include "model/field_text.h"

namespace beam {

namespace {

// 無等級材 (lumber graded by no standard): 平成12年建設省告示第1452号 第五号, N/mm2, as its
// consolidated text gives them (confirmed in the public corpus ssKudo/kenchiku-kokuji,
// data/texts/kensetsu-2000-1452.txt; 第六号 is the lumber the minister names). Each group lists its
// species as the notice names them: "からまつ、ひば、ひのき、べいひ及びべいひば".
struct TimberGroup {
    // Sized for the longest group, seven species; every loop over it must skip the empty views, or
    // a blank text would match one.
    std::array<std::string_view, 7> species; // empty past the group's last
    TimberStrengths strengths;
};
constexpr std::array<TimberGroup, 6> timber_groups{{
    {{"あかまつ", "くろまつ", "べいまつ"}, {22.2, 17.7, 28.2, 2.4}},
    {{"からまつ", "ひば", "ひのき", "べいひ", "べいひば"}, {20.7, 16.2, 26.7, 2.1}},
    {{"つが", "べいつが"}, {19.2, 14.7, 25.2, 2.1}},
    {{"もみ", "えぞまつ", "とどまつ", "べにまつ", "すぎ", "べいすぎ", "スプルース"},
     {17.7, 13.5, 22.2, 1.8}},
    {{"かし"}, {27.0, 24.0, 38.4, 4.2}},
    {{"くり", "なら", "ぶな", "けやき"}, {21.0, 18.0, 29.4, 3.0}},
}};

// F of 平成12年建設省告示第2464号 第1 for the grades named here, N/mm2: t <= 40 mm and
// 40 < t <= 100 mm (confirmed in its consolidated text, ssKudo/kenchiku-kokuji,
// data/texts/kensetsu-2000-2464.txt).
struct SteelGrade {
    std::string_view name;
    SteelStrength strength;
};
constexpr SteelStrength grade_400{235, 215};
constexpr SteelStrength grade_490{325, 295};
constexpr std::array<SteelGrade, 14> steel_grades{{
    {"SS400", grade_400},
    {"SN400A", grade_400},
    {"SN400B", grade_400},
    {"SN400C", grade_400},
    {"SM400A", grade_400},
    {"SM400B", grade_400},
    {"SM400C", grade_400},
    {"STKR400", grade_400},
    {"SN490B", grade_490},
    {"SN490C", grade_490},
    {"SM490A", grade_490},
    {"SM490B", grade_490},
    {"SM490C", grade_490},
    {"STKR490", grade_490},
}};

// Katakana U+30A1..U+30F6 lie 0x60 above their hiragana; in UTF-8 that is E3 82 A1 ..
// E3 83 B6 against E3 81 81 .. E3 82 96.
char32_t code_point_at(std::string_view t, std::size_t i) {
    // A continuation byte carries six bits of the code point under its 10 marker, which the mask
    // drops.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[i + k]) & 0x3Fu; };
    return (char32_t{static_cast<unsigned char>(t[i]) & 0x0Fu} << 12) | (char32_t{b(1)} << 6) |
           b(2);
}

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Holds only for U+0800 to U+FFFF, the range UTF-8 writes in three bytes; folded kana lie well
// inside it.
void append_three_bytes(std::string& out, char32_t c) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: toupper is undefined for the negative values that bytes
    // of Japanese text take where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

Result<Material> refuse_material(std::string_view text) {
    return unexpected(Failure{"material", is_blank_text(text)
                                              ? "材料が空です"
                                              : "材料は告示の無等級材の樹種又は鋼材の種類を"
                                                "入力してください"});
}

} // namespace

// ス, E3 82 B9, is U+30B9; less 0x60 it is U+3059, す, written E3 81 99. The long mark ー, U+30FC,
// lies past the range and stays as it is, so すぷるーす and スプルース fold alike.
std::string hiragana_folded(std::string_view text) {
    constexpr char32_t first_katakana = 0x30A1, last_katakana = 0x30F6, kana_gap = 0x60;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the two following bytes are read, so a text cut off inside a
        // character is copied rather than overrun.
        if (static_cast<unsigned char>(text[i]) == 0xE3 && i + 2 < text.size() &&
            is_continuation(text[i + 1]) && is_continuation(text[i + 2])) {
            const char32_t c = code_point_at(text, i);
            if (c >= first_katakana && c <= last_katakana) {
                append_three_bytes(out, c - kana_gap);
                // Two bytes here and one by the loop pass the whole character.
                i += 2;
                continue;
            }
        }
        // Other characters go over byte by byte. Their continuation bytes are below 0xC0, so none
        // is taken for the lead byte E3.
        out += text[i];
    }
    return out;
}

// The table's names are folded too, since スプルース stands there in katakana. The name returned is the
// table's spelling, a view of static text that outlives `text`.
Result<Material> find_material(std::string_view text) {
    const std::string_view trimmed = trim_blanks(text);
    const std::string folded = hiragana_folded(trimmed);
    for (const TimberGroup& group : timber_groups)
        for (std::string_view species : group.species)
            if (!species.empty() && hiragana_folded(species) == folded)
                return Material{MaterialKind::timber, species, group.strengths, {}};
    // Thus "ss400" finds SS400; full-width letters are not raised and find nothing.
    const std::string upper = ascii_upper(trimmed);
    for (const SteelGrade& grade : steel_grades)
        if (grade.name == upper)
            return Material{MaterialKind::steel, grade.name, {}, grade.strength};
    return refuse_material(text);
}

// Names come in table order, timber group by group, as views of static text.
std::vector<std::string_view> material_names(MaterialKind kind) {
    std::vector<std::string_view> names;
    if (kind == MaterialKind::steel) {
        for (const SteelGrade& grade : steel_grades)
            names.push_back(grade.name);
        return names;
    }
    for (const TimberGroup& group : timber_groups)
        for (std::string_view species : group.species)
            if (!species.empty())
                names.push_back(species);
    return names;
}

// Written as a negation so that NaN is refused along with zero and negative thicknesses. Exactly
// 40 mm still takes the higher F: SS400 gives 235 at 40 mm and 215 at 41 mm.
Result<double> steel_f(const SteelStrength& steel, double thickness_mm) {
    if (!(thickness_mm > 0) || thickness_mm > most_steel_thickness_mm)
        return unexpected(
            Failure{"section", "板厚が100mmを超える鋼材の基準強度Fはこの表にありません"});
    return thickness_mm <= 40 ? steel.f_upto_40 : steel.f_upto_100;
}

} // namespace beam
