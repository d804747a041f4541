#include <gtest/gtest.h>

#include <string>

#include "batch/header_rules.h"
#include "tests/batch/batch_in_memory.h"

namespace {

struct HeadingCase {
    const char* heading;
    const char* why; // empty: the column is ignored
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << '"' << c.heading << '"';
}

// Columns that a sheet of beams keeps beside them: ignored. A section's dimensions and a
// typed section are known only beside the columns that give them a meaning (see the tables
// below), so that on their own they stay what they always were.
const HeadingCase ignored_cases[] = {
    {"備考", ""},      {"b", ""},      {"h", ""},          {"grid", ""},   {"X1", ""},
    {"remarks", ""},   {"B", ""},      {"H", ""},          {"D", ""},      {"t1", ""},
    {"t2", ""},        {"Z", ""},      {"A", ""},          {"kappa", ""},  {"Kappa", ""},
    {"No.", ""},       {"1", ""},      {"note", ""},       {"date", ""},   {"a", ""},
    {"w", ""},         {"I2", ""},     {"E1", ""},         {"b(mm)", ""},  {"a1b", ""},
    {"w1x", ""},       {"荷重1", ""},  {"梁符号", ""},     {"grade", ""},  {"memo", ""},
    {"selection", ""}, {"Green", ""},  {"fc", ""},         {"a_1", ""},    {"Ｂ", ""},
    {"limits", ""},    {"design", ""}, {"projection", ""}, {"工事名", ""},
};

// Slips for a known column: they stop the batch, so that no load is dropped in silence.
const HeadingCase suspect_cases[] = {
    {"typ3", "見出しの列「typ3」は分かりません（「type3」のことですか）"},
    {"spam", "見出しの列「spam」は分かりません（「span」のことですか）"},
    {"w11", "見出しの列「w11」は分かりません（荷重の列は「w1」から「w10」まで）"},
    {"type0", "見出しの列「type0」は分かりません（荷重の列は「type1」から「type10」まで）"},
    {"a 1", "見出しの列「a 1」は分かりません（「a1」のことですか）"},
    {"TYPE１", "見出しの列「TYPE１」は分かりません（「type1」のことですか）"},
    {"ｓｐａｎ", "見出しの列「ｓｐａｎ」は分かりません（「span」のことですか）"},
    {"Ｉ", "見出しの列「Ｉ」は分かりません（「I」のことですか）"},
    {"type\u3000２", "見出しの列「type\u3000２」は分かりません（「type2」のことですか）"},
    {"w1(kgf/m)", "見出しの列「w1(kgf/m)」は分かりません（「w1」のことですか）"},
    {"span（mm）", "見出しの列「span（mm）」は分かりません（「span」のことですか）"},
    {"w01", "見出しの列「w01」は分かりません（「w1」のことですか）"},
    {"b11", "見出しの列「b11」は分かりません（荷重の列は「b1」から「b10」まで）"},
    {"a100000000000000000000",
     "見出しの列「a100000000000000000000」は分かりません（荷重の列は「a1」から「a10」まで）"},
    {"type", "見出しの列「type」は分かりません（荷重の列は「type1」から「type10」まで）"},
    {"tpye1", "見出しの列「tpye1」は分かりません（「type1」のことですか）"},
    {"typ11", "見出しの列「typ11」は分かりません（荷重の列は「type1」から「type10」まで）"},
    {"types2", "見出しの列「types2」は分かりません（「type2」のことですか）"},
    {"nmae", "見出しの列「nmae」は分かりません（「name」のことですか）"},
    {"names", "見出しの列「names」は分かりません（「name」のことですか）"},
    {"suport", "見出しの列「suport」は分かりません（「support」のことですか）"},
    {"suppurt", "見出しの列「suppurt」は分かりません（「support」のことですか）"},
    {"spna", "見出しの列「spna」は分かりません（「span」のことですか）"},
    {"name2", "見出しの列「name2」は分かりません（「name」のことですか）"},
    {"sectoin", "見出しの列「sectoin」は分かりません（「section」のことですか）"},
    {"creap", "見出しの列「creap」は分かりません（「creep」のことですか）"},
    {"materal", "見出しの列「materal」は分かりません（「material」のことですか）"},
    {"Materials", "見出しの列「Materials」は分かりません（「material」のことですか）"},
    {"duraton", "見出しの列「duraton」は分かりません（「duration」のことですか）"},
    {"kapa", "見出しの列「kapa」は分かりません（「kappa」のことですか）"},
    {"ｆｂ", "見出しの列「ｆｂ」は分かりません（「fb」のことですか）"},
    {"sections", "見出しの列「sections」は分かりません（「section」のことですか）"},
    {"N/mm2", "見出しの列「N/mm2」は分かりません（「n」のことですか）"},
    {"limit_mm (mm)", "見出しの列「limit_mm (mm)」は分かりません（「limit_mm」のことですか）"},
    {"projcet", "見出しの列「projcet」は分かりません（「project」のことですか）"},
    {"Projects", "見出しの列「Projects」は分かりません（「project」のことですか）"},
    {"ｐｒｏｊｅｃｔ", "見出しの列「ｐｒｏｊｅｃｔ」は分かりません（「project」のことですか）"},
    {"desinger", "見出しの列「desinger」は分かりません（「designer」のことですか）"},
    {"designr", "見出しの列「designr」は分かりません（「designer」のことですか）"},
};

class Headings : public testing::TestWithParam<HeadingCase> {};

TEST_P(Headings, AreIgnoredOrStopTheBatch) {
    const HeadingCase& c = GetParam();
    const QString heading = QString::fromUtf8(c.heading);
    EXPECT_FALSE(header_rules::known_column(heading));
    const auto why = header_rules::suspect(heading);
    EXPECT_EQ(why.value_or(QString()).toStdString(), c.why);
}

INSTANTIATE_TEST_SUITE_P(Ignored, Headings, testing::ValuesIn(ignored_cases));
INSTANTIATE_TEST_SUITE_P(Suspect, Headings, testing::ValuesIn(suspect_cases));

TEST(Headings, KnownInAnyCaseWithBlanksAround) {
    const struct {
        const char* heading;
        const char* name;
    } cases[] = {{"NAME", "name"},
                 {" Span\t", "span"},
                 {"i", "I"},
                 {"e", "E"},
                 {"Type10", "type10"},
                 {"W1", "w1"},
                 {"Section", "section"},
                 {"FB", "fb"},
                 {"fs", "fs"},
                 {"N", "n"},
                 {"limit_mm", "limit_mm"},
                 {"creep", "creep"},
                 {"PROJECT", "project"},
                 {" Designer ", "designer"}};
    for (const auto& c : cases)
        EXPECT_EQ(header_rules::known_column(QString::fromUtf8(c.heading)).value_or("-"),
                  QString::fromUtf8(c.name))
            << c.heading;
}

struct Ran {
    BatchOutcome outcome;
    std::vector<std::vector<QString>> records;
    QStringList notes;
};

Ran run(const std::string& table) {
    Ran r;
    BatchOptions options;
    options.report_note = [&r](const QString& note) { r.notes << note; };
    const BatchInMemory batch = run_in_memory(table, options);
    r.outcome = batch.outcome;
    r.records = csv_records(batch.output);
    return r;
}

// Columns beside the beams are passed over, with a note naming them; a row may leave their
// cells out.
TEST(IgnoredColumns, AreNamedOnceAndLeaveTheRowsAlone) {
    const Ran r = run("備考,name,span,support,I,E,b,h,type1,w1,grid\n"
                      "居間,B1,3000,pin,43740000,90000,105,240,uniform,100,X1-Y2\n"
                      ",B2,3000,pin,43740000,90000,,,uniform,100\n");
    EXPECT_EQ(r.outcome.status, BatchStatus::computed) << r.outcome.why().toStdString();
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[1][0], "B1");
    EXPECT_EQ(r.records[2][1], "150.00");
    EXPECT_EQ(r.notes, QStringList{"使わない列を読み飛ばします: 「備考」「b」「h」「grid」"});
}

TEST(IgnoredColumns, ManyAreCountedNotAllNamed) {
    std::string header = "span,support,I,E";
    for (int k = 0; k < 12; ++k)
        header += ",x" + std::to_string(k);
    const Ran r = run(header + "\n");
    EXPECT_EQ(r.notes,
              QStringList{"使わない列を読み飛ばします: "
                          "「x0」「x1」「x2」「x3」「x4」「x5」「x6」「x7」「x8」「x9」ほか2列"});
}

TEST(IgnoredColumns, NoNoteWithoutThem) {
    EXPECT_TRUE(run("span,support,I,E,,\n").notes.isEmpty());
}

} // namespace
