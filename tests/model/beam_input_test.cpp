/*
 * Checks how input texts get into the load slots and how a refusal tells which field caused it.
 * transfer() chains the beam's own values, the fit of the loads and the rows, and hands back the
 * first error with its field name and reason. Further tests turn such names into a page and
 * replacement text, or into a letter and row, and look at what the slots hold after a transfer
 * that broke off.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "model/beam_input.h"

namespace beam_input_test {
namespace {

using beam::BeamTexts;
using beam::LoadType;

BeamTexts defaults() {
    // The values follow the order of the members of BeamTexts; the empty braces leave the loads to
    // the loop below.
    BeamTexts in{"3000", false, "43740000", "90000", {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, LoadType::uniform, "500", "500", "500"};
    return in;
}

// The checks and the transfer in the order of the calculation request; the first failure.
beam::Result<void> transfer(const BeamTexts& in, TKaSlots& ka) {
    beam::TransferSteps no_steps;
    // The steps depend on this order: the fit check is handed the slots that set_beam has filled,
    // and set_rows writes as it goes, so it runs only once the loads are known to fit.
    if (auto set = beam::set_beam(ka, in, ".", no_steps); !set)
        return set;
    if (auto fit = beam::check_loads_fit(in, ka); !fit)
        return fit;
    return beam::set_rows(ka, in, no_steps);
}

// A refusal and the field it names, as the window and the batch find it again. The beam's
// texts and one load row, the others off.
struct Refused {
    const char* name;
    const char* what;
    const char* why;
    const char* span = "3000";
    const char* i = "43740000";
    const char* e = "90000";
    // Counted from zero, while the names in what count from one: row 2 is reported as a3.
    std::size_t row = 0;
    beam::LoadTexts load{false, LoadType::uniform, "500", "500", "500"};
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

// A case lists only what differs from the defaults in Refused, in the order of its members as
// designated initializers require. AOfLoad1 is refused although its load is off, and WOfLoad10
// because 9.5 is not a whole number.
const Refused refusals[] = {
    {.name = "Span", .what = "span", .why = "梁長さは2以上の値を入力してください", .span = "1"},
    {.name = "I", .what = "I", .why = "断面二次モーメントが小さすぎます", .i = "100"},
    {.name = "E", .what = "E", .why = "ヤング率が小さすぎます", .e = ""},
    {.name = "StartOfLoad3",
     .what = "a3",
     .why = "aの値が梁長Lより長い、又はａの値が不正です",
     .row = 2,
     .load = {true, LoadType::point, "3001", "0", "10"}},
    {.name = "EndOfLoad10",
     .what = "b10",
     .why = "a+bの値が梁長Lより長い、又はbの値が不正です",
     .row = 9,
     .load = {true, LoadType::partial, "2000", "1001", "10"}},
    {.name = "AOfLoad1",
     .what = "a1",
     .why = "'' は有効な整数値ではありません。",
     .load = {false, LoadType::uniform, "", "0", "0"}},
    {.name = "BOfLoad2",
     .what = "b2",
     .why = "'x' は有効な整数値ではありません。",
     .row = 1,
     .load = {true, LoadType::uniform, "0", "x", "0"}},
    {.name = "WOfLoad10",
     .what = "w10",
     .why = "'9.5' は有効な整数値ではありません。",
     .row = 9,
     .load = {true, LoadType::point, "0", "0", "9.5"}},
};

class Refusals : public testing::TestWithParam<Refused> {};

TEST_P(Refusals, NameTheFieldThatFailed) {
    const Refused& c = GetParam();
    BeamTexts in = defaults();
    in.span = c.span;
    in.i = c.i;
    in.e = c.e;
    in.loads[c.row] = c.load;
    TKaSlots ka;
    const auto done = transfer(in, ka);
    // Stops the test here, since a transfer that succeeded has no error to read below.
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().what, c.what);
    EXPECT_EQ(done.error().why, c.why);
}

INSTANTIATE_TEST_SUITE_P(Transfer, Refusals, testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// What the window does with a refused span, I or E follows from the name alone.
TEST(BeamFields, PageAndReplacementFollowFromTheName) {
    const struct {
        const char* what;
        int page;
        const char* replacement;
    } cases[] = {{"span", 0, "100"}, {"I", 1, "40000000"}, {"E", 1, "90000"}};
    for (const auto& c : cases) {
        const beam::BeamField& field = beam::beam_field(c.what);
        EXPECT_EQ(field.what, c.what);
        EXPECT_EQ(field.page, c.page) << c.what;
        EXPECT_EQ(field.replacement, c.replacement) << c.what;
    }
}

// Row 9 gives w10, so the number in a name can have two digits and must be read whole.
TEST(LoadFields, NamesGoBothWays) {
    const struct {
        char letter;
        std::size_t row;
        const char* what;
    } cases[] = {{'a', 0, "a1"}, {'b', 2, "b3"}, {'w', 9, "w10"}};
    for (const auto& c : cases) {
        EXPECT_EQ(beam::load_field_name({c.letter, c.row}), c.what);
        const beam::LoadField field = beam::load_field(c.what);
        EXPECT_EQ(field.letter, c.letter) << c.what;
        EXPECT_EQ(field.row, c.row) << c.what;
    }
}

// A field that is no whole number ends the transfer there: what came before it stays.
TEST(Transfer, FieldsBeforeTheFailingOneStayTransferred) {
    BeamTexts in = defaults();
    in.loads[0] = {true, LoadType::partial, "1000", "400", "20"};
    // a converts, b is empty and ends the transfer, so w with its 30 is never reached.
    in.loads[1] = {true, LoadType::partial, "700", "", "30"};
    TKaSlots ka;
    beam::TransferSteps no_steps;
    ASSERT_TRUE(beam::set_beam(ka, in, ".", no_steps));
    // Called without the fit check, so the empty b is met by the conversion itself.
    const auto rows = beam::set_rows(ka, in, no_steps);
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error().what, "b2");
    EXPECT_EQ(ka[0].weight(), 20.0);
    EXPECT_EQ(ka[1].left(), 700.0);
    EXPECT_EQ(ka[1].weight(), 100.0); // the slot's own, untouched
}

} // namespace
} // namespace beam_input_test
