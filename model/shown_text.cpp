#include "model/shown_text.h"

#include <cstdio>

namespace beam {

namespace {

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// The length of the UTF-8 sequence that begins at `k` and its character; 0 when the bytes
// there are no UTF-8.
std::size_t decode(std::string_view text, std::size_t k, char32_t& c) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(k);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC2 ? 2
                                        : 0;
    if (length == 0 || lead > 0xF4 || k + length > text.size())
        return 0;
    c = length == 1 ? lead : char32_t(lead & (0x7F >> length));
    for (std::size_t n = 1; n < length; ++n) {
        if ((byte(k + n) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(k + n) & 0x3F);
    }
    // No overlong form, no surrogate, nothing beyond Unicode.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    return length;
}

void append_code(std::string& out, const char* format, unsigned value) {
    char code[16];
    std::snprintf(code, sizeof code, format, value);
    out += code;
}

} // namespace

std::string escaped_controls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        char32_t c = 0;
        const std::size_t length = decode(text, k, c);
        if (length == 0) {
            append_code(out, "\\x%02x", static_cast<unsigned char>(text[k]));
            ++k;
            continue;
        }
        if (c == U'\\')
            out += "\\\\";
        else if (c == U'\n')
            out += "\\n";
        else if (c == U'\r')
            out += "\\r";
        else if (c == U'\t')
            out += "\\t";
        else if (c < 0x80 && is_control(c))
            append_code(out, "\\x%02x", unsigned(c));
        else if (is_control(c))
            append_code(out, "\\u%04x", unsigned(c));
        else
            out.append(text, k, length);
        k += length;
    }
    return out;
}

} // namespace beam
