#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

// The names a table's header may give its columns, and what the batch makes of a heading it
// does not know. Spreadsheets keep more than the beams (remarks, section sizes, a grid
// reference): such a column is ignored. But a heading that looks like a known name misspelt,
// typed with blanks or full-width letters, or numbered beyond the loads (`spam`, `typ3`,
// `a 1`, `ＴＹＰＥ１`, `w11`) would drop its load in silence, and stops the batch.
namespace header_rules {

// name, span, support, I, E; then type, a, b and w numbered 1 ... load_count.
struct PlainColumn {
    std::string_view name;
    bool required; // a table without it cannot be read
};
inline constexpr PlainColumn plain_columns[] = {
    {"name", false}, {"span", true}, {"support", true}, {"I", true}, {"E", true}};
// I, which a section may give in its place.
inline constexpr std::string_view i_column = "I";
// The heading of a row's sheet beside its name: the project (工事名) and the designer (設計者).
inline constexpr std::string_view heading_columns[] = {"project", "designer"};
// case: the load's case (G, P, S) when the member is checked under combinations.
inline constexpr std::string_view load_stems[] = {"type", "a", "b", "w", "case"};
inline constexpr int load_count = 10;

// The words the batch writes for a choice, and reads beside the window's own names: a load's
// type by its code (model/load_type.h), the support pinned or fixed, a section's shape in the
// order of beam::SectionShape.
inline constexpr std::string_view load_type_words[] = {"uniform", "point", "partial"};
inline constexpr std::string_view support_words[] = {"pin", "fix"};
inline constexpr std::string_view section_words[] = {"rect", "circle", "I"};

// The columns of a member's checks. The shape and the limits are always known; any one of
// the limits gives the output the check columns.
inline constexpr std::string_view section_column = "section";
inline constexpr std::string_view limit_columns[] = {"fb", "fs", "n", "limit_mm", "creep"};
// A member's material, its duration of load and unbraced length: a material gives fb and fs,
// so its column too gives the output the check columns.
inline constexpr std::string_view material_columns[] = {"material", "duration", "lb"};
// With the loads' case columns, what makes the checks those of the combinations of 令82.
inline constexpr std::string_view combination_columns[] = {"snow_region", "self_weight"};
// Letters that tables of beams also use for their own remarks ("B", "H" of a section beside
// the beam): the dimensions are known only in a header with `section`, and the typed section
// only in one with a limit. Elsewhere they are other columns, as they always were.
inline constexpr std::string_view dimension_columns[] = {"B", "H", "D", "t1", "t2"};
inline constexpr std::string_view typed_section_columns[] = {"Z", "A", "kappa"};

QString load_column(std::string_view stem, int number);

// Whether the heading names a known column as the batch takes it: without the blanks around
// it, ASCII letters in any case. The column's name as written above, or nothing. The
// dimensions and the typed section are not among them, since they depend on the header:
std::optional<QString> known_column(const QString& heading);
// The dimension or typed section column that the heading names, read as known_column reads.
std::optional<QString> section_part_column(const QString& heading);

// Why a heading that is no known column must not be ignored; nothing when it may be.
//
// The heading is folded first: compatibility forms as their plain ones (full-width letters
// and digits, ㎜), case folded, every blank taken out. It is then read as letters (and _), a
// number and the rest; a rest led by a letter or digit makes it some other word. It is
// suspect when
//  - folded, it is a known name ("a 1", "ＴＹＰＥ１", "w1(kgf/m)");
//  - its letters are a load's (type, a, b, w) and its number is not 1 ... load_count
//    ("w11", "type0", "a01");
//  - its letters are one or two edits (a letter added, dropped, changed, or two swapped) from
//    name, span, support, type, section, creep, kappa, material, duration, project or
//    designer: two for support, one for the others ("spam", "typ3", "suport", "sectoin",
//    "creap", "materal", "projcet"). The names of one and two letters are too
//    short to be misspelt recognisably: "B", "H", "X1", "t1", "fc" are other columns.
std::optional<QString> suspect(const QString& heading);

// Whether the cells hold every column a table needs (span, support, I, E; section may stand
// for I, which a blank I cell then takes from the section): the header. How many of those
// they hold.
bool holds_required_columns(const std::vector<QString>& cells);
int required_columns_held(const std::vector<QString>& cells);

// A sheet may have a title above its header; the header is looked for in this many rows.
inline constexpr int header_search_rows = 50;

// A unit as a row of units under the header writes it: mm, mm4, kgf/cm2, kgf/m, kN·m, N/mm²,
// (mm), ㎜; lengths, masses, forces and pressures, with powers, in any case.
bool is_unit(const QString& cell);
// A dash, which a row of units puts where a column has none.
bool is_dash(const QString& cell);

} // namespace header_rules
