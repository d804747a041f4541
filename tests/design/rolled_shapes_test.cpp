#include <gtest/gtest.h>

#include <cmath>

#include "design/rolled_shapes.h"

namespace {

// The makers' printed figures under JIS G 3192: A in cm2 to four significant digits, Ix in
// cm4 and Zx in cm3 to three.
struct Printed {
    const char* name;
    double a, ix, zx;
};
const Printed printed[] = {
    // narrow
    {"H-100×50×5×7", 11.85, 187, 37.5},
    {"H-200×100×5.5×8", 26.67, 1810, 181},
    {"H-250×125×6×9", 36.97, 3960, 317},
    {"H-300×150×6.5×9", 46.78, 7210, 481},
    {"H-400×200×8×13", 83.37, 23500, 1170},
    // medium
    {"H-148×100×6×9", 26.35, 1000, 135},
    {"H-194×150×6×9", 38.11, 2630, 271},
    {"H-294×200×8×12", 71.05, 11100, 756},
    {"H-390×300×10×16", 133.2, 37900, 1940},
    {"H-588×300×12×20", 187.2, 114000, 3890},
    // wide
    {"H-100×100×6×8", 21.59, 378, 75.6},
    {"H-200×200×8×12", 63.53, 4720, 472},
    {"H-300×300×10×15", 118.5, 20200, 1350},
    {"H-400×400×13×21", 218.7, 66600, 3330},
};

// One unit in the last printed digit: a printed figure may have been rounded from a
// computation that differs in that digit.
double digit_unit(double v, int digits) {
    return std::pow(10.0, std::floor(std::log10(v)) - (digits - 1));
}

TEST(RolledShapes, AgreeWithThePrintedTables) {
    for (const Printed& p : printed) {
        const auto shape = beam::find_rolled_shape(p.name);
        ASSERT_TRUE(shape.has_value()) << p.name;
        EXPECT_NEAR(beam::shape_area(*shape) / 1e2, p.a, digit_unit(p.a, 4)) << p.name;
        EXPECT_NEAR(beam::shape_moment_of_area(*shape) / 1e4, p.ix, digit_unit(p.ix, 3)) << p.name;
        EXPECT_NEAR(beam::shape_modulus(*shape) / 1e3, p.zx, digit_unit(p.zx, 3)) << p.name;
    }
}

TEST(RolledShapes, FirstMomentCountsTheFillets) {
    // H-200×100×5.5×8, r 8: flange 100·8·96 = 76,800; web 5.5·92²/2 = 23,276; two fillets
    // of (4 − π)·64/4 = 13.734 at 92 − 8(10 − 3π)/(12 − 3π) = 90.213 from the axis: 2,478.
    const auto shape = beam::find_rolled_shape("H-200×100×5.5×8");
    ASSERT_TRUE(shape.has_value());
    EXPECT_NEAR(beam::shape_first_moment(*shape), 102554, 1);
    EXPECT_EQ(beam::shape_thickest(*shape), 8);
}

TEST(RolledShapes, EveryNameIsFoundAsWritten) {
    for (const beam::RolledShape& s : beam::rolled_shapes()) {
        const std::string name = beam::rolled_shape_name(s);
        const auto found = beam::find_rolled_shape(name);
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_EQ(found->h, s.h);
        EXPECT_EQ(found->t1, s.t1);
    }
}

TEST(RolledShapes, NameTakesAsciiXAndFullWidthFigures) {
    for (const char* name : {"H-300x150x6.5x9", " H-300X150X6.5X9 ", "H-３００×１５０×６．５×９"})
        EXPECT_EQ(beam::find_rolled_shape(name).value().t1, 6.5) << name;
    for (const char* name :
         {"", "H-300×150", "H-300×150×6.5×10", "300×150×6.5×9", "H-300×150×6.50×9"}) {
        const auto s = beam::find_rolled_shape(name);
        ASSERT_FALSE(s.has_value()) << name;
        EXPECT_EQ(s.error().what, "section");
    }
}

} // namespace
