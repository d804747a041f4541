#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_table.h"
#include "tests/batch/batch_in_memory.h"

// The columns project and designer head each row's sheet beside its name; they give the
// output nothing, and a row with nothing else filled is no beam.
namespace heading_columns_test {
namespace {

const std::string beam_cells = "3000,pin,43740000,90000,uniform,100";

struct Ran {
    BatchOutcome outcome;
    QByteArray output;
    std::vector<beam::MemberHeading> sheets; // the heading of each sheet made, in row order
    QStringList notes, passed;
};

Ran run(const std::string& table) {
    Ran r;
    const QTemporaryDir sheets;
    BatchOptions options;
    options.threads = 1;
    options.sheets_folder = sheets.path();
    options.make_sheet = [&r](const BatchRow& row, const beam::BeamCalculation&) {
        r.sheets.push_back(row.heading());
        return QByteArray("%PDF");
    };
    options.report_note = [&r](const QString& note) { r.notes << note; };
    options.report_passed = [&r](qint64, const QString& note) { r.passed << note; };
    const BatchInMemory batch = run_in_memory(table, options);
    r.outcome = batch.outcome;
    r.output = batch.output;
    return r;
}

std::string described(const beam::MemberHeading& h) {
    return h.project + " | " + h.member + " | " + h.designer;
}

std::vector<std::string> described(const std::vector<beam::MemberHeading>& headings) {
    std::vector<std::string> all;
    for (const auto& h : headings)
        all.push_back(described(h));
    return all;
}

struct Case {
    const char* what;
    std::string table;
    std::vector<std::string> sheets; // project | member | designer
};

TEST(HeadingColumns, ReachEachRowsSheet) {
    const Case cases[] = {
        {"both, beside the name",
         "name,project,designer,span,support,I,E,type1,w1\n"
         "B1,○○邸新築工事,山田 太郎," +
             beam_cells +
             "\n"
             "B2,倉庫棟,鈴木," +
             beam_cells + "\n",
         {"○○邸新築工事 | B1 | 山田 太郎", "倉庫棟 | B2 | 鈴木"}},
        {"blank cells",
         "name,project,designer,span,support,I,E,type1,w1\n"
         "B1,,," +
             beam_cells +
             "\n"
             ",P,," +
             beam_cells + "\n",
         {" | B1 | ", "P |  | "}},
        {"in any order and case, at the end",
         "span,support,I,E,type1,w1,DESIGNER,Name, Project \n" + beam_cells + ",D,G1,Q\n",
         {"Q | G1 | D"}},
        {"without the columns",
         "name,span,support,I,E,type1,w1\nB1," + beam_cells + "\n",
         {" | B1 | "}},
        {"designer alone",
         "designer,span,support,I,E,type1,w1\n設計室," + beam_cells + "\n",
         {" |  | 設計室"}},
    };
    for (const Case& c : cases) {
        const Ran r = run(c.table);
        EXPECT_EQ(r.outcome.status, BatchStatus::computed)
            << c.what << r.outcome.why().toStdString();
        EXPECT_EQ(described(r.sheets), c.sheets) << c.what;
        EXPECT_TRUE(r.notes.isEmpty()) << c.what << ": " << r.notes.join(u'\n').toStdString();
    }
}

// The output is that of the same table without them, to the byte.
TEST(HeadingColumns, LeaveTheOutputAsItWas) {
    const std::string with = "name,project,span,support,I,E,type1,w1,designer\n"
                             "B1,○○邸," +
                             beam_cells +
                             ",山田\n"
                             "B2,," +
                             beam_cells +
                             ",\n"
                             "B3,○○邸,1,pin,43740000,90000,,,山田\n";
    const std::string without = "name,span,support,I,E,type1,w1\n"
                                "B1," +
                                beam_cells +
                                "\n"
                                "B2," +
                                beam_cells +
                                "\n"
                                "B3,1,pin,43740000,90000,,\n";
    const Ran a = run(with), b = run(without);
    EXPECT_EQ(a.outcome.status, BatchStatus::some_refused);
    EXPECT_EQ(a.output, b.output);
    EXPECT_FALSE(a.output.contains("project"));
}

// A row between groups that names the group is passed over as before when the heading
// columns are filled too, and so is a row of units with nothing under them.
TEST(HeadingColumns, MakeNoRowABeam) {
    const std::string table = "name,project,designer,span,support,I,E,type1,w1\n"
                              ",,,mm,,mm4,kgf/cm2,,kgf/m\n"
                              "【2階床梁】,○○邸,山田,,,,,,\n"
                              "B1,○○邸,山田," +
                              beam_cells + "\n";
    const Ran r = run(table);
    EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
    EXPECT_EQ(r.passed, QStringList{QStringLiteral("見出しの行「【2階床梁】」を読み飛ばします")});
    EXPECT_EQ(described(r.sheets), std::vector<std::string>{"○○邸 | B1 | 山田"});
    EXPECT_EQ(r.notes.filter(QStringLiteral("単位")).size(), 1)
        << r.notes.join(u'\n').toStdString();
}

} // namespace
} // namespace heading_columns_test
