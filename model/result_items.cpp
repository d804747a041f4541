#include "model/result_items.h"

#include <cmath>

#include "model/number_format.h"

namespace beam {

namespace {

constexpr int value_width = 11, value_decimals = 2;
constexpr int position_width = 8, position_decimals = 1;

} // namespace

std::vector<ResultItem> result_items(Quantity q, const TQmdSeries& s) {
    // Moments are held in kgf*mm and shown in kgf*m; positions stay in mm.
    switch (q) {
    case Quantity::shear:
        return {{"LA_r1", "R1=", s.first, "kgf", {}},
                {"LA_r2", "R2=", s.last, "kgf", {}},
                {"LA_Qmax", "Qmax=", s.vmax, "kgf", s.xmax},
                {"LA_Qmin", "Qmin=", s.vmin, "kgf", s.xmin}};
    case Quantity::moment:
        return {{"LA_m1", "M1=", s.first / 1000, "kgfm", {}},
                {"LA_m2", "M2=", s.last / 1000, "kgfm", {}},
                {"LA_Mmax", "Mmax=", s.vmax / 1000, "kgf･m", s.xmax}};
    case Quantity::deflection:
        return {{"LA_Dmax", "δmax=", s.vmax, "mm", s.xmax}};
    }
    return {};
}

std::string label_text(const ResultItem& item, std::string_view point) {
    std::string text(item.caption);
    text += fixed_text(item.value, value_width, value_decimals, point);
    text += item.unit;
    if (item.position) {
        text += "\r\n(X=";
        text += fixed_text(*item.position, position_width, position_decimals, point);
        text += "mm)";
    }
    return text;
}

std::string value_text(double value, std::string_view point) {
    return fixed_text(value, 0, value_decimals, point);
}

std::string position_text(double position, std::string_view point) {
    return fixed_text(position, 0, position_decimals, point);
}

std::optional<double> deflection_ratio(double span, double dmax) {
    if (!(dmax > 0))
        return std::nullopt;
    const double ratio = std::floor(span / dmax);
    if (!std::isfinite(ratio))
        return std::nullopt;
    return ratio;
}

std::string ratio_text(double ratio) {
    return fixed_text(ratio, 0, 0, ".");
}

} // namespace beam
