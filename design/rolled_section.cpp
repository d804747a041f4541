#include "design/rolled_section.h"

#include <cmath>
#include <utility>

#include "model/number_format.h"
#include "model/number_parse.h"

namespace beam {

CheckSection rolled_section(const RolledShape& shape, std::string_view point) {
    std::string i_text = int_text(static_cast<long long>(std::trunc(shape_moment_of_area(shape))));
    const double i = real_number(i_text, point).value_or(0);
    return {.shape = SectionShape::i_shape,
            .z = shape_modulus(shape),
            .a = shape_area(shape),
            .s = shape_first_moment(shape),
            .t1 = shape.t1,
            .i_text = std::move(i_text),
            .i = i,
            .mm = {.b = shape.b, .h = shape.h, .t1 = shape.t1, .t2 = shape.t2}};
}

Result<std::string> rolled_i_text(std::string_view name, std::string_view point) {
    const auto shape = find_rolled_shape(name);
    if (!shape)
        return unexpected(shape.error());
    return rolled_section(*shape, point).i_text;
}

} // namespace beam
