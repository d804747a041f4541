#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

#include "app/runtime_folder.h"
#include "batch/batch_messages.h"
#include "batch/batch_run.h"
#include "batch/batch_table.h"
#include "batch/xlsx_writer.h"
#include "files/folders.h"
#include "files/kept_files.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "files/temporaries.h"
#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"
#include "tables/input_encoding.h"

namespace {

// What the command line asks for, read from its arguments.
struct BatchRequest {
    bool help = false;
    bool version = false;
    QString input;
    QString output = QStringLiteral("-");
    std::optional<QString> sheets_folder;
    std::optional<QString> encoding;
    std::optional<QString> delimiter;
    QString sheet;
    bool bom = true;
};

// Every option of the command line, once.
class CommandOptions {
  public:
    CommandOptions();
    beam::Expected<BatchRequest, QString> parse(const QStringList& arguments);
    QString help_text() { return parser_.helpText(); }
    bool names_an_option(const QString& argument) const;

  private:
    const QCommandLineOption* option_named(const QString& argument) const;
    QString parse_error(const QStringList& arguments) const;
    beam::Expected<void, QString> refuse_repeats() const;
    beam::Expected<void, QString> refuse_single_dash(const QStringList& arguments) const;

    QCommandLineParser parser_;
    QCommandLineOption batch_, output_, sheets_, sheet_, encoding_, delimiter_, no_bom_, help_,
        version_;
    // Every option, once: the parser and the checks of repeats and single dashes read it.
    std::vector<const QCommandLineOption*> options() const;
};

CommandOptions::CommandOptions()
    : batch_(QStringLiteral("batch"),
             QStringLiteral("計算する梁の表（CSV、.xlsx、.ods）。- は標準入力。"),
             QStringLiteral("IN.csv")),
      output_({QStringLiteral("o"), QStringLiteral("output")},
              QStringLiteral("結果の表の書き出し先。既定は標準出力。名前が .xlsx で終われば"
                             "ブック（.xlsx）に、ほかは CSV で書き出します。"),
              QStringLiteral("OUT.csv")),
      sheets_(QStringLiteral("sheets"),
              QStringLiteral("計算できた行ごとに計算書（PDF, 名前は行の name）をこのフォルダに"
                             "書き出します。"),
              QStringLiteral("DIR")),
      sheet_(QStringLiteral("sheet"),
             QStringLiteral(".xlsx、.ods の入力で読むシートの名前（非表示のシートも名指しで"
                            "読めます）。'*' は梁の表のある表示中のシートをすべて読み、結果の"
                            "先頭に列 sheet を加えます。既定は梁の表（span、support、I、E の"
                            "見出し）のある最初の表示中のシート。TABLE をウィンドウで開くときは"
                            "既定で梁の表のある表示中のシートすべてから選びます。"),
             QStringLiteral("NAME")),
      encoding_(QStringLiteral("encoding"),
                QStringLiteral("入力の文字コード（UTF-8、UTF-16、Shift_JIS など）。"
                               "既定では BOM、UTF-8 か、CP932 かをバイトから判断します。"),
                QStringLiteral("NAME")),
      delimiter_(QStringLiteral("delimiter"),
                 QStringLiteral("入力の区切り文字（, tab ;）。既定では見出しの行から判断します。"),
                 QStringLiteral("SEP")),
      no_bom_(QStringLiteral("no-bom"),
              QStringLiteral("結果の表（CSV）の先頭に BOM を付けません。")),
      help_({QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("この説明を表示します。")),
      version_({QStringLiteral("v"), QStringLiteral("version")},
               QStringLiteral("版を表示します。")) {
    parser_.setApplicationDescription(QStringLiteral(
        "単純梁計算。引数なしで起動するとウィンドウを開きます。\n"
        "simple-beam TABLE [--sheet NAME] [--row NAME] は表（CSV、.xlsx、.ods）の梁（--row では"
        "名前が NAME の行、--sheet ではシート NAME の梁）をウィンドウで開きます。\n"
        "--batch では梁の表（CSV、.xlsx、.ods）を画面なしで計算し、結果の表（CSV か .xlsx）を"
        "書き出します。\n"
        "終了状態: 0 すべての行を計算した, 1 計算できない行があった, "
        "2 入力を読めない・出力を書けない。"));
    for (const QCommandLineOption* option : options())
        parser_.addOption(*option);
}

std::vector<const QCommandLineOption*> CommandOptions::options() const {
    return {&batch_,     &output_, &sheets_, &sheet_,  &encoding_,
            &delimiter_, &no_bom_, &help_,   &version_};
}

// The parser keeps the last of a repeated option; a second one is more likely a slip.
beam::Expected<void, QString> CommandOptions::refuse_repeats() const {
    const QStringList given = parser_.optionNames();
    for (const QCommandLineOption* option : options()) {
        const auto times = std::count_if(given.begin(), given.end(), [&](const QString& name) {
            return option->names().contains(name);
        });
        if (times > 1)
            return beam::unexpected(QStringLiteral("オプション --%1 が%2回あります")
                                        .arg(option->names().constLast())
                                        .arg(times));
    }
    return {};
}

// The parser reads "-batch" as the letters b, a, t, c, h; the user meant "--batch".
beam::Expected<void, QString>
CommandOptions::refuse_single_dash(const QStringList& arguments) const {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--")
            break;
        if (!argument.startsWith(u'-') || argument.startsWith(QStringLiteral("--")))
            continue;
        const QString name = argument.mid(1).section(u'=', 0, 0);
        for (const QCommandLineOption* option : options())
            if (name.size() > 1 && option->names().contains(name))
                return beam::unexpected(
                    QStringLiteral("オプション %1 は分かりません（--%2 のことですか）")
                        .arg(argument.section(u'=', 0, 0), name));
    }
    return {};
}

// -X for a short name; --NAME or -NAME for a long one, alone or with =VALUE. Qt's own
// options are none of these.
bool CommandOptions::names_an_option(const QString& argument) const {
    return option_named(argument) != nullptr;
}

const QCommandLineOption* CommandOptions::option_named(const QString& argument) const {
    if (!argument.startsWith(u'-'))
        return nullptr;
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const QCommandLineOption* option : options())
        for (const QString& known : option->names()) {
            if (known.size() == 1 ? argument == QStringLiteral("-") + known
                                  : name == known || name.startsWith(known + u'='))
                return option;
        }
    return nullptr;
}

