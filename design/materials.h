#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/failure.h"

// The materials a member may be named as, with the strengths the law gives them, in N/mm2.
// A name is read as the user or a cell writes it; a name the tables do not hold is refused,
// never taken as some other material.
namespace beam {

enum class MaterialKind { timber, steel };

// Fc, Ft, Fb and Fs of a timber (基準強度).
struct TimberStrengths {
    double fc = 0, ft = 0, fb = 0, fs = 0;
};

// F of a steel (基準強度) by the thickness of its thickest plate.
struct SteelStrength {
    double f_upto_40 = 0;  // t <= 40 mm
    double f_upto_100 = 0; // 40 < t <= 100 mm
};

struct Material {
    MaterialKind kind = MaterialKind::timber;
    std::string_view name; // as the tables write it
    TimberStrengths timber{};
    SteelStrength steel{};
};

// The thickest plate the steel table covers.
inline constexpr double most_steel_thickness_mm = 100;

// A timber species as the notice writes it (hiragana, or スプルース), also in the other kana
// ("スギ", "ベイマツ"), or a steel grade ("SS400", "sn490b"), blanks around it allowed. A
// failure names "material".
Result<Material> find_material(std::string_view text);

// Every name find_material takes as written in the tables: the timber species group by
// group, then the steel grades.
std::vector<std::string_view> material_names(MaterialKind kind);

// F for a plate `thickness_mm` thick; beyond the table's 100 mm the failure names "section".
Result<double> steel_f(const SteelStrength& steel, double thickness_mm);

// Katakana folded to hiragana, every other character kept: "ベイマツ" is "べいまつ".
std::string hiragana_folded(std::string_view text);

} // namespace beam
