#include "model/sections.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "model/check_fields.h"
#include "model/messages.h"
#include "model/number_format.h"
#include "model/number_parse.h"

namespace beam {

namespace {

std::int64_t dimension(std::string_view text) {
    return lenient_int(text, 0);
}

bool whole_mm(int tenths) {
    return tenths % 10 == 0;
}

std::string mm_text(int tenths) {
    return std::to_string(tenths / 10);
}

} // namespace

SectionOutcome rectangle_section(std::string_view b_text, std::string_view h_text,
                                 std::string_view point) {
    const std::int64_t b = dimension(b_text);
    const std::int64_t h = dimension(h_text);
    if (b == 0)
        return refuse(check_field::b, message::breadth);
    if (h == 0)
        return refuse(check_field::h, message::depth);
    // H^3 is exact in a double for the three digits a field takes.
    const double h3 = static_cast<double>(h) * h * h;
    return general_text(h3 * b / 12, point);
}

SectionOutcome circle_section(std::string_view d_text) {
    const std::int64_t d = dimension(d_text);
    if (d == 0)
        return refuse(check_field::d, message::diameter);
    const double d4 = static_cast<double>(d) * d * d * d;
    return int_text(static_cast<std::int64_t>(std::trunc(std::numbers::pi * d4 / 64)));
}

SectionOutcome i_section(std::string_view b_text, std::string_view h_text, std::string_view t1_text,
                         std::string_view t2_text) {
    const std::int64_t b = dimension(b_text);
    const std::int64_t h = dimension(h_text);
    const std::int64_t t1 = dimension(t1_text);
    const std::int64_t t2 = dimension(t2_text);
    const std::int64_t void_width = b - t1;
    const std::int64_t void_height = h - 2 * t2;
    // Integer division truncates toward zero, as the result must.
    return int_text((b * h * h * h - void_width * void_height * void_height * void_height) / 12);
}

std::string rectangle_i_text(int b, int h, std::string_view point) {
    if (whole_mm(b) && whole_mm(h))
        return rectangle_section(mm_text(b), mm_text(h), point).value();
    // B * H^3 in tenths is exact in 64 bits (at most 9999^4); 10^4 / 10 tenths per mm.
    const std::int64_t bh3 = std::int64_t{b} * h * h * h;
    return general_text(static_cast<double>(bh3) / 120000, point);
}

std::string circle_i_text(int d) {
    if (whole_mm(d))
        return circle_section(mm_text(d)).value();
    const double d4 = static_cast<double>(d) * d * d * d;
    return int_text(static_cast<std::int64_t>(std::trunc(std::numbers::pi * d4 / 640000)));
}

std::string i_section_i_text(int b, int h, int t1, int t2) {
    // Exact in tenths, and truncated as the helper truncates: for whole millimetres the
    // numerator is 10^4 times the helper's, so the quotient is the helper's very I.
    const std::int64_t void_width = b - t1;
    const std::int64_t void_height = h - 2 * std::int64_t{t2};
    const std::int64_t hh = h;
    return int_text((b * hh * hh * hh - void_width * void_height * void_height * void_height) /
                    120000);
}

} // namespace beam