// The parser's own errors are English; this says the same in the program's language, by
// walking the arguments as the parser does. Whatever it cannot name keeps the parser's text.
QString CommandOptions::parse_error(const QStringList& arguments) const {
    QStringList unknown;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--")
            break;
        if (!argument.startsWith(u'-') || argument == u"-")
            continue;
        const QString shown = shown_path(argument.section(u'=', 0, 0));
        const QCommandLineOption* option = option_named(argument);
        const bool short_with_value = !option && !argument.startsWith(QStringLiteral("--")) &&
                                      option_named(argument.left(2)) &&
                                      !option_named(argument.left(2))->valueName().isEmpty();
        if (short_with_value)
            continue; // "-oOUT.csv"
        if (!option)
            unknown << shown;
        else if (option->valueName().isEmpty() && argument.contains(u'='))
            return QStringLiteral("オプション %1 は値をとりません").arg(shown);
        else if (!option->valueName().isEmpty() && !argument.contains(u'=') &&
                 ++i == arguments.size())
            return QStringLiteral("オプション %1 の後に値がありません").arg(shown);
    }
    if (!unknown.isEmpty())
        return QStringLiteral("オプション %1 は分かりません").arg(unknown.join(u'、'));
    return shown_path(parser_.errorText());
}

beam::Expected<BatchRequest, QString> CommandOptions::parse(const QStringList& arguments) {
    if (auto dashes = refuse_single_dash(arguments); !dashes)
        return beam::unexpected(dashes.error());
    if (!parser_.parse(arguments))
        return beam::unexpected(parse_error(arguments));
    if (auto repeats = refuse_repeats(); !repeats)
        return beam::unexpected(repeats.error());
    BatchRequest request;
    request.help = parser_.isSet(help_);
    request.version = parser_.isSet(version_);
    if (request.help || request.version)
        return request;
    if (!parser_.positionalArguments().isEmpty())
        return beam::unexpected(QStringLiteral("余分な引数 %1 があります")
                                    .arg(shown_path(parser_.positionalArguments().join(u' '))));
    if (!parser_.isSet(batch_))
        return beam::unexpected(QStringLiteral("--batch で入力の表を指定してください"));
    request.input = parser_.value(batch_);
    if (parser_.isSet(output_))
        request.output = parser_.value(output_);
    if (parser_.isSet(sheets_))
        request.sheets_folder = parser_.value(sheets_);
    if (parser_.isSet(sheet_))
        request.sheet = parser_.value(sheet_);
    if (parser_.isSet(encoding_))
        request.encoding = parser_.value(encoding_);
    if (parser_.isSet(delimiter_))
        request.delimiter = parser_.value(delimiter_);
    request.bom = !parser_.isSet(no_bom_);
    return request;
}

