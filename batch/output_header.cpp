#include "batch/output_header.h"

#include <array>
#include <string_view>

#include "batch/batch_table.h"
#include "design/combination_checks.h"
#include "design/material_checks.h"
#include "design/member_check.h"
#include "model/result_columns.h"

namespace {

// name, the result columns, message; built while compiling, so that it is there before any
// other file's initialisation reads it.
constexpr std::string_view header_head = "name", header_tail = "message";

constexpr std::size_t header_length() {
    std::size_t n = header_head.size() + 1 + header_tail.size();
    for (const beam::ResultColumn& column : beam::result_columns)
        n += column.key.size() + 1;
    return n;
}

constexpr auto header_text = [] {
    std::array<char, header_length() + 1> text{};
    std::size_t at = 0;
    const auto add = [&](std::string_view part) {
        for (char c : part)
            text[at++] = c;
    };
    add(header_head);
    for (const beam::ResultColumn& column : beam::result_columns) {
        add(",");
        add(column.key);
    }
    add(",");
    add(header_tail);
    return text;
}();

} // namespace

const char* const batch_output_header = header_text.data();

std::string output_header(const OutputColumns& columns) {
    std::string header = batch_output_header;
    if (columns.sheet == SheetColumn::present)
        header.insert(0, "sheet,");
    if (columns.checks != CheckColumns::absent) {
        for (std::string_view column : beam::check_columns)
            (header += ',') += column;
        for (std::string_view column : beam::allowable_columns)
            (header += ',') += column;
    }
    if (columns.checks == CheckColumns::combined)
        for (std::string_view column : beam::combination_columns)
            (header += ',') += column;
    return header;
}

CheckColumns output_checks(const BatchColumns& columns) {
    if (columns.has_combinations())
        return CheckColumns::combined;
    return columns.has_checks() ? CheckColumns::present : CheckColumns::absent;
}
