#include "app/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "batch/batch_run.h"
#include "batch/batch_table.h"
#include "batch/input_encoding.h"
#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"

namespace {

constexpr const char* long_options[] = {"batch",  "output", "sheets", "encoding",
                                        "no-bom", "help",   "version"};
constexpr const char* short_options[] = {"-o", "-h", "-v", "-?"};

void print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), to);
}

int fatal(const QString& why) {
    print(stderr, QStringLiteral("simple-beam: %1\n").arg(why));
    return int(BatchStatus::failed);
}

int usage_error(const QString& why) {
    return fatal(why + QStringLiteral("\n使い方は simple-beam --help で表示されます。"));
}

int cannot_write(const QString& path, const QString& why) {
    return fatal(QStringLiteral("%1 に書き出せません: %2").arg(path, why));
}

// The input, "-" for the standard input. The batch reads it once, front to back, so a pipe
// or a device streams as a file does.
std::unique_ptr<QIODevice> open_input(const QString& path, QString& error) {
    auto file = std::make_unique<QFile>(path);
    const bool opened =
        path == u"-" ? file->open(stdin, QIODevice::ReadOnly) : file->open(QIODevice::ReadOnly);
    if (!opened) {
        error = file->errorString();
        return nullptr;
    }
    return file;
}

bool names_option(std::string_view arg, std::string_view option) {
    if (!arg.starts_with("--"))
        return false;
    return arg.substr(2, arg.find('=') - 2) == option;
}

// Sheets are painted, which takes the fonts of a GUI application; painted offscreen, they
// need no display.
std::unique_ptr<QCoreApplication> application(int& argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (names_option(argv[k], "sheets")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The folder for the sheets, made if need be; the reason when it cannot take them.
QString prepare_sheets_folder(const QString& folder) {
    if (!QDir().mkpath(folder))
        return QStringLiteral("計算書のフォルダ %1 を作れません").arg(folder);
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("XXXXXX.probe")));
    if (!probe.open())
        return QStringLiteral("計算書のフォルダ %1 に書き込めません: %2")
            .arg(folder, probe.errorString());
    return {};
}

QByteArray sheet_pdf(const BatchRow& row, const beam::BeamCalculation& calc) {
    const CalculationSheet sheet(*row.input, calc, QDateTime::currentDateTime(), ".", row.name);
    return sheet_bytes(sheet, SheetFormat::pdf);
}

} // namespace

bool wants_command_line(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        for (const char* option : short_options)
            if (arg == option)
                return true;
        for (const char* option : long_options)
            if (names_option(arg, option))
                return true;
    }
    return false;
}

int run_command_line(int argc, char** argv) {
    const auto app = application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simple-beam"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SIMPLE_BEAM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "単純梁計算。引数なしで起動するとウィンドウを開きます。\n"
        "--batch では梁の表（CSV）を画面なしで計算し、結果の表（CSV）を書き出します。\n"
        "終了状態: 0 すべての行を計算した, 1 計算できない行があった, "
        "2 入力を読めない・出力を書けない。"));
    const QCommandLineOption batch(QStringLiteral("batch"),
                                   QStringLiteral("計算する梁の表（CSV）。- は標準入力。"),
                                   QStringLiteral("IN.csv"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("結果の表の書き出し先。既定は標準出力。"),
                                    QStringLiteral("OUT.csv"));
    const QCommandLineOption sheets(
        QStringLiteral("sheets"),
        QStringLiteral(
            "計算できた行ごとに計算書（PDF, 名前は行の name）をこのフォルダに書き出します。"),
        QStringLiteral("DIR"));
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("入力の文字コード（UTF-8、UTF-16、Shift_JIS など）。"
                       "既定では BOM、UTF-8 か、CP932 かをバイトから判断します。"),
        QStringLiteral("NAME"));
    const QCommandLineOption no_bom(QStringLiteral("no-bom"),
                                    QStringLiteral("結果の表の先頭に BOM を付けません。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示します。"));
    parser.addOptions({batch, output, sheets, encoding, no_bom, help, version});

    if (!parser.parse(QCoreApplication::arguments()))
        return usage_error(parser.errorText());
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout,
              QStringLiteral("simple-beam %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usage_error(QStringLiteral("余分な引数 %1 があります")
                               .arg(parser.positionalArguments().join(u' ')));
    if (!parser.isSet(batch))
        return usage_error(QStringLiteral("--batch で入力の表を指定してください"));

    const QString in_path = parser.value(batch);
    QString error;
    const std::unique_ptr<QIODevice> in = open_input(in_path, error);
    if (!in)
        return fatal(QStringLiteral("%1 を開けません: %2").arg(in_path, error));

    BatchOptions options;
    options.bom = !parser.isSet(no_bom);
    if (parser.isSet(encoding)) {
        options.encoding = parser.value(encoding);
        if (!known_encoding(options.encoding))
            return usage_error(
                QStringLiteral("文字コード %1 は分かりません").arg(options.encoding));
    }
    if (parser.isSet(sheets)) {
        if (const QString why = prepare_sheets_folder(parser.value(sheets)); !why.isEmpty())
            return fatal(why);
        options.sheets = parser.value(sheets);
        options.sheet = sheet_pdf;
    }

    // The output file appears only whole: written aside, put in place at the end.
    const QString out_path = parser.isSet(output) ? parser.value(output) : QStringLiteral("-");
    std::unique_ptr<QFileDevice> out;
    if (out_path == u"-") {
        auto file = std::make_unique<QFile>();
        file->open(stdout, QIODevice::WriteOnly);
        out = std::move(file);
    } else {
        auto file = std::make_unique<QSaveFile>(out_path);
        if (!file->open(QIODevice::WriteOnly))
            return cannot_write(out_path, file->errorString());
        out = std::move(file);
    }

    options.refused = [&in_path](qint64 line, const QString& message) {
        print(stderr, QStringLiteral("%1:%2: %3\n").arg(in_path, QString::number(line), message));
    };
    options.note = [&in_path](const QString& note) {
        print(stderr, QStringLiteral("%1: %2\n").arg(in_path, note));
    };
    const BatchOutcome outcome = run_batch(*in, *out, options);
    auto* save = dynamic_cast<QSaveFile*>(out.get());
    if (outcome.status == BatchStatus::failed) {
        if (save)
            save->cancelWriting();
        if (outcome.failure == BatchOutcome::Failure::output)
            return cannot_write(out_path, outcome.error);
        if (outcome.failure == BatchOutcome::Failure::sheets)
            return fatal(QStringLiteral("計算書を書き出せません: %1").arg(outcome.error));
        const QString where =
            outcome.error_line > 0
                ? QStringLiteral("%1:%2").arg(in_path, QString::number(outcome.error_line))
                : in_path;
        return fatal(QStringLiteral("%1: %2").arg(where, outcome.error));
    }
    if (save ? !save->commit() : !out->flush())
        return cannot_write(out_path, out->errorString());
    return int(outcome.status);
}
