#include "model/field_text.h"

#include <algorithm>
#include <optional>

namespace beam {

namespace {

// U+FF10 FULLWIDTH DIGIT ZERO ... U+FF19 NINE are EF BC 90 ... EF BC 99 in UTF-8.
constexpr std::string_view fullwidth_lead = "\xEF\xBC";
constexpr unsigned char fullwidth_zero_last = 0x90, fullwidth_nine_last = 0x99;
// U+FF0E FULLWIDTH FULL STOP is EF BC 8E.
constexpr unsigned char fullwidth_stop_last = 0x8E;

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

bool is_blank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool is_blank_text(std::string_view text) {
    return trim_blanks(text).empty();
}

namespace {

std::string ascii_of(std::string_view text, bool stops) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto last = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        const bool fullwidth = text.substr(i, 2) == fullwidth_lead;
        if (fullwidth && last >= fullwidth_zero_last && last <= fullwidth_nine_last) {
            out += static_cast<char>('0' + (last - fullwidth_zero_last));
            i += 2;
        } else if (fullwidth && stops && last == fullwidth_stop_last) {
            out += '.';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::string ascii_digits(std::string_view text) {
    return ascii_of(text, false);
}

std::string ascii_number(std::string_view text) {
    return ascii_of(text, true);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), is_digit);
}

namespace {

// "51,030,000" as "51030000"; nothing when the commas cannot be grouping commas.
std::optional<std::string> ungrouped(std::string_view whole) {
    std::string digits;
    std::size_t group = 0;
    bool first = true;
    for (char c : whole) {
        if (c == ',') {
            if (group == 0 || (first ? group > 3 || digits.front() == '0' : group != 3))
                return std::nullopt;
            first = false;
            group = 0;
        } else if (is_digit(c)) {
            digits += c;
            ++group;
        } else {
            return std::nullopt;
        }
    }
    if (!first && group != 3)
        return std::nullopt;
    return digits;
}

} // namespace

std::string shown_number_text(std::string_view text, NumberField field) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point);
    if (whole.find(',') == std::string_view::npos && fraction.empty())
        return std::string(text);
    auto digits = ungrouped(whole);
    if (!digits || (!fraction.empty() && !is_digits(fraction.substr(1))))
        return std::string(text);
    if (field == NumberField::whole && fraction.size() > 1 && !digits->empty() &&
        fraction.find_first_not_of('0', 1) == std::string_view::npos)
        fraction = "";
    return *digits + std::string(fraction);
}

bool has_fraction(std::string_view text) {
    const std::string number = shown_number_text(text, NumberField::whole);
    const std::size_t point = number.find('.');
    return point != std::string::npos && point > 0 && point + 1 < number.size() &&
           is_digits(std::string_view(number).substr(0, point)) &&
           is_digits(std::string_view(number).substr(point + 1));
}

// Counted as the window counts them: one for each UTF-16 unit.
std::size_t field_length(std::string_view text) {
    std::size_t length = 0;
    for (char c : text) {
        if (is_continuation(c))
            continue;
        length += static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
    }
    return length;
}

bool fits_limit(std::string_view text, int limit) {
    return field_length(text) <= static_cast<std::size_t>(limit);
}

namespace {

// What the user added is what lies between the common head and the common tail.
std::string_view added_text(std::string_view before, std::string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return after.substr(head, after.size() - head - tail);
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Digits, and `point` (when there is one) anywhere among them.
bool digits_with(std::string_view text, std::string_view point) {
    if (point.empty())
        return is_digits(text);
    std::string rest(text);
    for (std::size_t at = rest.find(point); at != rest.npos; at = rest.find(point))
        rest.erase(at, point.size());
    return is_digits(rest);
}

} // namespace

bool accepts_typed_edit(std::string_view before, std::string_view after, int limit) {
    return accepts_typed_edit(before, after, limit, {});
}

bool accepts_typed_edit(std::string_view before, std::string_view after, int limit,
                        std::string_view point) {
    // A second point may stay where the program put one, but the user adds none.
    const bool one_point = point.empty() || count_of(after, point) <=
                                                std::max<std::size_t>(1, count_of(before, point));
    return digits_with(added_text(before, after), point) && one_point &&
           (fits_limit(after, limit) || field_length(after) <= field_length(before));
}

} // namespace beam
