#include "tables/formula_results.h"

#include "tables/cell_text.h"

namespace formula_result {

namespace {

bool blank(const std::optional<QString>& value) {
    return !value || without_blanks(*value).isEmpty();
}

} // namespace

// A text result may be empty; a number, a truth value or a date never is.
bool xlsx_stored(const QString& type, const std::optional<QString>& value) {
    if (type == u"str")
        return value.has_value();
    return !blank(value);
}

// Calc stores an empty text result without a value-type, as an empty paragraph; a writer that
// does not compute leaves the paragraph out.
bool ods_stored(const OdsCell& cell) {
    if (cell.type.isEmpty())
        return cell.has_paragraph && cell.text.isEmpty();
    if (cell.type == u"string")
        return true;
    return !blank(cell.value);
}

} // namespace formula_result
