/*
 * Reads a load's case and the snow region from typed text, then supplies what a check weighs with
 * them: the combinations that arise and the factor of each case in them. The parsers trim the text
 * and give a failure naming its column when nothing matches. The self-weight functions stand
 * apart, turning an area into a uniform load.
 */
#include "design/load_combinations.h"

#include <array>

#include "design/member_check.h"
#include "model/field_text.h"

namespace beam {

namespace {

struct CaseName {
    LoadCase load_case;
    std::string_view letter, lower, japanese;
};
constexpr std::array<CaseName, 3> case_names{{
    {LoadCase::dead, "G", "g", "固定"},
    {LoadCase::live, "P", "p", "積載"},
    {LoadCase::snow, "S", "s", "積雪"},
}};

// 0.7S of 長期積雪 (令82二号, 多雪区域).
constexpr double long_snow_share = 0.7;

// `loads` is a view of a string literal, so copies of these constants stay valid anywhere.
constexpr Combination long_term{Duration::long_term, 0, "G+P"};
constexpr Combination long_snow{Duration::long_snow, long_snow_share, "G+P+0.7S"};
constexpr Combination short_snow{Duration::short_snow, 1, "G+P+S"};

} // namespace

Result<LoadCase> parse_load_case(std::string_view text, std::string_view column) {
    const std::string_view t = trim_blanks(text);
    if (t.empty())
        return LoadCase::dead;
    for (const CaseName& n : case_names)
        if (t == n.letter || t == n.lower || t == n.japanese)
            return n.load_case;
    return refuse(column, "荷重の種類はG（固定）・P（積載）・S（積雪）のいずれかです");
}

std::string_view load_case_letter(LoadCase c) {
    for (const CaseName& n : case_names)
        if (n.load_case == c)
            return n.letter;
    // Reached only by a value outside the enum, since the table holds all three cases.
    return {};
}

Result<SnowRegion> parse_snow_region(std::string_view text) {
    const std::string_view t = trim_blanks(text);
    if (t.empty() || t == "一般" || t == "general")
        return SnowRegion::general;
    if (t == "多雪" || t == "heavy")
        return SnowRegion::heavy;
    return refuse("snow_region", "区域は一般（general）か多雪（heavy）です");
}

std::string_view snow_region_name(SnowRegion region) {
    return region == SnowRegion::heavy ? "多雪区域" : "一般地域";
}

// G+P comes first in every list, and CombinationSampling weighs the deflection under the first. A
// heavy region gives all three even when `has_snow` is false.
std::vector<Combination> load_combinations(SnowRegion region, bool has_snow) {
    if (region == SnowRegion::heavy)
        return {long_term, long_snow, short_snow};
    if (has_snow)
        return {long_term, short_snow};
    return {long_term};
}

double case_factor(const Combination& combination, LoadCase c) {
    return c == LoadCase::snow ? combination.snow : 1.0;
}

double steel_self_weight(double area_mm2) {
    // t/m3 is kg per litre, g/cm3; A mm2 over a metre holds A·1e-3 litres.
    return steel_density_t_per_m3 * area_mm2 * 1e-3;
}

// For example 6 kN/m3 over 120×180 mm, 21600 mm2, is 0.1296 kN/m, about 13.2 kgf/m.
double timber_self_weight(double unit_weight_kn_per_m3, double area_mm2) {
    // kN/m3 × m2 = kN/m, and a kN weighs 1000/g0 kgf.
    return unit_weight_kn_per_m3 * area_mm2 * 1e-6 * 1000 / newtons_per_kgf;
}

} // namespace beam
