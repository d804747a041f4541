#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "design/material_checks.h"
#include "tests/batch/batch_in_memory.h"

namespace material_columns_test {
namespace {

// A beam of 3000 mm, pinned, under 100 kgf/m, with the columns of a member named by its
// material; fb, fs, n and creep may still be typed.
const std::string header = "name,span,support,I,E,type1,w1,section,B,H,t1,t2,fb,fs,n,creep,"
                           "material,duration,lb";
const std::size_t value_cells = 13;
const std::size_t check_cells = 12; // check_columns, then fb_Nmm2 and fs_Nmm2

std::vector<std::vector<std::string>> records_of(const QByteArray& output) {
    std::vector<std::vector<std::string>> records;
    for (const auto& record : csv_records(output)) {
        records.emplace_back();
        for (const QString& cell : record)
            records.back().push_back(cell.toStdString());
    }
    return records;
}

struct Ran {
    BatchOutcome outcome;
    std::vector<std::vector<std::string>> records;
};

Ran run(const std::string& table) {
    const auto batch = run_in_memory(table);
    return {batch.outcome, records_of(batch.output)};
}

// The one output row of `cells` (section ... lb) under the header, I and E as given.
std::vector<std::string> row_of(const std::string& i, const std::string& e,
                                const std::string& cells) {
    const Ran r = run(header + "\nc,3000,pin," + i + "," + e + ",uniform,100," + cells + "\n");
    return r.records.size() == 2 ? r.records[1] : std::vector<std::string>{};
}

std::string cell(const std::vector<std::string>& row, const char* column) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n(1 + value_cells + 1);
        for (std::string_view c : beam::check_columns)
            n.emplace_back(c);
        for (std::string_view c : beam::allowable_columns)
            n.emplace_back(c);
        return n;
    }();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == column)
            return k < row.size() ? row[k] : "(none)";
    return "(no column)";
}

// The allowable stresses a material gives by duration, worked by hand:
//   すぎ Fb 22.2, Fs 1.8: 長期 1.1/3, 短期 2/3, 長期積雪 1.43/3, 短期積雪 1.6/3 of them;
//   SS400 (F 235), H-200×100×5.5×8, lb 3000: 89000/(3000·200/(100·8)) = 118.67 long-term,
//   fs = 235/(1.5√3) = 90.45; short-term 1.5 times these.
// A typed fb or fs wins over the material's.
struct StressCase {
    const char* name;
    const char* cells; // section,B,H,t1,t2,fb,fs,n,creep,material,duration,lb
    const char* fb;
    const char* fs;
};

void PrintTo(const StressCase& c, std::ostream* os) {
    *os << c.name;
}

const StressCase stress_cases[] = {
    {"SugiBlankIsLong", "rect,120,240,,,,,,,すぎ,,", "8.14", "0.66"},
    {"SugiLong", "rect,120,240,,,,,,,すぎ,長期,", "8.14", "0.66"},
    {"SugiShort", "rect,120,240,,,,,,,スギ,short,", "14.80", "1.20"},
    {"SugiLongSnow", "rect,120,240,,,,,,,すぎ,長期積雪,", "10.58", "0.86"},
    {"SugiShortSnow", "rect,120,240,,,,,,,すぎ,short_snow,", "11.84", "0.96"},
    {"SteelRolledUnbraced", "H-200×100×5.5×8,,,,,,,,,SS400,長期,3000", "118.67", "90.45"},
    {"SteelRolledShortAsciiX", "H-200x100x5.5x8,,,,,,,,,ss400,short,3000", "178.00", "135.68"},
    {"SteelDimensionsBraced", "I,100,200,5.5,8,,,,,SS400,,", "156.67", "90.45"},
    {"TypedFbWins", "rect,120,240,,,9,,,,すぎ,,", "9.00", "0.66"},
    {"TypedFsWins", "rect,120,240,,,,0.7,,,すぎ,,", "8.14", "0.70"},
    {"NoMaterialAsTyped", "rect,120,240,,,9,0.9,,,,,", "9.00", "0.90"},
};

class MaterialStresses : public testing::TestWithParam<StressCase> {};

TEST_P(MaterialStresses, AreTheOnesChecked) {
    const StressCase& c = GetParam();
    const auto row = row_of("", "90000", c.cells);
    ASSERT_EQ(row.size(), 1 + value_cells + 1 + check_cells);
    EXPECT_EQ(cell(row, "fb_Nmm2"), c.fb);
    EXPECT_EQ(cell(row, "fs_Nmm2"), c.fs);
    EXPECT_TRUE(cell(row, "verdict") == "OK" || cell(row, "verdict") == "NG");
}

INSTANTIATE_TEST_SUITE_P(Table, MaterialStresses, testing::ValuesIn(stress_cases));

