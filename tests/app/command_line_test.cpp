#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/support/address_sanitizer.h"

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

    Finished start(const QStringList& arguments, const QByteArray& input = {},
                   const QProcessEnvironment& extra = {}) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        for (const QString& name : extra.keys())
            if (extra.value(name).isEmpty())
                env.remove(name);
            else
                env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(working.isEmpty() ? dir.path() : working);
        if (!input_file.isEmpty())
            process.setStandardInputFile(input_file);
        process.start(program, arguments);
        if (input_file.isEmpty()) {
            process.write(input);
            process.closeWriteChannel();
        }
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
    QString program = QStringLiteral(SIMPLE_BEAM_PATH);
    QString working;    // where the program starts; empty: dir
    QString input_file; // its standard input, a file; empty: `input` through a pipe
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

// Without a display, starting the windows by mistake would end in Qt's abort instead.
TEST_F(CommandLine, UsageErrorsAreTwo) {
    write("in.csv", header + good_row);
    const std::pair<QStringList, const char*> cases[] = {
        {{"-o", "out.csv"}, "--batch で入力の表を指定してください"},
        {{"--batch"}, "オプション --batch の後に値がありません"},
        {{"--batch", "in.csv", "-o"}, "オプション -o の後に値がありません"},
        {{"--batch", "in.csv", "--no-bom=yes"}, "オプション --no-bom は値をとりません"},
        {{"--batch", "in.csv", "b"}, "余分な引数 b があります"},
        {{"--batch", "in.csv", "--frobnicate"}, "オプション --frobnicate は分かりません"},
        {{"--bacth", "in.csv"}, "オプション --bacth は分かりません"},
        {{"--batch", "in.csv", "--x=1", "-q"}, "オプション --x、-q は分かりません"},
        {{"--batch", "in.csv", "-oout.csv", "--zz"}, "オプション --zz は分かりません"},
        {{"-batch", "in.csv"}, "オプション -batch は分かりません（--batch のことですか）"},
        {{"--batch", "in.csv", "-output=out.csv"},
         "-output は分かりません（--output のことですか）"},
        {{"--batch", "in.csv", "-bx"}, "オプション -bx は分かりません"},
        {{"stray.csv", "other.csv"}, "余分な引数 stray.csv other.csv があります"},
        {{"--batch", "in.csv", "--batch", "in.csv"}, "オプション --batch が2回あります"},
        {{"--batch", "in.csv", "-o", "out.csv", "--output", "out.csv"},
         "オプション --output が2回あります"},
        {{"--batch", "in.csv", "-o", "out.csv", "-o", "out.csv"}, "オプション --output が2回"},
        {{"--batch", "in.csv", "--sheets", "s", "--sheets", "t"}, "オプション --sheets が2回"},
        {{"--batch", "in.csv", "--encoding", "UTF-8", "--encoding=UTF-8"}, "--encoding が2回"},
        {{"--batch", "in.csv", "--no-bom", "--no-bom"}, "オプション --no-bom が2回"},
        {{"--batch", "in.csv", "--delimiter", "tab", "--delimiter", ";"},
         "オプション --delimiter が2回"},
        {{"--batch", "in.csv", "--delimiter", "|"}, "区切り文字「|」は分かりません"},
        {{"--batch", "in.csv", "--delimiter", ",,"}, "区切り文字「,,」は分かりません"},
        {{"--batch", "in.csv", "--delimiter", "\x1b[2J"}, "区切り文字「\\x1b[2J」は分かりません"},
    };
    // What is not the command line's is first offered to Qt, which needs a platform for it.
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [arguments, message] : cases) {
        const Finished f = start(arguments, {}, offscreen);
        EXPECT_EQ(f.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(f.err.contains(QString::fromUtf8(message))) << f.err.toStdString();
        EXPECT_TRUE(f.err.contains(QStringLiteral("使い方: simple-beam --batch IN.csv")))
            << f.err.toStdString();
        EXPECT_TRUE(f.err.contains(QStringLiteral("simple-beam --help"))) << f.err.toStdString();
        EXPECT_FALSE(f.err.contains(QStringLiteral("option"), Qt::CaseInsensitive))
            << f.err.toStdString();
        EXPECT_TRUE(f.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path("out.csv")));
    EXPECT_FALSE(QFile::exists(path("s")));
    EXPECT_FALSE(QFile::exists(path("t")));
}

