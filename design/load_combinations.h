#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "design/allowable_stress.h"
#include "design/materials.h"
#include "model/failure.h"

// The cases of load and their combinations by 建築基準法施行令第82条第二号: each load is dead
// (G, 固定荷重), live (P, 積載荷重) or snow (S, 積雪荷重), and a member is checked under each
// combination against the allowable stresses of that combination's duration:
//   一般地域: 長期 G+P; 短期積雪 G+P+S when some load is snow.
//   多雪区域: 長期 G+P; 長期積雪 G+P+0.7S; 短期積雪 G+P+S.
// G, P and S are the text's own (令82二号); the table, an image in the law's text, was read
// from its reproduction on kenchiku-kouzou.jp (荷重・外力の組合せ), the law's own table not
// being in the stored corpus.
namespace beam {

enum class LoadCase { dead, live, snow };

// G, P, S (any case) or 固定, 積載, 積雪, blanks around allowed; blank is G. A failure names
// `column`.
Result<LoadCase> parse_load_case(std::string_view text, std::string_view column);
std::string_view load_case_letter(LoadCase c); // "G", "P", "S"

// The case of each load row, by row.
using RowCases = std::array<LoadCase, 10>;

enum class SnowRegion { general, heavy };

// Blank, 一般 or general; 多雪 or heavy. A failure names "snow_region".
Result<SnowRegion> parse_snow_region(std::string_view text);
std::string_view snow_region_name(SnowRegion region); // "一般地域", "多雪区域"

// One combination: G and P whole, S times `snow`, against the stresses of `duration`.
struct Combination {
    Duration duration;
    double snow = 0;
    std::string_view loads; // "G+P", "G+P+0.7S", "G+P+S"
    bool operator==(const Combination&) const = default;
};

// The combinations of a region, in the order above.
std::vector<Combination> load_combinations(SnowRegion region, bool has_snow);

// The factor of each case in a combination.
double case_factor(const Combination& combination, LoadCase c);

// The member's own weight as a uniform load, kgf/m, from its area in mm2: steel at 7.85 t/m3
// (H-300×150×6.5×9, 4678 mm2: 36.72 kgf/m); timber at the unit weight typed in kN/m3.
inline constexpr double steel_density_t_per_m3 = 7.85;
double steel_self_weight(double area_mm2);
double timber_self_weight(double unit_weight_kn_per_m3, double area_mm2);
// Timber's unit weights lie far inside this, kN/m3.
inline constexpr double least_unit_weight = 0.01, most_unit_weight = 100;

// A member's loading as read: the case of each row, the region and the self-weight, kgf/m.
struct MemberLoading {
    RowCases cases{};
    SnowRegion region = SnowRegion::general;
    double self_weight = 0;
    double unit_weight = 0; // timber's, kN/m3, that gave the self-weight; 0 otherwise
};

} // namespace beam
