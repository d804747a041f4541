#include "model/deflection_rule.h"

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

std::string deflection_rule_text(double creep, double deflection_mm, double span_mm,
                                 double span_ratio, std::string_view point) {
    const double grown = creep * deflection_mm;
    const std::string ratio =
        grown > 0 ? "1/" + general_text(std::floor(span_mm / grown), point) : "0";
    return "変形増大係数 α = " + general_text(creep, point) + "、α·δ/L = " + ratio + " ≦ 1/" +
           general_text(span_ratio, point);
}

} // namespace beam
