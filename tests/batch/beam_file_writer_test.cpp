#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

#include <map>
#include <string>
#include <vector>

#include "batch/batch_table.h"
#include "batch/beam_file_writer.h"
#include "files/failure_text.h"
#include "tables/record_source.h"
#include "tables/spreadsheet_reader.h"

namespace {

using beam::LoadType;
using beam::SectionShape;

// A beam as the window starts, with loads switched on as given; every other row keeps what
// the window starts with.
beam::BeamTexts beam_of(std::string span, bool fixed, std::string i, std::string e,
                        std::vector<beam::LoadTexts> on) {
    beam::BeamTexts in{std::move(span), fixed, std::move(i), std::move(e), {}};
    for (std::size_t n = 0; n < in.loads.size(); ++n)
        in.loads[n] =
            n < on.size() ? on[n] : beam::LoadTexts{false, LoadType::point, "1", "2", "3"};
    return in;
}

beam::CheckTexts checks_of(beam::SectionTexts section, beam::LimitTexts limits,
                           std::string material = {}, std::string duration = {},
                           std::string lb = {}) {
    return {std::move(section), std::move(limits), std::move(material), std::move(duration),
            std::move(lb)};
}

struct Case {
    const char* label;
    BeamFile file;
    std::string point;
    // Cells of the row by column, as the file must hold them; any other known cell of a
    // column the row leaves to the batch's defaults is blank.
    std::map<std::string, std::string> cells;
};

std::vector<Case> cases() {
    const beam::LoadTexts uniform{true, LoadType::uniform, "500", "500", "100"};
    const beam::LoadTexts point{true, LoadType::point, "1000", "500", "500"};
    const beam::LoadTexts partial{true, LoadType::partial, "0100", "１５００", "250"};
    const beam::LoadTexts off_between{false, LoadType::partial, "7", "8", "9"};
    return {
        {"the README's beam, named, a row off between two on",
         {beam_of("3000", false, "43740000", "90000", {uniform, off_between, point}),
          std::nullopt,
          {"工事", "B1 居間", "設計者"}},
         ".",
         {{"name", "B1 居間"}, {"span", "3000"},     {"support", "pin"},  {"I", "43740000"},
          {"E", "90000"},      {"type1", "uniform"}, {"a1", "500"},       {"b1", "500"},
          {"w1", "100"},       {"type2", ""},        {"a2", ""},          {"b2", ""},
          {"w2", ""},          {"type3", "point"},   {"a3", "1000"},      {"w3", "500"},
          {"type4", ""},       {"w10", ""},          {"project", "工事"}, {"designer", "設計者"}}},
        {"names that a workbook codes: controls, runs of _xHHHH_, characters beyond 16 bits",
         {beam_of("3000", false, "43740000", "90000", {uniform}),
          std::nullopt,
          {"_x005F_x0041_工事", "B1_x0041_居間\x1b]0;evil\x07x", "𠮷田_xD842__xDFB7_"}},
         ".",
         {{"name", "B1_x0041_居間\x1b]0;evil\x07x"},
          {"project", "_x005F_x0041_工事"},
          {"designer", "𠮷田_xD842__xDFB7_"}}},
        {"texts as typed: full-width digits, zeros a number would drop, a fraction",
         {beam_of("３０００", true, "66666666.6666667", "090000", {partial}), std::nullopt, {}},
         ".",
         {{"name", ""},
          {"span", "３０００"},
          {"support", "fix"},
          {"I", "66666666.6666667"},
          {"E", "090000"},
          {"type1", "partial"},
          {"a1", "0100"},
          {"b1", "１５００"},
          {"w1", "250"}}},
        {"a decimal comma made the batch's point",
         {beam_of("3000", false, "1234,50", "90000", {}), std::nullopt, {}},
         ",",
         {{"I", "1234.50"}, {"type1", ""}}},
        {"a rectangle with limits typed loosely",
         {beam_of("3000", false, "43740000", "90000", {uniform}),
          checks_of({SectionShape::rectangle, "90", "180", "5", "6", "7", "8", "9", "1.2"},
                    {"9.00", " 0.9 ", "", "15", "2.0"}),
          {"", "梁=1", ""}},
         ".",
         {{"name", "梁=1"},
          {"section", "rect"},
          {"B", "90"},
          {"H", "180"},
          {"D", ""},
          {"t1", ""},
          {"Z", ""},
          {"kappa", ""},
          {"fb", "9.00"},
          {"fs", " 0.9 "},
          {"n", ""},
          {"limit_mm", "15"},
          {"creep", "2.0"},
          {"material", ""},
          {"lb", ""}}},
        {"a rolled shape of a steel grade, its dimensions left blank",
         {beam_of("6000", false, "", "2050000", {uniform}),
          checks_of(
              {SectionShape::i_shape, "150", "300", "", "6.5", "9", "", "", "", "H-300×150×6.5×9"},
              {"", "", "300", "", ""}, "SS400", "短期", "3000"),
          {}},
         ".",
         {{"section", "H-300×150×6.5×9"},
          {"B", ""},
          {"H", ""},
          {"t1", ""},
          {"t2", ""},
          {"material", "SS400"},
          {"duration", "短期"},
          {"lb", "3000"},
          {"I", ""}}},
        {"an I-section, a circle and a typed section keep their own fields",
         {beam_of("3000", false, "43740000", "90000", {uniform}),
          checks_of({SectionShape::i_shape, "150", "300", "99", "6.5", "9"}, {"200", "100"}),
          {}},
         ".",
         {{"section", "I"}, {"B", "150"}, {"H", "300"}, {"D", ""}, {"t1", "6.5"}, {"t2", "9"}}},
        {"a circle",
         {beam_of("3000", false, "43740000", "90000", {uniform}),
          checks_of({SectionShape::circle, "1", "2", "120", "3", "4", "5", "6", "7"}, {"9", "1"}),
          {}},
         ".",
         {{"section", "circle"}, {"B", ""}, {"H", ""}, {"D", "120"}, {"t1", ""}, {"Z", ""}}},
        {"a typed section, its decimal comma made the batch's point",
         {beam_of("3000", false, "43740000", "90000", {uniform}),
          checks_of({SectionShape::typed, "1", "2", "3", "4", "5", "486000,5", "16200", ""},
                    {"9,5", "0,9"}),
          {}},
         ",",
         {{"section", ""},
          {"B", ""},
          {"D", ""},
          {"Z", "486000.5"},
          {"A", "16200"},
          {"kappa", ""},
          {"fb", "9.5"},
          {"fs", "0.9"}}},
    };
}

enum class Form { csv, xlsx };

// The records of the file, as the batch's sources read them.
std::vector<std::vector<QString>> records_of(QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto source = open_record_source(in, {});
    if (!source) {
        ADD_FAILURE() << source.error().why;
        return {};
    }
    if (SpreadsheetReader* book = (*source)->workbook())
        book->next_sheet();
    std::vector<std::vector<QString>> records;
    while (auto record = (*source)->next())
        records.push_back(std::move(record->cells));
    if (const beam::Failure* failure = (*source)->failure())
        ADD_FAILURE() << failure->why;
    return records;
}

class BeamFileWriter : public testing::TestWithParam<Form> {};

// The file holds each text as typed, under the batch's own columns; the batch reads it with
// the loads on and off, and the checks present, as the window held them.
TEST_P(BeamFileWriter, KeepsTheTextsInTheBatchsColumns) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label);
        const BeamTable table = beam_table(c.file, c.point);
        QByteArray bytes = beam_csv(table);
        if (GetParam() == Form::xlsx) {
            const auto book = beam_xlsx(table, QStringLiteral("beam.xlsx"));
            ASSERT_TRUE(book) << book.error().why;
            bytes = *book;
        } else {
            EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        }
        auto records = records_of(bytes);
        ASSERT_EQ(records.size(), 2u);
        std::vector<QString>& row = records[1];
        row.resize(records[0].size());
        std::map<std::string, std::string> read;
        for (std::size_t k = 0; k < records[0].size(); ++k)
            read[records[0][k].toStdString()] = row[k].toStdString();
        for (const auto& [column, cell] : c.cells) {
            ASSERT_TRUE(read.count(column)) << column;
            EXPECT_EQ(read[column], cell) << column;
        }

        const auto columns = BatchColumns::from_header(records[0]);
        ASSERT_TRUE(columns) << columns.error().toStdString();
        EXPECT_EQ(columns->ignored(), std::vector<QString>{});
        CsvRecord record;
        record.cells = row;
        const BatchRow beam = columns->read(record);
        ASSERT_TRUE(beam.input) << beam.input.error().toStdString();
        const beam::MemberHeading heading = beam.heading();
        EXPECT_EQ(heading.project, c.file.heading.project);
        EXPECT_EQ(heading.member, c.file.heading.member);
        EXPECT_EQ(heading.designer, c.file.heading.designer);
        for (std::size_t n = 0; n < beam.input->loads.size(); ++n) {
            const beam::LoadTexts& typed = c.file.input.loads[n];
            EXPECT_EQ(beam.input->loads[n].enabled, typed.enabled) << "load " << n + 1;
            if (typed.enabled) {
                EXPECT_EQ(beam.input->loads[n].type, typed.type) << "load " << n + 1;
            }
        }
        EXPECT_EQ(beam.checks.has_value(), c.file.checks.has_value());
        EXPECT_EQ(beam.checks_refused.toStdString(), "");
        if (beam.checks && c.file.checks) {
            EXPECT_EQ(beam.checks->section.shape, c.file.checks->section.shape);
            EXPECT_EQ(beam.checks->section.rolled, c.file.checks->section.rolled);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BeamFileWriter, testing::Values(Form::csv, Form::xlsx),
                         [](const auto& info) {
                             return std::string(info.param == Form::csv ? "csv" : "xlsx");
                         });

