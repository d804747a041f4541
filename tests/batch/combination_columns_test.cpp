#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "tests/batch/batch_in_memory.h"

namespace combination_columns_test {
namespace {

// The output as rows of cells by column name.
using Row = std::map<std::string, std::string>;
struct Ran {
    BatchOutcome outcome;
    std::vector<Row> rows;
};

Ran run_table(const std::string& table) {
    const auto batch = run_in_memory(table);
    Ran ran{batch.outcome, {}};
    const auto records = csv_records(batch.output);
    for (std::size_t r = 1; r < records.size(); ++r) {
        Row row;
        for (std::size_t k = 0; k < records[0].size() && k < records[r].size(); ++k)
            row[records[0][k].toStdString()] = records[r][k].toStdString();
        ran.rows.push_back(row);
    }
    return ran;
}

// すぎ 105×240 over 4 m, uniform loads of G, P or S; the figures are worked by hand in the
// design tests (σb = w·L²/8·g0 / Z against k·22.2).
const std::string header = "name,span,support,E,type1,w1,case1,type2,w2,case2,type3,w3,case3,"
                           "section,B,H,material,snow_region,self_weight";
std::string beam_row(const std::string& name, const std::string& loads,
                     const std::string& region = "", const std::string& self_weight = "") {
    return name + ",4000,pin,100000," + loads + ",rect,105,240,すぎ," + region + "," + self_weight +
           "\n";
}

TEST(CombinationColumns, GiveTheGoverningCombinationAndEachRatio) {
    const struct {
        const char* name;
        std::string loads, region;
        const char *combination, *ratio_b, *long_ratio, *long_snow, *short_snow, *verdict;
    } cases[] = {
        {"floor", "uniform,200,G,uniform,150,P,,,", "", "長期 G+P", "0.84", "0.84", "", "", "NG"},
        {"roof", "uniform,200,固定,,,,uniform,300,積雪", "", "短期積雪 G+P+S", "0.83", "0.48", "",
         "0.83", "OK"},
        {"roof in deep snow", "uniform,200,G,,,,uniform,100,S", "多雪", "長期積雪 G+P+0.7S", "0.50",
         "0.48", "0.50", "0.50", "OK"},
        {"no snow in deep snow", "uniform,200,G,,,,,,", "heavy", "長期 G+P", "0.48", "0.48", "0.37",
         "0.33", "OK"},
    };
    std::string table = header + "\n";
    for (const auto& c : cases)
        table += beam_row(c.name, c.loads, c.region);
    const Ran r = run_table(table);
    EXPECT_EQ(r.outcome.status, BatchStatus::computed);
    ASSERT_EQ(r.rows.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        Row row = r.rows[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row["combination"], c.combination);
        EXPECT_EQ(row["ratio_b"], c.ratio_b);
        EXPECT_EQ(row["ratio_long"], c.long_ratio);
        EXPECT_EQ(row["ratio_long_snow"], c.long_snow);
        EXPECT_EQ(row["ratio_short_snow"], c.short_snow);
        EXPECT_EQ(row["verdict"], c.verdict);
        EXPECT_EQ(row["self_weight_kgfm"], "");
        // The deflection is that of G+P: 200 kgf/m, α = 2, against L/250.
        EXPECT_EQ(row["delta_limit_mm"], "16.00");
    }
}

// Steel's own weight from its area (H-300×150×6.5×9: 36.72 kgf/m) joins G, as timber's
// from the unit weight typed; the result columns stay those of the loads as typed.
TEST(CombinationColumns, SelfWeightJoinsTheDeadLoad) {
    const Ran r =
        run_table("name,span,support,E,type1,w1,case1,type2,w2,case2,section,material,self_weight\n"
                  "S1,6000,pin,2100000,uniform,1000,G,uniform,500,P,H-300×150×6.5×9,SS400,yes\n");
    ASSERT_EQ(r.rows.size(), 1u);
    Row row = r.rows[0];
    EXPECT_EQ(row["self_weight_kgfm"], "36.72");
    EXPECT_EQ(row["Mmax_kgfm"], "6750.00");
    EXPECT_EQ(row["M_kNm"], "67.82"); // 1536.72 kgf/m × 6² / 8 × g0
    EXPECT_EQ(row["combination"], "長期 G+P");
    EXPECT_EQ(row["fb_Nmm2"], "156.67");
}

// A refused loading names its column; the forces are kept and the batch ends with 1.
TEST(CombinationColumns, RefusalsNameTheirColumnAndKeepTheForces) {
    const struct {
        const char* name;
        std::string table;
        const char* message;
    } cases[] = {
        {"unknown case", header + "\n" + beam_row("B1", "uniform,200,X,,,,,,"),
         "列「case1」の「X」"},
        {"a duration beside cases",
         "name,span,support,E,type1,w1,case1,section,B,H,material,duration\n"
         "B1,4000,pin,100000,uniform,200,G,rect,105,240,すぎ,短期\n",
         "列「duration」の「短期」"},
        {"yes for timber", header + "\n" + beam_row("B1", "uniform,200,G,,,,,,", "", "yes"),
         "列「self_weight」の「yes」"},
        {"an unknown region", header + "\n" + beam_row("B1", "uniform,200,G,,,,,,", "豪雪"),
         "列「snow_region」の「豪雪」"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran r = run_table(c.table);
        EXPECT_EQ(r.outcome.status, BatchStatus::some_refused);
        ASSERT_EQ(r.rows.size(), 1u);
        Row row = r.rows[0];
        EXPECT_NE(row["message"].find(c.message), std::string::npos) << row["message"];
        EXPECT_EQ(row["Mmax_kgfm"], "400.00");
        EXPECT_EQ(row["combination"], "");
        EXPECT_EQ(row["verdict"], "");
    }
}

} // namespace
} // namespace combination_columns_test
