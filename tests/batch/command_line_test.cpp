#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray header = "name,span,support,I,E,type1,a1,b1,w1\n";
const QByteArray good_row = "ok,3000,pin,43740000,90000,uniform,,,100\n";
const QByteArray bad_row = "bad,1,pin,43740000,90000,,,,\n";

struct Finished {
    int status = -1;
    QString out, err;
};

// The program as a user starts it from a shell: no display of any kind.
class CommandLine : public testing::Test {
  protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    void write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const char* name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Finished start(const QStringList& arguments, const QByteArray& input = {}) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(SIMPLE_BEAM_PATH), arguments);
        process.write(input);
        process.closeWriteChannel();
        Finished f;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return f;
        f.status = process.exitCode();
        f.out = QString::fromUtf8(process.readAllStandardOutput());
        f.err = QString::fromUtf8(process.readAllStandardError());
        return f;
    }

    QTemporaryDir dir;
};

TEST_F(CommandLine, EveryRowComputedIsZero) {
    write("in.csv", header + good_row + good_row);
    const Finished f = start({"--batch", "in.csv", "-o", "out.csv"});
    EXPECT_EQ(f.status, 0) << f.err.toStdString();
    EXPECT_TRUE(f.err.isEmpty());
    EXPECT_EQ(read("out.csv").count('\n'), 3);
}

TEST_F(CommandLine, ARefusedRowIsOneAndReportedWithItsLine) {
    write("in.csv", header + good_row + bad_row + good_row);
    const Finished f = start({"--batch", "in.csv", "--output=out.csv"});
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, QStringLiteral("in.csv:3: 梁長さは2以上の値を入力してください\n"));
    EXPECT_EQ(read("out.csv").count('\n'), 4);
}

TEST_F(CommandLine, OutputGoesToStandardOutputWithoutAFile) {
    write("in.csv", header + good_row);
    const Finished f = start({"--batch", "in.csv"});
    EXPECT_EQ(f.status, 0);
    EXPECT_TRUE(f.out.startsWith(QStringLiteral("name,R1_kgf,")));
    EXPECT_TRUE(f.out.contains(QStringLiteral("ok,150.00,")));
}

TEST_F(CommandLine, InputFromStandardInput) {
    const Finished f = start({"--batch", "-"}, header + good_row);
    EXPECT_EQ(f.status, 0);
    EXPECT_TRUE(f.out.contains(QStringLiteral("ok,150.00,")));
}

// Status 2 leaves no output file, and an earlier one as it was.
TEST_F(CommandLine, UnreadableInputIsTwoAndWritesNothing) {
    write("empty.csv", "");
    write("noheader.csv", "\n\n");
    write("nospan.csv", "name,support,I,E\n");
    write("kept.csv", "earlier");
    const std::pair<const char*, const char*> cases[] = {
        {"missing.csv", "simple-beam: missing.csv を開けません: "},
        {"empty.csv", "simple-beam: empty.csv: 見出しの行がありません\n"},
        {"noheader.csv", "simple-beam: noheader.csv: 見出しの行がありません\n"},
        {"nospan.csv", "simple-beam: nospan.csv:1: 見出しに列「span」がありません\n"},
    };
    for (const auto& [input, message] : cases) {
        for (const char* output : {"new.csv", "kept.csv"}) {
            const Finished f = start({"--batch", input, "-o", output});
            EXPECT_EQ(f.status, 2) << input;
            EXPECT_TRUE(f.err.startsWith(QString::fromUtf8(message))) << f.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(path("new.csv"))) << input;
        EXPECT_EQ(read("kept.csv"), "earlier") << input;
    }
}

TEST_F(CommandLine, UnwritableOutputIsTwo) {
    write("in.csv", header + good_row);
    const Finished f = start({"--batch", "in.csv", "-o", "no/such/folder/out.csv"});
    EXPECT_EQ(f.status, 2);
    EXPECT_TRUE(
        f.err.startsWith(QStringLiteral("simple-beam: no/such/folder/out.csv に書き出せません")))
        << f.err.toStdString();
    EXPECT_FALSE(QDir(path("no")).exists());
}

TEST_F(CommandLine, UsageErrorsAreTwo) {
    for (const QStringList& arguments :
         {QStringList{"-o", "out.csv"}, QStringList{"--batch"}, QStringList{"--batch", "a", "b"},
          QStringList{"--batch", "a", "--frobnicate"}}) {
        const Finished f = start(arguments);
        EXPECT_EQ(f.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(f.err.contains(QStringLiteral("simple-beam --help"))) << f.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("out.csv")));
}

// Names that try to leave the folder all land inside it; refused rows get no sheet.
TEST_F(CommandLine, SheetsStayInTheirFolder) {
    write("in.csv", header + "../x,3000,pin,43740000,90000,uniform,,,100\n" +
                        "/tmp/x,3000,pin,43740000,90000,uniform,,,100\n" +
                        "a/b,3000,fix,43740000,90000,point,1000,,500\n" +
                        "a/b,3000,pin,43740000,90000,uniform,,,100\n" +
                        ",3000,pin,43740000,90000,uniform,,,100\n" + bad_row);
    QDir(dir.path()).mkpath(QStringLiteral("inside"));
    const Finished f = start({"--batch", "in.csv", "-o", "out.csv", "--sheets", "inside/sheets"});
    EXPECT_EQ(f.status, 1) << f.err.toStdString();
    QStringList sheets = QDir(path("inside/sheets")).entryList(QDir::Files);
    sheets.sort();
    EXPECT_EQ(sheets, QStringList({"5.pdf", "6.pdf", "__x.pdf", "_tmp_x.pdf", "a_b.pdf"}));
    EXPECT_EQ(QDir(path("inside")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"sheets"});
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.pdf")));

    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), path("inside/sheets/a_b.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(u' ');
    for (const char* shown : {"a/b", "両端固定", "集中荷重", "R1=370.37kgf", "Mmax=148.15kgf"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}

TEST_F(CommandLine, ASheetsFolderThatCannotBeMadeIsTwoAndWritesNothing) {
    write("in.csv", header + good_row + good_row);
    write("plain", "");
    const Finished f = start({"--batch", "in.csv", "-o", "out.csv", "--sheets", "plain/sheets"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.err.count(QStringLiteral("simple-beam:")), 1) << f.err.toStdString();
    EXPECT_TRUE(f.err.contains(QStringLiteral("plain/sheets"))) << f.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.csv")));
}

TEST_F(CommandLine, HelpAndVersion) {
    const Finished version = start({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("simple-beam " SIMPLE_BEAM_VERSION "\n"));
    const Finished help = start({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--batch <IN.csv>", "--output <OUT.csv>", "--sheets <DIR>", "--version"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(option))) << option;
}

} // namespace
