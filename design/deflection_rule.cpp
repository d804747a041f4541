#include "design/deflection_rule.h"

#include <cmath>

#include "model/field_text.h"
#include "model/number_format.h"

namespace beam {

LimitTexts deflection_limits(std::optional<MaterialKind> kind, LimitTexts typed) {
    if (!kind)
        return typed;
    // Built, not assigned: GCC 12 warns falsely of an overlap in string::assign.
    if (is_blank_text(typed.n))
        typed.n = std::string(notice_span_ratio);
    if (is_blank_text(typed.creep))
        typed.creep = std::string(*kind == MaterialKind::timber ? timber_creep : steel_creep);
    return typed;
}

namespace {

// L/(α·δ) cut down, with the fewest decimals that keep a passing ratio from reading
// below a fractional n (1/250 against 1/250.5).
std::string shown_denominator(double denominator, double span_ratio, bool holds,
                              std::string_view point) {
    const double allowed = denominator * (1 + 1e-9);
    double scale = 1;
    for (int decimals = 0; decimals < 3; ++decimals, scale *= 10) {
        const double cut = std::floor(allowed * scale) / scale;
        if (!holds || cut >= span_ratio)
            return general_text(cut, point);
    }
    return general_text(std::floor(allowed * scale) / scale, point);
}

} // namespace

std::string deflection_rule_text(double creep, double deflection_mm, double span_mm,
                                 double span_ratio, std::string_view point) {
    const double grown = creep * deflection_mm;
    // The checks' own test, so that the relation and the verdict agree; the denominator
    // allows what that test allows, so that a ratio it passes never reads 1/249 against 1/250.
    const bool holds = ratio_hundredths(grown / (span_mm / span_ratio)) <= 100;
    const std::string ratio =
        grown > 0 ? "1/" + shown_denominator(span_mm / grown, span_ratio, holds, point) : "0";
    return "変形増大係数 α = " + general_text(creep, point) + "、α·δ/L = " + ratio + " " +
           std::string(relation_text(holds)) + " 1/" + general_text(span_ratio, point);
}

// 1459 第一's table gives the cases that need no check, 木造 はり D/l > 1/12 and 鉄骨造 はり
// D/l > 1/15; 第二 二号 the factors 2 and 1 and 1/250 (consolidated text in
// ssKudo/kenchiku-kokuji, data/texts/kensetsu-2000-1459.txt).
std::string depth_ratio_text(MaterialKind kind, std::optional<double> depth_mm, double span_mm,
                             std::string_view point) {
    const double bound = kind == MaterialKind::timber ? timber_depth_ratio : steel_depth_ratio;
    const std::string condition = "1/" + general_text(bound, point);
    if (!depth_mm || !(*depth_mm > 0) || !(span_mm > 0))
        return "はりせいDが不明のため、告示1459によるたわみの検討の要否（D/L ≦ " + condition +
               "）は判定できません";
    // L/D rounded down to the hundredth, so that the figure never reads kinder than the test.
    const double over = span_mm / *depth_mm;
    const bool asked = over >= bound;
    return general_text(*depth_mm, point) + "/" + general_text(span_mm, point) + " = 1/" +
           fixed_text(std::floor(over * 100) / 100, 0, 2, point) + " " +
           std::string(relation_text(asked)) + " " + condition +
           (asked ? "、告示1459によりたわみの検討を要する"
                  : "、告示1459によるたわみの検討は要しない（参考として検討する）");
}

} // namespace beam