// The input, named again for the output in any spelling, is refused before it is read.
TEST_F(CommandLine, TheOutputIsNeverTheInput) {
    const QByteArray table = header + good_row;
    write("in.csv", table);
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(QStringLiteral("in.csv"), path("soft.csv")));
    ASSERT_EQ(::link(QFile::encodeName(path("in.csv")).constData(),
                     QFile::encodeName(path("hard.csv")).constData()),
              0);
    for (const char* output : {"in.csv", "./in.csv", "sub/../in.csv", "soft.csv", "hard.csv"}) {
        const Finished f = start({"--batch", "in.csv", "-o", output});
        EXPECT_EQ(f.status, 2) << output;
        EXPECT_EQ(f.err, QStringLiteral("simple-beam: %1 に書き出せません: 入力の in.csv と同じ"
                                        "ファイルです\n")
                             .arg(QString::fromUtf8(output)));
        EXPECT_EQ(read("in.csv"), table) << output;
    }
    // A pipe is no file: its results may go where its table came from.
    EXPECT_EQ(start({"--batch", "-", "-o", "in.csv"}, table).status, 0);
}

TEST_F(CommandLine, StandardOutputByNameIsWrittenInPlace) {
    write("in.csv", header + good_row);
    const Finished f = start({"--batch", "in.csv", "-o", "/dev/stdout"});
    EXPECT_EQ(f.status, 0) << f.err.toStdString();
    EXPECT_TRUE(f.out.contains(QStringLiteral("ok,150.00,"))) << f.out.toStdString();
}

