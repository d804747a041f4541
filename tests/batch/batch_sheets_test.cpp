#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "batch/batch_table.h"
#include "tests/batch/batch_in_memory.h"

namespace batch_sheets_test {
namespace {

const std::string header = "name,span,support,I,E,type1,a1,b1,w1\n";
const std::string row_a = "a,3000,pin,43740000,90000,uniform,,,100\n";
const std::string row_b = "b,3000,pin,43740000,90000,uniform,,,100\n";

// Sheets are written into their folder by name, and the first that cannot be written or
// made stops the batch with the reason, naming the file.
class BatchSheets : public testing::Test {
  protected:
    BatchOptions options_making(const QByteArray& bytes) const {
        BatchOptions options;
        options.threads = 1;
        options.sheets_folder = dir.path();
        options.make_sheet = [bytes](const BatchRow&, const beam::BeamCalculation&) {
            return bytes;
        };
        return options;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

TEST_F(BatchSheets, OneFileForEachComputedRow) {
    const auto run = run_in_memory(header + row_a + row_b, options_making("%PDF"));
    EXPECT_EQ(run.outcome.status, BatchStatus::computed) << run.outcome.why().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"a.pdf", "b.pdf"}));
}

// A name with a line end in it is one row of the spreadsheet, and so is a blank line.
TEST_F(BatchSheets, ARowWithoutANameIsNamedByItsRow) {
    const auto run = run_in_memory(header + "\"two\nlines\",3000,pin,43740000,90000,,,,\n\n" +
                                       ",3000,pin,43740000,90000,,,,\n",
                                   options_making("%PDF"));
    EXPECT_EQ(run.outcome.status, BatchStatus::computed) << run.outcome.why().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"4.pdf", "two_lines.pdf"}));
}

TEST_F(BatchSheets, ASheetThatCouldNotBeMadeStopsTheBatch) {
    const auto run = run_in_memory(header + row_a, options_making({}));
    EXPECT_EQ(run.outcome.status, BatchStatus::failed);
    EXPECT_EQ(run.outcome.stage, BatchOutcome::Stage::sheets);
    EXPECT_EQ(run.outcome.why(), path("a.pdf") + QStringLiteral(" の計算書を作れません"));
    EXPECT_FALSE(QFile::exists(path("a.pdf")));
}

TEST_F(BatchSheets, ALinkUnderARowsNameStopsTheBatchAndIsLeftAlone) {
    QTemporaryDir outside;
    const QString victim = QDir(outside.path()).filePath(QStringLiteral("victim"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious");
    file.close();
    ASSERT_TRUE(QFile::link(victim, path("b.pdf")));
    const auto run = run_in_memory(header + row_a + row_b, options_making("%PDF"));
    EXPECT_EQ(run.outcome.status, BatchStatus::failed);
    EXPECT_EQ(run.outcome.why(),
              path("b.pdf") +
                  QStringLiteral(" に書き出せません: シンボリックリンクには書き出しません"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "precious");
    EXPECT_TRUE(QFileInfo(path("b.pdf")).isSymLink());
}

} // namespace
} // namespace batch_sheets_test
