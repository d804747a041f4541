#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
