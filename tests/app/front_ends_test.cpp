#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct StartCase {
    QStringList arguments;
    int status;
    const char* out;      // how the standard output begins
    const char* err = ""; // what the standard error holds
};

// One program for both front ends, started offscreen as a window would be: Qt's own options
// open the window (it prints "first frame" once painted), the program's options run the
// command line, and anything else is refused with the usage.
// Runs the program in `folder` with nothing on its standard input; whether it ended.
bool ran(QProcess& process, const QProcessEnvironment& env, const QString& folder,
         const QStringList& arguments) {
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(SIMPLE_BEAM_PATH), arguments);
    process.closeWriteChannel();
    return process.waitForFinished(60000);
}

TEST(FrontEnds, QtOptionsOpenTheWindowAndTheRestIsTheCommandLines) {
    QTemporaryDir dir;
    QFile in(dir.filePath(QStringLiteral("in.csv")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write("name,span,support,I,E,type1,a1,b1,w1\nok,3000,pin,43740000,90000,uniform,,,100\n");
    in.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BEAM_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    const char* usage = "使い方: simple-beam --batch IN.csv";
    const StartCase cases[] = {
        {{}, 0, "first frame\n"},
        {{"-style", "fusion"}, 0, "first frame\n"},
        {{"-style=fusion", "-reverse"}, 0, "first frame\n"},
        {{"-platform", "offscreen"}, 0, "first frame\n"},
        {{"--platform", "offscreen", "-testability"}, 0, "first frame\n"},
        {{"-testability"}, 0, "first frame\n"},
        {{"--version"}, 0, "simple-beam " SIMPLE_BEAM_VERSION "\n"},
        {{"-v"}, 0, "simple-beam " SIMPLE_BEAM_VERSION "\n"},
        {{"-hv"}, 0, "Usage: "},         // the command line's, once Qt has had its look
        {{"-reverse", "--help"}, 2, ""}, // the command line knows none of Qt's
        {{"--batch=in.csv", "--no-bom"}, 0, "name,"},
        {{"--bogus"}, 2, "", "オプション --bogus は分かりません"},
        {{"-style", "fusion", "--bogus"}, 2, "", "オプション --bogus は分かりません"},
        {{"-x"}, 2, "", "オプション -x は分かりません"},
        {{"-platform", "offscreen", "beams.csv", "more.csv"},
         2,
         "",
         "余分な引数 beams.csv more.csv があります"},
        {{"in.csv"}, 0, "first frame\n"},
        {{"-style", "fusion", "in.csv", "--row", "ok"}, 0, "first frame\n"},
        {{"--row", "ok"}, 2, "", "--row には梁の表のファイルを一つ添えてください"},
        {{"in.csv", "--row"}, 2, "", "オプション --row の後に値がありません"},
        {{"in.csv", "--row=a", "--row", "b"}, 2, "", "オプション --row が2回あります"},
        {{"in.csv", "--row", "ok", "--no-bom"}, 2, "", "オプション --row は分かりません"},
        {{"in.csv", "--sheet", "x"}, 0, "first frame\n"}, // refused in the window
        {{"--sheet", "x"}, 2, "", "--sheet には梁の表のファイルを一つ添えてください"},
        {{"in.csv", "--sheet"}, 2, "", "オプション --sheet の後に値がありません"},
        {{"in.csv", "--sheet=a", "--sheet", "b"}, 2, "", "オプション --sheet が2回あります"},
        {{"-sheet", "x", "in.csv"},
         2,
         "",
         "オプション -sheet は分かりません（--sheet のことですか）"},
        {{"-batch", "in.csv"}, 2, "", "オプション -batch は分かりません（--batch のことですか）"},
    };
    for (const StartCase& c : cases) {
        const std::string shown = c.arguments.join(u' ').toStdString();
        QProcess process;
        ASSERT_TRUE(ran(process, env, dir.path(), c.arguments)) << shown;
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(process.exitCode(), c.status) << shown << '\n' << err.toStdString();
        EXPECT_EQ(out.left(int(std::strlen(c.out))).toStdString(), c.out) << shown;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << shown << '\n' << err.toStdString();
        if (c.status == 2) {
            EXPECT_TRUE(err.contains(QString::fromUtf8(usage))) << shown;
        }
    }
}

struct FileCase {
    QStringList arguments;
    const char* member; // the row opened, as the checks' heading keeps it; "": none
};

// A table file given to the window opens its beam: the only row, or the row named by --row,
// on any sheet of a workbook or on the one --sheet names; a name not in the table opens none
// (its box is shown over the window).
TEST(FrontEnds, AFileArgumentOpensItsBeamInTheWindow) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* text) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("one.csv", "name,span,support,I,E,type1,w1\nG1,3000,pin,43740000,90000,uniform,100\n");
    const QString floors = QStringLiteral(BATCH_FIXTURES "/floors.xlsx");
    write("two.csv", "name,span,support,I,E\nG1,3000,pin,43740000,90000\n"
                     "G2,4000,fix,43740000,90000\n");
    const FileCase cases[] = {
        {{"one.csv"}, "G1"},
        {{"two.csv", "--row", "G2"}, "G2"},
        {{"--row=G1", "two.csv"}, "G1"},
        {{"two.csv", "--row", "G3"}, ""},
        {{"missing.csv"}, ""},
        // The first floor's table comes first; the beam is found on the second floor's.
        {{floors, "--row", "B2"}, "B2"},
        {{floors, "--sheet", "2階"}, "B2"},
        {{"--sheet=1階", floors, "--row", "G2"}, "G2"},
        {{floors, "--sheet", "1階", "--row", "B2"}, ""},
    };
    for (const FileCase& c : cases) {
        const std::string shown = c.arguments.join(u' ').toStdString();
        const QString config = dir.filePath(QStringLiteral("config-%1").arg(&c - cases));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("BEAM_REPORT_FIRST_FRAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        QProcess process;
        ASSERT_TRUE(ran(process, env, dir.path(), c.arguments)) << shown;
        EXPECT_EQ(process.exitCode(), 0) << shown << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), "first frame\n") << shown;
        QFile kept(config + QStringLiteral("/simple-beam/simple-beam.conf"));
        const QByteArray settings = kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        EXPECT_EQ(settings.contains("member="), *c.member != 0) << shown << settings.toStdString();
        if (*c.member) {
            EXPECT_TRUE(settings.contains(QByteArray("member=") + c.member))
                << shown << settings.toStdString();
        }
    }
}

} // namespace
