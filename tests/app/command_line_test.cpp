#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

const QByteArray header = "name,span,support,I,E,type1,a1,b1,w1\n";
const QByteArray good_row = "ok,3000,pin,43740000,90000,uniform,,,100\n";
const QByteArray bad_row = "bad,1,pin,43740000,90000,,,,\n";

struct Finished {
    int status = -1;
    QString out, err;
    QByteArray out_bytes;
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
        f.out_bytes = process.readAllStandardOutput();
        f.out = QString::fromUtf8(f.out_bytes);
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
    EXPECT_TRUE(f.out_bytes.startsWith("\xEF\xBB\xBFname,R1_kgf,")) << f.out_bytes.left(10).data();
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

TEST_F(CommandLine, ShiftJisInAndUtf8WithABomOut) {
    const QString table = QStringLiteral("name,span,support,I,E,type1,a1,b1,w1\n"
                                         "居間,3000,両端固定,43740000,90000,等分布荷重,,,100\n");
    QStringEncoder cp932("windows-31j");
    write("sjis.csv", cp932.encode(table));
    const Finished f = start({"--batch", "sjis.csv", "-o", "out.csv"});
    EXPECT_EQ(f.status, 0) << f.err.toStdString();
    const QByteArray out = read("out.csv");
    EXPECT_TRUE(out.startsWith("\xEF\xBB\xBFname,R1_kgf,")) << out.left(20).toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\r\n居間,150.00,").toUtf8()));

    EXPECT_EQ(start({"--batch", "sjis.csv", "-o", "plain.csv", "--no-bom"}).status, 0);
    EXPECT_EQ(read("plain.csv"), out.mid(3));
}

TEST_F(CommandLine, EncodingsThatDoNotFitAreTwo) {
    write("in.csv", header + good_row + "\xff\xfe\xfd\n");
    const Finished guessed = start({"--batch", "in.csv", "-o", "out.csv"});
    EXPECT_EQ(guessed.status, 2);
    EXPECT_EQ(guessed.err,
              QStringLiteral("simple-beam: in.csv:3: 文字コードが UTF-8、UTF-16（BOM 付き）、"
                             "Shift_JIS（CP932）のどれでもありません\n"));
    write("utf8.csv", header + QStringLiteral("梁,3000,pin,43740000,90000,,,,\n").toUtf8());
    const Finished asked =
        start({"--batch", "utf8.csv", "-o", "out.csv", "--encoding", "Shift_JIS"});
    EXPECT_EQ(asked.status, 2);
    EXPECT_TRUE(asked.err.contains(QStringLiteral("Shift_JIS として読めないバイトがあります")))
        << asked.err.toStdString();
    const Finished unknown = start({"--batch", "utf8.csv", "--encoding", "Klingon"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("文字コード Klingon は分かりません")));
    EXPECT_FALSE(QFile::exists(path("out.csv")));
}

// Neither a huge cell nor a long row of empty cells costs memory.
TEST_F(CommandLine, MemoryFollowsTheFileNotItsShape) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const QByteArray big_name = header + QByteArray(10'000'000, 'n') + good_row.mid(2);
    const QByteArray commas = header + good_row.chopped(1) + QByteArray(1'000'000, ',') + "x\n";
    write("small.csv", header + good_row);
    write("big_name.csv", big_name);
    write("commas.csv", commas);
    const auto peak_mib = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return usage.ru_maxrss / 1024.0; // of the largest child so far
    };
    EXPECT_EQ(start({"--batch", "small.csv", "-o", "out.csv"}).status, 0);
    const double baseline = peak_mib();
    EXPECT_EQ(start({"--batch", "commas.csv", "-o", "out.csv"}).status, 1);
    EXPECT_LT(peak_mib() - baseline, 8.0);
    // A cell beyond the cap refuses its row, and is not kept whole.
    EXPECT_EQ(start({"--batch", "big_name.csv", "-o", "out.csv"}).status, 1);
    EXPECT_LT(peak_mib() - baseline, 8.0);
}

TEST_F(CommandLine, HelpAndVersion) {
    const Finished version = start({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("simple-beam " SIMPLE_BEAM_VERSION "\n"));
    const Finished help = start({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--batch <IN.csv>", "--output <OUT.csv>", "--sheets <DIR>",
                               "--encoding <NAME>", "--no-bom", "--version"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(option))) << option;
}

} // namespace
