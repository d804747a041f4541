#pragma once

#include <string>
#include <string_view>

#include "design/member_check.h"
#include "design/rolled_shapes.h"
#include "model/failure.h"

// A rolled shape as the checks take a section: the I-section's τ = Q·S/(I·t1) with its
// fillets, and I as the field of I would hold it (whole mm4, truncated).
namespace beam {

CheckSection rolled_section(const RolledShape& shape, std::string_view point);
// The I a blank field of I takes from a rolled shape's name; a failure names "section".
Result<std::string> rolled_i_text(std::string_view name, std::string_view point);

} // namespace beam