// With a material, a blank n and creep take 1/250 of the span and 2 for timber, 1 for steel;
// typed ones stand. δ of 90 × 180 timber of E 90000 under this load: 2.679 mm.
struct DeflectionCase {
    const char* name;
    const char* cells;
    const char* delta;
    const char* limit;
};

void PrintTo(const DeflectionCase& c, std::ostream* os) {
    *os << c.name;
}

const DeflectionCase deflection_cases[] = {
    {"TimberTakesTheNotice", "rect,90,180,,,,,,,すぎ,,", "5.36", "12.00"},
    {"TypedNAndCreepStand", "rect,90,180,,,,,300,1.5,すぎ,,", "4.02", "10.00"},
    {"WithoutMaterialAsToday", "rect,90,180,,,9,0.9,,,,,", "2.68", "10.00"},
    {"SteelCreepIsOne", "rect,90,180,,,,,,,SS400,,", "2.68", "12.00"},
};

class MaterialDeflection : public testing::TestWithParam<DeflectionCase> {};

TEST_P(MaterialDeflection, FollowsTheNoticeWhereBlank) {
    const DeflectionCase& c = GetParam();
    const auto row = row_of("", "90000", c.cells);
    EXPECT_EQ(cell(row, "delta_creep_mm"), c.delta);
    EXPECT_EQ(cell(row, "delta_limit_mm"), c.limit);
}

INSTANTIATE_TEST_SUITE_P(Table, MaterialDeflection, testing::ValuesIn(deflection_cases));

// A row whose material, duration or lb cannot be read keeps its results, has no checks,
// and is counted as refused, naming the column.
struct RefusedCase {
    const char* name;
    const char* cells;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

const RefusedCase refused_cases[] = {
    {"UnknownMaterial", "rect,120,240,,,,,,,ひのき材,,",
     "検定なし: 列「material」の「ひのき材」: "},
    {"UnknownDuration", "rect,120,240,,,,,,,すぎ,中期,", "検定なし: 列「duration」の「中期」: "},
    {"LbOnTimber", "rect,120,240,,,,,,,すぎ,,3000", "検定なし: 列「lb」の「3000」: "},
    {"DurationWithoutMaterial", "rect,120,240,,,9,0.9,,,,短期,",
     "検定なし: 列「duration」の「短期」: "},
    {"SteelWithoutFbAndNoMaterial", "H-200×100×5.5×8,,,,,,,,,,,", "検定なし: 列「fb」が空です: "},
};

class MaterialRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(MaterialRefused, KeepsTheForces) {
    const RefusedCase& c = GetParam();
    const Ran r = run(header + "\nc,3000,pin,,90000,uniform,100," + c.cells + "\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
    ASSERT_EQ(r.records.size(), 2u);
    const auto& row = r.records[1];
    ASSERT_EQ(row.size(), 1 + value_cells + 1 + check_cells);
    EXPECT_FALSE(row[1].empty()); // the results stand
    EXPECT_TRUE(row[1 + value_cells].starts_with(c.message)) << row[1 + value_cells];
    for (std::size_t k = 2 + value_cells; k < row.size(); ++k)
        EXPECT_EQ(row[k], "") << k;
}

INSTANTIATE_TEST_SUITE_P(Table, MaterialRefused, testing::ValuesIn(refused_cases));

// A rolled shape's name gives a blank I its Ix with the fillets, as the table prints it
// (1,810 cm4 for H-200×100×5.5×8), and the beam is computed as with that I typed.
TEST(RolledSection, FillsABlankI) {
    const auto i = beam::rolled_i_text("H-200×100×5.5×8", ".");
    ASSERT_TRUE(i);
    EXPECT_NEAR(std::stod(*i), 1.81e7, 0.005 * 1.81e7);
    const auto named = row_of("", "2050000", "H-200x100x5.5x8,,,,,200,100,,,,,");
    const auto typed = row_of(*i, "2050000", "H-200x100x5.5x8,,,,,200,100,,,,,");
    ASSERT_EQ(named.size(), 1 + value_cells + 1 + check_cells);
    EXPECT_EQ(named, typed);
    EXPECT_EQ(named[1 + value_cells], ""); // the section's I is the beam's
}

// Its dimensions stay blank: one typed beside it is refused, naming its column.
TEST(RolledSection, RefusesADimensionBesideIt) {
    const auto row = row_of("18400000", "2050000", "H-200x100x5.5x8,100,,,,200,100,,,,,");
    ASSERT_EQ(row.size(), 1 + value_cells + 1 + check_cells);
    EXPECT_TRUE(row[1 + value_cells].starts_with("検定なし: 列「B」の「100」")) << row[14];
}

} // namespace
} // namespace material_columns_test
