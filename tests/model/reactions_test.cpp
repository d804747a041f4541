#include <gtest/gtest.h>

#include "model/beam_calculation.h"
#include "model/reactions.h"

namespace {

// The shear diagram's R2 is the shear at the right end: a support pushing up by 492.67 kgf
// shows there as -492.67. A force written as 0.00 points nowhere.
TEST(Reactions, UpwardForceOfEachSupportFromTheShearDiagram) {
    const struct {
        const char* label;
        double shear;
        std::optional<double> upward;
    } cases[] = {
        {"LA_r1", 547.33, 547.33}, {"LA_r2", -492.67, 492.67}, {"LA_r1", -12, -12},
        {"LA_r2", 12, -12},        {"LA_Qmax", 547.33, {}},    {"LA_Qmin", -492.67, {}},
    };
    for (const auto& c : cases) {
        const beam::ResultItem item{c.label, "", c.shear, "kgf", {}};
        EXPECT_EQ(beam::upward_reaction(item), c.upward) << c.label << " " << c.shear;
    }
}

TEST(Reactions, MagnitudeWithItsArrowNeverASign) {
    const struct {
        double upward;
        const char* point;
        const char* text;
    } cases[] = {
        {547.3333, ".", "547.33 kgf ↑"}, {492.6667, ",", "492,67 kgf ↑"},
        {-12, ".", "12.00 kgf ↓"},       {-0.006, ".", "0.01 kgf ↓"},
        {0.004, ".", "0.00 kgf"},        {-0.004, ",", "0,00 kgf"},
        {0.0, ".", "0.00 kgf"},          {-0.0, ".", "0.00 kgf"},
        {1e-13, ".", "0.00 kgf"},        {99999.999, ".", "100000.00 kgf ↑"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(beam::reaction_text(c.upward, c.point), c.text) << c.upward;
}

} // namespace
