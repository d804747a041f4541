#include <gtest/gtest.h>

#include "model/placed_loads.h"

namespace {

beam::BeamTexts beam_of(std::string span) {
    beam::BeamTexts in{std::move(span), true, "43740000", "90000", {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, beam::LoadType::uniform, "0", "0", "0"};
    return in;
}

// The loads that are on, in row order, where the slots took them; a uniform load over the
// whole span whatever its a and b, a point load without its b.
TEST(PlacedLoads, TheLoadsThatAreOnAsTheSlotsTookThem) {
    beam::BeamTexts in = beam_of("5000");
    using beam::LoadType;
    in.loads[1] = {true, LoadType::partial, "1000", "2500", "300"};
    in.loads[3] = {false, LoadType::point, "100", "0", "900"};
    in.loads[4] = {true, LoadType::uniform, "77", "88", "120"};
    in.loads[9] = {true, LoadType::point, "5000", "123", "750"};
    const auto loads = beam::placed_loads(in, ".");
    ASSERT_EQ(loads.size(), 3u);
    const struct {
        std::size_t row;
        LoadType type;
        double a, b, w;
    } expected[] = {{1, LoadType::partial, 1000, 2500, 300},
                    {4, LoadType::uniform, 0, 5000, 120},
                    {9, LoadType::point, 5000, 0, 750}};
    for (std::size_t k = 0; k < loads.size(); ++k) {
        EXPECT_EQ(loads[k].row, expected[k].row) << k;
        EXPECT_EQ(loads[k].type, expected[k].type) << k;
        EXPECT_EQ(loads[k].a, expected[k].a) << k;
        EXPECT_EQ(loads[k].b, expected[k].b) << k;
        EXPECT_EQ(loads[k].w, expected[k].w) << k;
    }
}

TEST(PlacedLoads, NoneForABeamTheCalculationRefuses) {
    beam::BeamTexts off_the_beam = beam_of("3000");
    off_the_beam.loads[0] = {true, beam::LoadType::point, "3001", "0", "100"};
    beam::BeamTexts no_number = beam_of("3000");
    no_number.loads[0] = {true, beam::LoadType::uniform, "0", "0", "1.5"};
    for (const beam::BeamTexts& in : {beam_of("1"), off_the_beam, no_number})
        EXPECT_TRUE(beam::placed_loads(in, ".").empty()) << in.span;
}

} // namespace
