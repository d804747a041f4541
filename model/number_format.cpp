#include "model/number_format.h"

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
