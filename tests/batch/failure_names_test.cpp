#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/batch/batch_in_memory.h"
#include "tests/tables/sheet_zips.h"

// A failure names what failed as the user knows it (an option, a sheet of the input, the
// encoding asked for, a sheet's file or folder) and the input's line where reading stopped.
namespace failure_names_test {
namespace {

const std::string header = "name,span,support,I,E\n";
const std::string row = "a,3000,pin,43740000,90000\n";

struct FailureCase {
    const char* name;
    std::string input;
    std::function<void(BatchOptions&)> set;
    BatchOutcome::Stage stage;
    const char* what; // "{folder}" stands for the sheets' folder
    qint64 line;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureNames : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureNames, WhatFailedAndWhere) {
    const FailureCase& c = GetParam();
    QTemporaryDir folder;
    BatchOptions options;
    options.threads = 1;
    options.sheets_folder = folder.path();
    c.set(options);
    const auto run = run_in_memory(c.input, options);
    ASSERT_EQ(run.outcome.status, BatchStatus::failed);
    EXPECT_EQ(run.outcome.stage, c.stage);
    const QString what =
        QString::fromUtf8(c.what).replace(QStringLiteral("{folder}"), folder.path());
    EXPECT_EQ(run.outcome.failure.what, what.toStdString());
    EXPECT_EQ(run.outcome.failure.line, c.line);
}

const auto no_pdf = [](const BatchRow&, const beam::BeamCalculation&) { return QByteArray(); };
const auto some_pdf = [](const BatchRow&, const beam::BeamCalculation&) {
    return QByteArray("%PDF");
};

const FailureCase failure_cases[] = {
    {"SheetOptionForCsv", header + row, [](BatchOptions& o) { o.sheet = QStringLiteral("S"); },
     BatchOutcome::Stage::input, "--sheet", 0},
    {"UnknownSheet", workbook_of({}).toStdString(),
     [](BatchOptions& o) { o.sheet = QStringLiteral("nope"); }, BatchOutcome::Stage::input, "nope",
     0},
    {"BytesBeyondTheEncoding", header + "\x82\xa0,3000,pin,43740000,90000\n",
     [](BatchOptions& o) { o.encoding = QStringLiteral("UTF-8"); }, BatchOutcome::Stage::input,
     "UTF-8", 2},
    {"SheetNotMade", header + row, [](BatchOptions& o) { o.make_sheet = no_pdf; },
     BatchOutcome::Stage::sheets, "{folder}/a.pdf", 0},
    {"SheetsLeftOut", header + row,
     [](BatchOptions& o) {
         o.make_sheet = some_pdf;
         o.may_write_sheet = [](const QString&) { return false; };
     },
     BatchOutcome::Stage::sheets, "{folder}", 0},
};

INSTANTIATE_TEST_SUITE_P(Batch, FailureNames, testing::ValuesIn(failure_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused row is told by its name and line.
TEST(FailureNames, RefusedRowByItsName) {
    std::vector<beam::Failure> told;
    BatchOptions options;
    options.report_refused = [&told](const beam::Failure& refused) { told.push_back(refused); };
    run_in_memory(header + row + "b,x,pin,43740000,90000\n", options);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].what, "b");
    EXPECT_EQ(told[0].line, 3);
}

} // namespace
} // namespace failure_names_test
