#include "model/number_format.h"

#include <algorithm>
#include <charconv>

namespace beam {

namespace {

std::string with_point(const char* first, const char* last, std::string_view point) {
    std::string s;
    for (const char* p = first; p != last; ++p) {
        if (*p == '.')
            s += point;
        else
            s += *p;
    }
    return s;
}

} // namespace

std::string int_text(long long v) {
    return std::to_string(v);
}

std::string general_text(double v, std::string_view point) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return with_point(buf, res.ptr, point);
}

std::string grouped_text(double v, std::string_view point) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    if (text.find_first_of("eEni") != std::string_view::npos) // exponent, inf, nan
        return with_point(buf, res.ptr, point);
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    const std::size_t whole_end = std::min(text.find('.'), text.size());
    const char group = point == "," ? '.' : ',';
    std::string s(text.substr(0, sign));
    for (std::size_t k = sign; k < whole_end; ++k) {
        if (k > sign && (whole_end - k) % 3 == 0)
            s += group;
        s += text[k];
    }
    return s + with_point(buf + whole_end, res.ptr, point);
}

std::string fixed_text(double v, int width, int decimals, std::string_view point) {
    // The largest double has 309 digits before the point.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s = with_point(buf, res.ptr, point);
    // Width counts characters, and the separator may take more than one byte in UTF-8.
    const auto chars = static_cast<int>(res.ptr - buf);
    if (chars < width)
        s.insert(0, static_cast<std::size_t>(width - chars), ' ');
    return s;
}

} // namespace beam