void print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), to);
}

int fatal(const QString& why) {
    print(stderr, QStringLiteral("simple-beam: %1\n").arg(why));
    return int(BatchStatus::failed);
}

int usage_error(const QString& why) {
    return fatal(why +
                 QStringLiteral("\n使い方: simple-beam --batch IN.csv [-o OUT.csv] [--sheets DIR] "
                                "[--sheet NAME] [--encoding NAME] [--delimiter SEP] [--no-bom]"
                                "\n        simple-beam [TABLE [--sheet NAME] [--row NAME]]"
                                "\n詳しくは simple-beam --help で表示されます。"));
}

// The input, "-" for the standard input. The batch reads it once, front to back, so a pipe
// or a device streams as a file does.
beam::Expected<std::unique_ptr<QIODevice>, QString> open_input(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    const bool opened =
        path == u"-" ? file->open(stdin, QIODevice::ReadOnly) : file->open(QIODevice::ReadOnly);
    if (!opened)
        return beam::unexpected(
            QStringLiteral("%1 を開けません: %2").arg(shown_path(path), file->errorString()));
    return std::unique_ptr<QIODevice>(std::move(file));
}

// Sheets are painted, which takes the fonts of a GUI application; painted offscreen, they
// need no display.
std::unique_ptr<QCoreApplication> application(int& argc, char** argv, bool paints) {
    if (!paints)
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

QByteArray sheet_pdf(const BatchRow& row, const beam::BeamCalculation& calc) {
    CalculationSheet sheet(*row.input, calc, QDateTime::currentDateTime(), ".");
    sheet.set_heading(row.heading());
    if (row.checks)
        sheet.set_checks(*row.checks);
    auto bytes = sheet_bytes(sheet, SheetFormat::pdf);
    return bytes ? *bytes : QByteArray();
}

// The folder for the sheets, made if need be; the reason when it cannot take them.
beam::Expected<void, QString> prepare_sheets_folder(const QString& folder) {
    auto ready = make_folders(folder);
    if (ready)
        ready = check_folder_takes_files(folder);
    if (!ready)
        return beam::unexpected(QStringLiteral("計算書の") + shown_why(ready.error()));
    return {};
}

// ",", "tab", "\\t" (or a tab itself) and ";".
beam::Expected<QChar, QString> delimiter_of(const QString& name) {
    if (name == u"," || name == u";")
        return name.front();
    if (name == u"tab" || name == u"\\t" || name == u"\t")
        return QChar(u'\t');
    return beam::unexpected(QStringLiteral("区切り文字%1は分かりません（, tab ; のどれか）")
                                .arg(table_message::quoted(name)));
}

beam::Expected<BatchOptions, QString> batch_options(const BatchRequest& request) {
    BatchOptions options;
    options.bom = request.bom;
    options.sheet = request.sheet;
    if (request.encoding) {
        if (!known_encoding(*request.encoding))
            return beam::unexpected(
                QStringLiteral("文字コード %1 は分かりません").arg(shown_path(*request.encoding)));
        options.encoding = *request.encoding;
    }
    if (request.delimiter) {
        auto delimiter = delimiter_of(*request.delimiter);
        if (!delimiter)
            return beam::unexpected(delimiter.error());
        options.delimiter = *delimiter;
    }
    // IN:ROW: and IN: as a compiler writes them; with several sheets, IN:SHEET:ROW: and IN:SHEET:.
    auto sheet = std::make_shared<QString>();
    const auto report = [input = shown_path(request.input), sheet](qint64 line,
                                                                   const QString& text) {
        QString place = input;
        if (!sheet->isEmpty())
            place += u':' + table_message::sheet_place(*sheet);
        if (line > 0)
            place += u':' + QString::number(line);
        print(stderr, QStringLiteral("%1: %2\n").arg(place, text));
    };
    options.report_refused = [report](const beam::Failure& refused) {
        report(refused.line, shown_why(refused));
    };
    options.report_passed = report;
    options.report_note = [report](const QString& note) { report(0, note); };
    options.report_sheet = [sheet](const QString& name) { *sheet = name; };
    if (request.sheets_folder) {
        options.sheets_folder = *request.sheets_folder;
        options.make_sheet = sheet_pdf;
    }
    return options;
}

// The results would replace the table they are computed from.
beam::Expected<void, QString> refuse_output_over_input(const BatchRequest& request) {
    if (!overwrites_input(request.output, request.input))
        return {};
    return beam::unexpected(cannot_write(
        request.output == u"-" ? QStringLiteral("標準出力") : request.output,
        QStringLiteral("入力の %1 と同じファイルです").arg(shown_path(request.input))));
}

// A sheet may replace neither the table it is computed from nor the results being written:
// such a sheet is refused by name and left out, and the batch goes on.
std::function<bool(const QString&)> sheets_apart(const BatchRequest& request) {
    const auto same_as = [](const QString& path, const QString& role, const QString& standard) {
        return (path == u"-" ? standard : QStringLiteral("%1の %2 ").arg(role, shown_path(path))) +
               QStringLiteral("と同じファイルです");
    };
    auto kept = std::make_shared<KeptFiles>();
    kept->keep(request.input, STDIN_FILENO,
               same_as(request.input, QStringLiteral("入力"), QStringLiteral("標準入力")));
    kept->keep(request.output, STDOUT_FILENO,
               same_as(request.output, QStringLiteral("出力"), QStringLiteral("標準出力")));
    return [kept](const QString& path) {
        const auto clash = kept->clash(path);
        if (clash)
            print(stderr, QStringLiteral("simple-beam: %1\n").arg(cannot_write(path, *clash)));
        return !clash;
    };
}

OutputFile::Opened open_output(const QString& path) {
    return path == u"-" ? OutputFile::standard_output() : OutputFile::open(path, Links::follow);
}

// A name ending in .xlsx asks for a workbook; anything else, the standard output too, for CSV.
bool writes_workbook(const QString& output) {
    return output != u"-" && output.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

BatchOutcome run_into(QIODevice& in, QIODevice& out, const BatchRequest& request,
                      const BatchOptions& options) {
    if (!writes_workbook(request.output))
        return run_batch(in, out, options);
    auto workbook = XlsxWriter::open(out, request.output);
    if (!workbook) {
        BatchOutcome outcome;
        outcome.status = BatchStatus::failed;
        outcome.stage = BatchOutcome::Stage::output;
        outcome.failure = std::move(workbook).error();
        return outcome;
    }
    return run_batch(in, **workbook, options);
}

int report_failure(const BatchOutcome& outcome, const QString& input) {
    if (outcome.stage != BatchOutcome::Stage::input)
        return fatal(outcome.why());
    const qint64 line = outcome.failure.line;
    const QString where =
        line > 0 ? QStringLiteral("%1:%2").arg(shown_path(input), QString::number(line))
                 : shown_path(input);
    return fatal(QStringLiteral("%1: %2").arg(where, outcome.why()));
}

// Everything that can be refused is refused before a row is computed; the output file
// is opened last, so that nothing of it appears then.
int run_request(const BatchRequest& request) {
    auto options = batch_options(request);
    if (!options)
        return usage_error(options.error());
    if (auto apart = refuse_output_over_input(request); !apart)
        return fatal(apart.error());
    auto in = open_input(request.input);
    if (!in)
        return fatal(in.error());
    if (request.sheets_folder) {
        if (auto ready = prepare_sheets_folder(*request.sheets_folder); !ready)
            return fatal(ready.error());
        options->may_write_sheet = sheets_apart(request);
    }
    auto out = open_output(request.output);
    if (!out)
        return fatal(shown_why(out.error()));
    const BatchOutcome outcome = run_into(**in, **out, request, *options);
    if (outcome.status == BatchStatus::failed)
        return report_failure(outcome, request.input);
    if (auto committed = (*out)->commit(); !committed)
        return fatal(shown_why(committed.error()));
    return int(outcome.status);
}

QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    return arguments;
}

// --sheet, which the window takes as well: `simple-beam TABLE --sheet NAME` opens it.
bool names_window_option(const QString& argument) {
    return argument == u"--sheet" || argument.startsWith(QStringLiteral("--sheet="));
}

} // namespace