TEST_F(CommandLine, AFullDeviceIsTwoAndStaysADevice) {
    write("in.csv", header + good_row);
    if (mknod(QFile::encodeName(path("full")).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "mknod refused (" << std::strerror(errno)
                     << "): this process may not make devices";
    const Finished f = start({"--batch", "in.csv", "-o", "full"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.err, QStringLiteral("simple-beam: full に書き出せません: ") +
                         QStringLiteral("ディスクに空きがありません") + u'\n');
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(path("full")).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(CommandLine, AReadOnlyOutputIsRefusedAndKept) {
    write("in.csv", header + good_row);
    write("kept.csv", "earlier");
    QFile::setPermissions(path("kept.csv"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const Finished f = start({"--batch", "in.csv", "-o", "kept.csv"});
    EXPECT_EQ(f.status, 2);
    EXPECT_EQ(f.err, QStringLiteral(
                         "simple-beam: kept.csv に書き出せません: 読み取り専用のファイルです\n"));
    EXPECT_EQ(read("kept.csv"), "earlier");
}

// A link planted in the sheets' folder under a row's name is refused by name; its target,
// outside the folder, is untouched, and a dangling one makes nothing there.
TEST_F(CommandLine, SheetsNeverGoThroughALink) {
    write("in.csv", header + good_row);
    write("victim", "precious");
    QDir(dir.path()).mkpath(QStringLiteral("sheets"));
    for (const char* target : {"../victim", "../made"}) {
        QFile::remove(path("sheets/ok.pdf"));
        ASSERT_TRUE(QFile::link(QString::fromUtf8(target), path("sheets/ok.pdf")));
        const Finished f = start({"--batch", "in.csv", "-o", "out.csv", "--sheets", "sheets"});
        EXPECT_EQ(f.status, 2) << target;
        EXPECT_EQ(f.err, QStringLiteral("simple-beam: sheets/ok.pdf に書き出せません: "
                                        "シンボリックリンクには書き出しません\n"));
        EXPECT_FALSE(QFile::exists(path("out.csv")));
    }
    EXPECT_EQ(read("victim"), "precious");
    EXPECT_FALSE(QFile::exists(path("made")));
}

// Qt's GUI start-up warns where XDG_RUNTIME_DIR is unset; the batch lends it a private
// folder, and removes it.
TEST_F(CommandLine, NoRuntimeFolderWarningWithSheets) {
    write("in.csv", header + good_row);
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    env.insert(QStringLiteral("TMPDIR"), path("tmp"));
    const Finished f = start({"--batch", "in.csv", "-o", "out.csv", "--sheets", "s"}, {}, env);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.err, QString());
    EXPECT_TRUE(QFile::exists(path("s/ok.pdf")));
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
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

// Each sheet is headed by its row's project, name and designer, with the program's version.
TEST_F(CommandLine, SheetsAreHeadedByTheirRows) {
    write("in.csv", "name,project,designer,span,support,I,E,type1,a1,b1,w1\n"
                    "B1,○○邸新築工事,山田太郎,3000,pin,43740000,90000,uniform,,,100\n"
                    "G2,,,3000,pin,43740000,90000,uniform,,,100\n");
    const Finished f = start({"--batch", "in.csv", "-o", "out.csv", "--sheets", "s"});
    EXPECT_EQ(f.status, 0) << f.err.toStdString();
    const struct {
        const char* sheet;
        std::vector<const char*> shown;
    } cases[] = {
        {"s/B1.pdf", {"工事名○○邸新築工事", "部材B1", "設計者山田太郎"}},
        {"s/G2.pdf", {"工事名", "部材G2", "設計者"}},
    };
    for (const auto& c : cases) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), path(c.sheet), QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(u' ');
        for (const char* shown : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << c.sheet << ": " << shown;
        EXPECT_TRUE(text.contains(QStringLiteral("単純梁計算Ver." SIMPLE_BEAM_VERSION))) << c.sheet;
        EXPECT_TRUE(text.contains(QStringLiteral("1/1"))) << c.sheet;
    }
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

// Excel's "Unicode text": UTF-16 with tabs; the separator decided, or asked for.
TEST_F(CommandLine, TabsInUtf16AndTheSeparatorAskedFor) {
    const QString table = QStringLiteral("name\tspan\tsupport\tI\tE\ttype1\tw1\r\n"
                                         "居間\t3000\tpin\t43740000\t90000\tuniform\t100\r\n");
    QStringEncoder utf16("UTF-16LE", QStringConverter::Flag::WriteBom);
    write("unicode.txt", utf16.encode(table));
    for (const QStringList& asked :
         {QStringList{}, QStringList{"--delimiter", "tab"}, QStringList{"--delimiter", "\\t"}}) {
        const Finished f = start(QStringList{"--batch", "unicode.txt", "-o", "out.csv"} + asked);
        EXPECT_EQ(f.status, 0) << f.err.toStdString();
        EXPECT_TRUE(read("out.csv").contains(QStringLiteral("\r\n居間,150.00,").toUtf8()));
    }
    write("semicolons.csv", QByteArray("name;span;support;I;E\nB;3000;pin;43740000;90000\n"));
    EXPECT_EQ(start({"--batch", "semicolons.csv", "-o", "out.csv", "--delimiter", ";"}).status, 0);
    EXPECT_EQ(start({"--batch", "semicolons.csv", "-o", "out.csv", "--delimiter", ","}).status, 2);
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
#if BEAM_ADDRESS_SANITIZER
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

// Without a display the windows cannot open: one line says so and points to --batch, with
// status 2 and no core dump, whether no display is named or the one named does not answer.
// Offscreen, the window still opens.
TEST_F(CommandLine, WithoutADisplayTheWindowsSaySoInOneLine) {
    QProcessEnvironment unreachable;
    unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
    QProcessEnvironment wayland_only;
    wayland_only.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-4711"));
    for (const QProcessEnvironment& env : {QProcessEnvironment(), unreachable, wayland_only}) {
        const Finished f = start({}, {}, env);
        EXPECT_EQ(f.status, 2) << env.toStringList().join(' ').toStdString();
        EXPECT_EQ(f.err, QStringLiteral("simple-beam: 画面（ディスプレイ）を開けません。"
                                        "表の計算は --batch で画面なしにできます。\n"));
        EXPECT_TRUE(f.out.isEmpty());
    }
    QProcessEnvironment first_frame;
    first_frame.insert(QStringLiteral("BEAM_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    first_frame.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    const Finished offscreen = start({"-platform", "offscreen"}, {}, first_frame);
    EXPECT_EQ(offscreen.status, 0) << offscreen.err.toStdString();
    EXPECT_EQ(offscreen.out, QStringLiteral("first frame\n"));
}

// A sheet never replaces the table it is computed from nor the results, by any name: that
// row's sheet is refused by name, the others are written, and the batch ends as one whose
// sheet cannot be written (status 2, no results written, an earlier file left as it was).
TEST_F(CommandLine, ASheetNeverReplacesTheInputOrTheOutput) {
    const QByteArray row_b1 = "B1,3000,pin,43740000,90000,uniform,,,100\n";
    const QByteArray row_r = "r,3000,pin,43740000,90000,uniform,,,100\n";
    struct Case {
        QStringList arguments; // in the folder "work", which holds the table of B1 and r as B1.pdf
        bool earlier_r;        // work/r.pdf is there before, holding "earlier"
        const char* refused;   // the message, or none when nothing clashes
        const char* r_starts;  // what work/r.pdf begins with afterwards, or none
    };
    const Case cases[] = {
        {{"--batch", "B1.pdf", "-o", "../o.csv", "--sheets", "."},
         false,
         "./B1.pdf に書き出せません: 入力の B1.pdf と同じファイルです",
         "%PDF"},
        {{"--batch", "../work/B1.pdf", "-o", "../o.csv", "--sheets", "."},
         false,
         "./B1.pdf に書き出せません: 入力の ../work/B1.pdf と同じファイルです",
         "%PDF"},
        {{"--batch", "-", "-o", "../o.csv", "--sheets", "."},
         false,
         "./B1.pdf に書き出せません: 標準入力と同じファイルです",
         "%PDF"},
        {{"--batch", "../r.csv", "-o", "r.pdf", "--sheets", "."},
         true,
         "./r.pdf に書き出せません: 出力の r.pdf と同じファイルです",
         "earlier"},
        {{"--batch", "../r.csv", "-o", "./r.pdf", "--sheets", "../work"},
         false,
         "../work/r.pdf に書き出せません: 出力の ./r.pdf と同じファイルです",
         nullptr},
        {{"--batch", "B1.pdf", "-o", "r.pdf", "--sheets", "../sheets"},
         true,
         nullptr,
         "\xEF\xBB\xBF"},
    };
    write("r.csv", header + row_r);
    for (const Case& c : cases) {
        const std::string shown = c.arguments.join(' ').toStdString();
        QDir(path("work")).removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral("work"));
        write("work/B1.pdf", header + row_b1 + row_r);
        if (c.earlier_r)
            write("work/r.pdf", "earlier");
        working = path("work");
        input_file = c.arguments[1] == u"-" ? path("work/B1.pdf") : QString();
        const Finished f = start(c.arguments);
        if (c.refused) {
            EXPECT_EQ(f.status, 2) << shown;
            EXPECT_EQ(f.err, QStringLiteral("simple-beam: %1\n"
                                            "simple-beam: 計算書を1件書き出せませんでした\n")
                                 .arg(QString::fromUtf8(c.refused)))
                << shown;
            EXPECT_FALSE(QFile::exists(path("o.csv"))) << shown;
        } else {
            EXPECT_EQ(f.status, 0) << shown << f.err.toStdString();
        }
        EXPECT_EQ(read("work/B1.pdf"), header + row_b1 + row_r) << shown;
        EXPECT_EQ(QFile::exists(path("work/r.pdf")), c.r_starts != nullptr) << shown;
        if (c.r_starts) {
            EXPECT_TRUE(read("work/r.pdf").startsWith(c.r_starts)) << shown;
        }
    }
}

// What a folder holds, hidden entries too: a temporary left behind shows here.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Ctrl+C, SIGTERM or SIGHUP in the middle of a long batch: the temporaries (the output's beside
// it, the workbook's folder and the runtime folder in TMPDIR, a sheet's) are removed, and the
// program dies of that signal, as a shell expects of it.
TEST_F(CommandLine, EndingSignalsLeaveNoTemporaries) {
    QByteArray table = header;
    for (int k = 0; k < 100000; ++k)
        table += good_row;
    write("in.csv", table);
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    struct Run {
        QStringList arguments;
        const char* started; // a folder that holds something once the batch is under way
    };
    const Run runs[] = {
        {{"--batch", "in.csv", "-o", "out/r.xlsx"}, "tmp"},
        {{"--batch", "in.csv", "-o", "out/r.csv", "--sheets", "out/sheets"}, "out/sheets"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TMPDIR"), path("tmp"));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        for (const Run& run : runs) {
            const std::string shown =
                run.arguments.join(' ').toStdString() + ", signal " + std::to_string(signal);
            QDir(path("out")).removeRecursively();
            QDir(dir.path()).mkpath(QStringLiteral("out"));
            QProcess process;
            process.setProcessEnvironment(env);
            process.setWorkingDirectory(dir.path());
            process.start(program, run.arguments);
            ASSERT_TRUE(process.waitForStarted()) << shown;
            const auto under_way = [&] {
                return !entries(path(run.started)).isEmpty() &&
                       entries(path("out")).filter(QStringLiteral(".simple-beam.")).size() == 1;
            };
            for (int k = 0; k < 3000 && !under_way(); ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(under_way()) << shown;
            ASSERT_EQ(::kill(pid_t(process.processId()), signal), 0);
            ASSERT_TRUE(process.waitForFinished(30000)) << shown;
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << shown;
            EXPECT_EQ(process.exitCode(), signal) << shown; // the signal it died of
            EXPECT_EQ(process.readAllStandardError(), QByteArray()) << shown;
            const auto left_in = [&](const char* folder) {
                return entries(path(folder)).filter(QStringLiteral(".simple-beam")).join(' ');
            };
            EXPECT_EQ(entries(path("tmp")).join(' '), QString()) << shown;
            EXPECT_EQ(left_in("out"), QString()) << shown;
            EXPECT_EQ(left_in("out/sheets"), QString()) << shown;
        }
}

// A file's name from outside reaches standard error with its control characters escaped, as
// a cell's are, in every message that names a path: it can neither forge a line nor steer the
// terminal (set its title, clear it).
TEST_F(CommandLine, ControlCharactersInNamesAreEscaped) {
    write("t\x1b[2J.csv", header + good_row + bad_row);
    write(
        "s\r.csv",
        QStringEncoder("windows-31j").encode(QString::fromUtf8(header + "居間" + good_row.mid(2))));
    write("e\t.csv", header + good_row + "\xff\n");
    write("plain", "");
    QDir().mkpath(path("s\xc2\x9b"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../plain"), path("s\xc2\x9b/ok.pdf")));
    struct Case {
        QStringList arguments;
        const char* shown;
    };
    const Case cases[] = {
        {{"--batch", "\x1b]0;pwned\x07.csv"}, "simple-beam: \\x1b]0;pwned\\x07.csv を開けません: "},
        {{"--batch", "t\x1b[2J.csv", "-o", "out.csv"}, "t\\x1b[2J.csv:3: 梁長さ"},
        {{"--batch", "s\r.csv", "-o", "out.csv"}, "s\\r.csv: 文字コードを Shift_JIS"},
        {{"--batch", "e\t.csv", "-o", "out.csv", "--encoding", "UTF-8"},
         "simple-beam: e\\t.csv:3: "},
        {{"--batch", "t\x1b[2J.csv", "-o", "o\n/out.csv"},
         "simple-beam: o\\n/out.csv に書き出せません"},
        {{"--batch", "t\x1b[2J.csv", "-o", "t\x1b[2J.csv"},
         "simple-beam: t\\x1b[2J.csv に書き出せません: 入力の t\\x1b[2J.csv と同じ"},
        {{"--batch", "t\x1b[2J.csv", "-o", "out.csv", "--sheets", "plain/\xe2\x80\xae"},
         "フォルダ plain/\\u202e を作れません"},
        {{"--batch", "t\x1b[2J.csv", "-o", "out.csv", "--sheets", "s\xc2\x9b"},
         "simple-beam: s\\u009b/ok.pdf に書き出せません"},
        {{"--batch", "t\x1b[2J.csv", "--encoding", "\x1b[31m"},
         "文字コード \\x1b[31m は分かりません"},
        {{"\x1b]0;pwned\x07.csv", "b"}, "余分な引数 \\x1b]0;pwned\\x07.csv b があります"},
        {{"--batch", "t\x1b[2J.csv", "--\x1b[31m"}, "\\x1b[31m"},
    };
    // The stray argument is first offered to Qt, which needs a platform for it.
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const Case& c : cases) {
        const Finished f = start(c.arguments, {}, offscreen);
        const std::string shown = f.err.toStdString();
        EXPECT_TRUE(f.err.contains(QString::fromUtf8(c.shown))) << shown;
        for (const QChar character : f.err)
            EXPECT_TRUE(character == u'\n' || (character.category() != QChar::Other_Control &&
                                               character.category() != QChar::Other_Format))
                << shown;
    }
}

// With TMPDIR unusable and XDG_RUNTIME_DIR unset, neither the batch's sheets nor the window
// make a folder outside the temporary one (Qt's own fallback is /runtime-USER at the root),
// and Qt says nothing of its runtime folder.
TEST_F(CommandLine, NoFolderOutsideTheTemporaryOne) {
    write("in.csv", header + good_row);
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    working = path("work");
    QProcessEnvironment env;
    env.insert(QStringLiteral("TMPDIR"), path("missing"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    env.insert(QStringLiteral("BEAM_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    const QStringList root = entries(QStringLiteral("/"));
    for (const QStringList& arguments :
         {QStringList{"--batch", "../in.csv", "-o", "../out.csv", "--sheets", "../sheets"},
          QStringList{"-platform", "offscreen"}}) {
        const Finished f = start(arguments, {}, env);
        const std::string shown = arguments.join(' ').toStdString();
        EXPECT_EQ(f.status, 0) << shown;
        EXPECT_FALSE(f.err.contains(QStringLiteral("QStandardPaths"))) << shown;
        EXPECT_EQ(entries(QStringLiteral("/")), root) << shown;
        EXPECT_EQ(entries(path("work")), QStringList()) << shown;
        EXPECT_FALSE(QFile::exists(path("missing"))) << shown;
    }
    EXPECT_TRUE(QFile::exists(path("sheets/ok.pdf")));
}

TEST_F(CommandLine, HelpAndVersion) {
    const Finished version = start({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("simple-beam " SIMPLE_BEAM_VERSION "\n"));
    const Finished help = start({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--batch <IN.csv>", "--output <OUT.csv>", "--sheets <DIR>",
                               "--encoding <NAME>", "--delimiter <SEP>", "--no-bom", "--version"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(option))) << option;
}

} // namespace