// The file replaces the one named, whole, in the form its suffix names; a name of another or
// no suffix is refused (a window proposes the suffix, and Calc cannot load CSV named .ods).
// Where it cannot be written, the failure names the path and why, and the old file is kept.
TEST(BeamFileWriting, WritesTheFormOfTheSuffixOrSaysWhyNot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const BeamFile file{beam_of("3000", false, "43740000", "90000", {}), std::nullopt, {}};
    const QString forms =
        QStringLiteral("保存できる形式は CSV (.csv) と Excel ブック (.xlsx) です");
    const struct {
        const char* name;
        const char* starts; // nothing: refused
    } cases[] = {
        {"beam.csv", "\xEF\xBB\xBF"
                     "name,span,support,I,E"},
        {"beam.CSV", "\xEF\xBB\xBF"
                     "name,span,support,I,E"},
        {"beam.XLSX", "PK"},
        {"beam.xlsx", "PK"},
        {"beam", nullptr},
        {"saved.ods", nullptr},
        {"beam.txt", nullptr},
        {"B1.2F", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        const auto written = write_beam_file(path, file, ".");
        QFile made(path);
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        const QByteArray bytes = made.readAll();
        if (!c.starts) {
            ASSERT_FALSE(written);
            EXPECT_EQ(shown_why(written.error()),
                      path + QStringLiteral(" に書き出せません: ") + forms);
            EXPECT_EQ(bytes, "old contents");
            continue;
        }
        ASSERT_TRUE(written) << written.error().why;
        EXPECT_TRUE(bytes.startsWith(c.starts));
    }
    const QString missing = folder.filePath(QStringLiteral("no folder/beam.xlsx"));
    const auto refused = write_beam_file(missing, file, ".");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().what, missing.toStdString());
    EXPECT_EQ(shown_why(refused.error()).count(missing), 1);
    EXPECT_FALSE(QFile::exists(missing));
}

// A workbook is put together in the temporary folder: when that is full, the message names
// it, in the program's words, not the library's; the file named is kept as it was.
TEST(BeamFileWriting, AFullTemporaryFolderIsNamed) {
    QTemporaryDir folder, temporary;
    ASSERT_TRUE(folder.isValid() && temporary.isValid());
    const QByteArray small = QFile::encodeName(temporary.path());
    if (mount("tmpfs", small.constData(), "tmpfs", 0, "size=4k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs refused (" << std::strerror(errno)
                     << "): this process may not mount";
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", small);
    const QString path = folder.filePath(QStringLiteral("tf.xlsx"));
    const BeamFile file{beam_of("3000", false, "43740000", "90000", {}), std::nullopt, {}};
    const auto written = write_beam_file(path, file, ".");
    qputenv("TMPDIR", old_tmpdir);
    const QStringList left =
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    umount2(small.constData(), MNT_DETACH);
    ASSERT_FALSE(written);
    EXPECT_EQ(shown_why(written.error()),
              path + QStringLiteral(" に書き出せません: 一時フォルダ ") + temporary.path() +
                  QStringLiteral(" に書けません: ディスクに空きがありません"));
    EXPECT_EQ(left, QStringList());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