bool asks_for_command_line(int argc, char** argv) {
    const CommandOptions options;
    const QStringList arguments = arguments_of(argc, argv).mid(1);
    return std::any_of(arguments.begin(), arguments.end(), [&](const QString& argument) {
        return options.names_an_option(argument) && !names_window_option(argument);
    });
}

int run_command_line(int argc, char** argv) {
    CommandOptions options;
    const auto request = options.parse(arguments_of(argc, argv));
    // Before any thread starts, Qt's among them.
    if (request && !request->help && !request->version)
        remove_temporaries_on_signals();
    const bool paints = request && request->sheets_folder;
    std::optional<PrivateRuntimeFolder> runtime; // outlives the application below
    if (paints)
        runtime.emplace();
    const auto app = application(argc, argv, paints);
    QCoreApplication::setApplicationName(QStringLiteral("simple-beam"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SIMPLE_BEAM_VERSION));
    if (!request)
        return usage_error(request.error());
    if (request->help) {
        print(stdout, options.help_text());
        return 0;
    }
    if (request->version) {
        print(stdout,
              QStringLiteral("simple-beam %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }
    return run_request(*request);
}

namespace {

// The value of --NAME VALUE or --NAME=VALUE at arguments[k], moving k past it; nothing when
// arguments[k] is no such option.
std::optional<beam::Expected<QString, QString>> option_value(const QStringList& arguments,
                                                             qsizetype& k, const QString& name) {
    const QString& argument = arguments[k];
    const QString option = QStringLiteral("--") + name;
    if (argument.startsWith(option + u'='))
        return argument.mid(option.size() + 1);
    if (argument != option)
        return std::nullopt;
    if (++k == arguments.size())
        return beam::unexpected(QStringLiteral("オプション %1 の後に値がありません").arg(option));
    return arguments[k];
}

// The window's options, each given once: --row and --sheet.
class WindowOptions {
  public:
    // Takes the option at arguments[k], moving k past its value: whether it was one, or why
    // it cannot be read.
    beam::Expected<bool, QString> take(const QStringList& arguments, qsizetype& k) {
        for (auto& [name, value] : values_) {
            auto given = option_value(arguments, k, name);
            if (!given)
                continue;
            if (!*given)
                return beam::unexpected(given->error());
            if (value)
                return beam::unexpected(QStringLiteral("オプション --%1 が2回あります").arg(name));
            value = **given;
            return true;
        }
        return false;
    }
    const std::optional<QString>& row() const { return values_[0].second; }
    const std::optional<QString>& sheet() const { return values_[1].second; }
    // The first option given, as written.
    std::optional<QString> first_given() const {
        for (const auto& [name, value] : values_)
            if (value)
                return QStringLiteral("--") + name;
        return std::nullopt;
    }

  private:
    std::pair<QString, std::optional<QString>> values_[2] = {{QStringLiteral("row"), {}},
                                                             {QStringLiteral("sheet"), {}}};
};

} // namespace

beam::Expected<std::optional<OpenRequest>, QString> open_request(int argc, char** argv) {
    const QStringList arguments = arguments_of(argc, argv);
    QStringList files;
    WindowOptions options;
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const auto taken = options.take(arguments, k);
        if (!taken)
            return beam::unexpected(taken.error());
        if (*taken)
            continue;
        if (arguments[k].startsWith(u'-'))
            return std::optional<OpenRequest>(); // the command line's, or none at all
        files << arguments[k];
    }
    if (files.size() == 1)
        return std::optional<OpenRequest>(
            OpenRequest{files.front(), options.row(), options.sheet().value_or(QString())});
    if (const auto given = options.first_given())
        return beam::unexpected(
            QStringLiteral("%1 には梁の表のファイルを一つ添えてください").arg(*given));
    return std::optional<OpenRequest>();
}

int refuse_arguments(const QString& why) {
    return usage_error(why);
}
