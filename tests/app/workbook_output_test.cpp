#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/batch/calc_read_back.h"

namespace {

const QByteArray table = "name,span,support,I,E,type1,a1,b1,w1\n"
                         "ok,3000,pin,43740000,90000,uniform,,,100\n"
                         "bad,1,pin,43740000,90000,,,,\n";
const QByteArray zip_magic = "PK\x03\x04";
const QByteArray bom = "\xEF\xBB\xBF";

struct Ran {
    int status = -1;
    QByteArray out;
    QString err;
};

// `-o NAME.xlsx` as a user gives it, with a temporary folder of the test's own.
class WorkbookOutput : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("tmp")));
        put("in.csv", table);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    void put(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList left_in_tmp() const {
        return QDir(path(QStringLiteral("tmp")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    Ran start(const QStringList& arguments, const QString& tmpdir = {}) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"),
                   tmpdir.isEmpty() ? path(QStringLiteral("tmp")) : tmpdir);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(SIMPLE_BEAM_PATH), arguments);
        process.closeWriteChannel();
        Ran run;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.status = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QTemporaryDir dir_;
};

// The output's name chooses: a workbook for .xlsx in any case, CSV for the rest; the status
// and the messages are the same either way, and --no-bom is no matter to a workbook.
TEST_F(WorkbookOutput, TheNameChoosesTheFormat) {
    const std::pair<const char*, bool> cases[] = {
        {"out.xlsx", true}, {"OUT.XLSX", true},      {"out.Xlsx", true},
        {"out.csv", false}, {"out.xlsx.csv", false}, {"out", false},
    };
    for (const auto& [name, workbook] : cases)
        for (const bool no_bom : {false, true}) {
            SCOPED_TRACE(std::string(name) + (no_bom ? " --no-bom" : ""));
            QStringList arguments{"--batch", "in.csv", "-o", name};
            if (no_bom)
                arguments << QStringLiteral("--no-bom");
            const Ran run = start(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, QStringLiteral("in.csv:3: 梁長さは2以上の値を入力してください\n"));
            const QByteArray written = read(QString::fromUtf8(name));
            if (workbook)
                EXPECT_TRUE(written.startsWith(zip_magic));
            else
                EXPECT_TRUE(written.startsWith(no_bom ? QByteArray("name,") : bom + "name,"));
            EXPECT_EQ(left_in_tmp(), QStringList());
            QFile::remove(path(QString::fromUtf8(name)));
        }
}

TEST_F(WorkbookOutput, StandardOutputStaysCsv) {
    for (const QStringList& arguments :
         {QStringList{"--batch", "in.csv"}, QStringList{"--batch", "in.csv", "-o", "-"}}) {
        const Ran run = start(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.startsWith(bom + "name,R1_kgf,"));
    }
}

// Status 2 writes no workbook and keeps an earlier one as it was.
TEST_F(WorkbookOutput, AFailedBatchWritesNothing) {
    put("nospan.csv", "name,support,I,E\n");
    put("kept.xlsx", "earlier");
    for (const char* output : {"new.xlsx", "kept.xlsx"}) {
        const Ran run = start({"--batch", "nospan.csv", "-o", output});
        EXPECT_EQ(run.status, 2) << output;
        EXPECT_EQ(run.err,
                  QStringLiteral("simple-beam: nospan.csv:1: 見出しに列「span」がありません\n"));
        EXPECT_EQ(left_in_tmp(), QStringList());
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.xlsx"))));
    EXPECT_EQ(read(QStringLiteral("kept.xlsx")), "earlier");
}

TEST_F(WorkbookOutput, ATemporaryFolderThatIsNotThereIsTwo) {
    const Ran run = start({"--batch", "in.csv", "-o", "out.xlsx"}, path(QStringLiteral("none")));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("simple-beam: out.xlsx に書き出せません: 一時フォルダ ")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.xlsx"))));
}

// A link to a device is followed and the device written in place, as for CSV.
TEST_F(WorkbookOutput, ADeviceIsWrittenInPlace) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("null.xlsx"))));
    const Ran run = start({"--batch", "in.csv", "-o", "null.xlsx"});
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(path(QStringLiteral("null.xlsx"))).symLinkTarget(),
              QStringLiteral("/dev/null"));
    EXPECT_EQ(left_in_tmp(), QStringList());
}

// Every floor of a workbook (--sheet '*') into a workbook: each row's sheet in the first
// column, as Calc reads it back, and every message naming the sheet of its row.
TEST_F(WorkbookOutput, EverySheetIntoAWorkbookNamesTheSheets) {
    QFile fixture(QStringLiteral(BATCH_FIXTURES "/floors.xlsx"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    put(QStringLiteral("floors.xlsx"), fixture.readAll());
    const Ran run = start({"--batch", "floors.xlsx", "--sheet", "*", "-o", "out.xlsx"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("floors.xlsx: 梁の表のないシート 「表紙」 を読み飛ばします\n"
                             "floors.xlsx:1階: 見出し（2行目）より上の1行を読み飛ばします\n"
                             "floors.xlsx:1階: 使わない列を読み飛ばします: 「備考」\n"
                             "floors.xlsx:1階:3: 見出しの行「【大梁】」を読み飛ばします\n"
                             "floors.xlsx:1階:6: 見出しの行「【小梁】」を読み飛ばします\n"
                             "floors.xlsx:1階:7: 梁長さは2以上の値を入力してください\n"
                             "floors.xlsx:1階: 非表示の行が1行あります（計算しています）\n"
                             "floors.xlsx:2階:2: 見出しの行「【2階床梁】」を読み飛ばします\n"));
    const CalcSheet sheet = read_back_with_calc(path(QStringLiteral("out.xlsx")));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 5u);
    const std::vector<std::pair<QString, QString>> rows = {
        {"sheet", "name"}, {"1階", "G1"}, {"1階", "G2"}, {"1階", "B1"}, {"2階", "B2"}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(sheet.rows[k].at(0).text, rows[k].first) << k;
        EXPECT_EQ(sheet.rows[k].at(0).type, QStringLiteral("string")) << k;
        EXPECT_EQ(sheet.rows[k].at(1).text, rows[k].second) << k;
    }
    EXPECT_EQ(sheet.rows[0].at(2).text, QStringLiteral("R1_kgf"));
    EXPECT_EQ(sheet.rows[1].at(2).type, QStringLiteral("float"));
    EXPECT_DOUBLE_EQ(sheet.rows[1].at(2).value, 273.0);
    EXPECT_EQ(sheet.rows[3].at(15).text, QStringLiteral("梁長さは2以上の値を入力してください"));
}

} // namespace
