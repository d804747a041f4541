#pragma once

#include "design/member_check.h"

// The texts of a section of each shape, as the tests of the checks write them.
namespace section_texts {

inline beam::SectionTexts rectangle(const char* b, const char* h) {
    return {.shape = beam::SectionShape::rectangle, .b = b, .h = h};
}
inline beam::SectionTexts circle(const char* d) {
    return {.shape = beam::SectionShape::circle, .d = d};
}
inline beam::SectionTexts i_shape(const char* b, const char* h, const char* t1, const char* t2) {
    return {.shape = beam::SectionShape::i_shape, .b = b, .h = h, .t1 = t1, .t2 = t2};
}

} // namespace section_texts
