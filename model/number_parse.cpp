#include "model/number_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/field_text.h"
#include "model/messages.h"

namespace beam {

namespace {

std::optional<int> parse_int(std::string_view text) {
    const std::string_view t = trim_blanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    constexpr std::int64_t beyond = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (!is_digit(t[i]))
            return std::nullopt;
        value = value * 10 + (t[i] - '0');
        if (value > beyond)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

int lenient_int(std::string_view text, int fallback) {
    return parse_int(text).value_or(fallback);
}

Result<int> strict_int(std::string_view text) {
    if (const auto v = parse_int(text))
        return *v;
    return unexpected(Failure{std::string(text), message::not_an_integer(text)});
}

std::optional<double> real_number(std::string_view text, std::string_view point) {
    std::string t(trim_blanks(text));
    if (point != "." && t.find('.') != std::string::npos)
        return std::nullopt;
    if (!point.empty() && point != ".") {
        const auto at = t.find(point);
        if (at != std::string::npos) {
            // Built anew rather than replaced in place: GCC 12 warns falsely of overlap there.
            std::string dotted(t, 0, at);
            dotted.append(1, '.').append(t, at + point.size());
            t = std::move(dotted);
        }
    }
    std::string_view s = t;
    if (s.starts_with('+') && !s.starts_with("+-"))
        s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> typed_real_number(std::string_view text, std::string_view point) {
    return real_number(ascii_number(text), point);
}

} // namespace beam
