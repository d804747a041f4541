#include "sheet/result_text.h"

#include <cmath>

#include "model/reactions.h"
#include "design/si_values.h"
#include "sheet/sheet_text.h"
#include "sheet/sheet_units.h"

namespace {

QString with_si(QString value, const beam::ResultItem& item, std::string_view point) {
    if (const auto si = beam::si_text(item, point))
        value += QStringLiteral(" (") + to_qstring(*si) + u')';
    return value;
}

// The caption without the labels' "=": "R1", "Mmax", "δmax".
QString name_of(const beam::ResultItem& item) {
    std::string_view caption = item.caption;
    if (caption.ends_with('='))
        caption.remove_suffix(1);
    return to_qstring(caption);
}

} // namespace

QString result_value(const beam::ResultItem& item, std::string_view point) {
    if (const auto upward = beam::upward_reaction(item)) {
        // The SI figure is the magnitude too: the arrow gives the direction.
        beam::ResultItem magnitude = item;
        magnitude.value = std::abs(*upward);
        return with_si(to_qstring(beam::reaction_text(*upward, point)), magnitude, point);
    }
    return with_si(to_qstring(beam::value_text(item.value, point)) + u' ' +
                       to_qstring(sheet_unit::of_result(item.unit)),
                   item, point);
}

QString position_value(double position, std::string_view point) {
    return to_qstring(beam::position_text(position, point)) + u' ' + to_qstring(sheet_unit::length);
}

QStringList result_label(const beam::ResultItem& item, std::string_view point) {
    QStringList lines{name_of(item) + QStringLiteral(" = ") + result_value(item, point)};
    if (item.position)
        lines << QStringLiteral("(X = ") + position_value(*item.position, point) + u')';
    return lines;
}
