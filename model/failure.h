#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/expected.h"

namespace beam {

// Why something could not be done, as it crosses a layer. `what` names what failed as the
// user knows it: a field or column ("span", "fb"), a file's path, a sheet, an option; `why`
// is the message the user reads, whole, in UTF-8; `line` is the line of a text where reading
// stopped, or 0.
struct Failure {
    std::string what;
    std::string why;
    std::int64_t line = 0;
};

// A value, or the failure that stopped it.
template <class T> using Result = Expected<T, Failure>;

// The failure of `what` for `why`, to return as a Result.
inline Unexpected<Failure> refuse(std::string_view what, std::string_view why) {
    return unexpected(Failure{std::string(what), std::string(why)});
}

} // namespace beam
