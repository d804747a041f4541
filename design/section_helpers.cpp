#include "design/section_helpers.h"

#include <cstdlib>

#include "model/check_fields.h"
#include "model/field_text.h"
#include "model/messages.h"
#include "model/number_parse.h"

namespace beam {

namespace {

constexpr int most_whole_section = 999;  // B, H, D
constexpr int most_whole_thickness = 99; // t1, t2

// Tenths of a millimetre. Whole millimetres that the fields could always hold read as the
// lenient integers they always were, negatives that only the program can set included.
Result<int> tenths(std::string_view field, std::string_view text, std::string_view point,
                   int most_whole) {
    if (is_blank_text(text))
        return 0;
    if (const auto whole = strict_int(text); whole && std::abs(*whole) <= most_whole)
        return *whole * 10;
    return dimension_tenths(field, text, point);
}

SectionOutcome rectangle_i_text_of(const SectionTexts& in, std::string_view point) {
    const auto b = tenths(check_field::b, in.b, point, most_whole_section);
    if (!b)
        return unexpected(b.error());
    if (*b == 0)
        return refuse(check_field::b, message::breadth);
    const auto h = tenths(check_field::h, in.h, point, most_whole_section);
    if (!h)
        return unexpected(h.error());
    if (*h == 0)
        return refuse(check_field::h, message::depth);
    return rectangle_i_text(*b, *h, point);
}

SectionOutcome circle_i_text_of(const SectionTexts& in, std::string_view point) {
    const auto d = tenths(check_field::d, in.d, point, most_whole_section);
    if (!d)
        return unexpected(d.error());
    if (*d == 0)
        return refuse(check_field::d, message::diameter);
    return circle_i_text(*d);
}

SectionOutcome i_shape_i_text_of(const SectionTexts& in, std::string_view point) {
    const auto b = tenths(check_field::b, in.b, point, most_whole_section);
    if (!b)
        return unexpected(b.error());
    const auto h = tenths(check_field::h, in.h, point, most_whole_section);
    if (!h)
        return unexpected(h.error());
    const auto t1 = tenths(check_field::t1, in.t1, point, most_whole_thickness);
    if (!t1)
        return unexpected(t1.error());
    const auto t2 = tenths(check_field::t2, in.t2, point, most_whole_thickness);
    if (!t2)
        return unexpected(t2.error());
    return i_section_i_text(*b, *h, *t1, *t2);
}

} // namespace

SectionOutcome helper_i_text(const SectionTexts& section, std::string_view point) {
    switch (section.shape) {
    case SectionShape::rectangle:
        return rectangle_i_text_of(section, point);
    case SectionShape::circle:
        return circle_i_text_of(section, point);
    case SectionShape::i_shape:
        return i_shape_i_text_of(section, point);
    default:
        return std::string();
    }
}

} // namespace beam
