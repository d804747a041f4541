#include "batch/beam_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "batch/header_rules.h"
#include "batch/xlsx_writer.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "files/temporaries.h"
#include "tables/csv_writer.h"
#include "tables/sheet_row.h"

namespace {

std::string text_of(std::string_view text) {
    return std::string(text);
}

// A real as the batch reads it: the window's point, when it is not '.', made '.'.
std::string batch_real(const std::string& text, std::string_view point) {
    if (point.empty() || point == ".")
        return text;
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        if (text.compare(k, point.size(), point) == 0) {
            out += '.';
            k += point.size();
        } else {
            out += text[k++];
        }
    }
    return out;
}

class TableBuilder {
  public:
    explicit TableBuilder(std::string_view point) : point_(point) {}

    void text(std::string_view column, std::string cell) {
        table_.header.push_back(text_of(column));
        table_.row.push_back(std::move(cell));
    }
    void real(std::string_view column, const std::string& cell) {
        text(column, batch_real(cell, point_));
    }
    BeamTable take() { return std::move(table_); }

  private:
    std::string_view point_;
    BeamTable table_;
};

void add_beam(TableBuilder& t, const BeamFile& file) {
    const beam::BeamTexts& in = file.input;
    t.text(header_rules::plain_columns[0].name, file.heading.member);
    t.text("span", in.span);
    t.text("support", text_of(header_rules::support_words[in.fixed]));
    t.real("I", in.i);
    t.real("E", in.e);
    for (std::size_t n = 0; n < in.loads.size(); ++n) {
        const beam::LoadTexts& load = in.loads[n];
        const auto column = [n](std::string_view stem) {
            return header_rules::load_column(stem, int(n) + 1).toStdString();
        };
        const auto cell = [&load](const std::string& value) {
            return load.enabled ? value : std::string();
        };
        const auto code = static_cast<std::size_t>(beam::code_of(load.type));
        t.text(column("type"), cell(text_of(header_rules::load_type_words[code])));
        t.text(column("a"), cell(load.a));
        t.text(column("b"), cell(load.b));
        t.text(column("w"), cell(load.w));
    }
}

// The section's shape and the fields of that shape; a rolled shape's name in place of its
// dimensions, which the batch wants blank beside it.
void add_section(TableBuilder& t, const beam::SectionTexts& s) {
    using beam::SectionShape;
    const bool rolled = !s.rolled.empty();
    const bool typed = s.shape == SectionShape::typed;
    const bool circle = s.shape == SectionShape::circle;
    const bool i_shape = s.shape == SectionShape::i_shape && !rolled;
    const bool sides = s.shape == SectionShape::rectangle || i_shape;
    std::string word = rolled ? s.rolled : std::string();
    if (!rolled && !typed)
        word = text_of(header_rules::section_words[static_cast<std::size_t>(s.shape)]);
    t.text(header_rules::section_column, word);
    const auto only = [](bool used, const std::string& text) {
        return used ? text : std::string();
    };
    const std::string* const dimensions[] = {&s.b, &s.h, &s.d, &s.t1, &s.t2};
    const bool used[] = {sides, sides, circle, i_shape, i_shape};
    for (std::size_t k = 0; k < std::size(dimensions); ++k)
        t.real(header_rules::dimension_columns[k], only(used[k], *dimensions[k]));
    const std::string* const typed_fields[] = {&s.z, &s.a, &s.kappa};
    for (std::size_t k = 0; k < std::size(typed_fields); ++k)
        t.real(header_rules::typed_section_columns[k], only(typed, *typed_fields[k]));
}

void add_checks(TableBuilder& t, const beam::CheckTexts& c) {
    add_section(t, c.section);
    const beam::LimitTexts& l = c.limits;
    const std::string* const limits[] = {&l.fb, &l.fs, &l.n, &l.limit_mm, &l.creep};
    for (std::size_t k = 0; k < std::size(limits); ++k)
        t.real(header_rules::limit_columns[k], *limits[k]);
    t.text(header_rules::material_columns[0], c.material);
    t.text(header_rules::material_columns[1], c.duration);
    t.real(header_rules::material_columns[2], c.lb);
}

// The text of a number that a sheet's reader gives back as it is: "3000", "0.5",
// "66666666.6666667"; not "1.50", "０", " 12" or "007".
bool reads_back_as_number(const std::string& text) {
    if (text.empty() || text.size() > 32 || std::count(text.begin(), text.end(), '.') > 1 ||
        !std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
        return false;
    const QString cell = QString::fromLatin1(text.data(), qsizetype(text.size()));
    return stored_number_text(cell) == cell;
}

// A workbook made by libxlsxwriter in a private folder of the system's temporary folder.
class Workbook {
  public:
    explicit Workbook(const QString& shown) : shown_(shown) {}
    ~Workbook() {
        if (book_)
            lxw_workbook_free(book_);
        if (!folder_path_.isEmpty()) {
            folder_->remove();
            forget_temporary(folder_path_);
        }
    }

    beam::Result<QByteArray> make(const BeamTable& table);

  private:
    beam::Failure failure(const QString& why) const {
        return file_failure(shown_, cannot_write(shown_, why));
    }
    beam::Result<void> open();
    beam::Result<void> fill(const BeamTable& table);

    QString shown_;
    std::optional<QTemporaryDir> folder_;
    QByteArray folder_path_, path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
};

beam::Result<void> Workbook::open() {
    // Empty when TMPDIR names no folder: never the root instead.
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty())
        return beam::unexpected(failure(QStringLiteral("一時フォルダ %1（TMPDIR）がありません")
                                            .arg(shown_path(qEnvironmentVariable("TMPDIR")))));
    // The library makes its files in the folder, which a signal must not remove meanwhile.
    TemporaryWork work;
    folder_.emplace(temporary + QStringLiteral("/simple-beam-XXXXXX"));
    if (!folder_->isValid())
        return beam::unexpected(
            failure(QStringLiteral("一時フォルダ %1 に作業用のフォルダを作れません: %2")
                        .arg(shown_path(temporary),
                             errno ? system_reason(errno) : folder_->errorString())));
    folder_path_ = QFile::encodeName(folder_->path());
    work.made(folder_path_);
    path_ = QFile::encodeName(folder_->filePath(QStringLiteral("beam.xlsx")));
    lxw_workbook_options options{};
    options.tmpdir = folder_path_.data();
    book_ = workbook_new_opt(path_.constData(), &options);
    if (book_)
        sheet_ = workbook_add_worksheet(book_, nullptr);
    if (!sheet_)
        return beam::unexpected(failure(QStringLiteral("一時フォルダ %1 にブックを作れません")
                                            .arg(shown_path(QDir::tempPath()))));
    return {};
}

beam::Result<void> Workbook::fill(const BeamTable& table) {
    lxw_format* bold = workbook_add_format(book_);
    format_set_bold(bold);
    lxw_error error = LXW_NO_ERROR;
    for (std::size_t k = 0; k < table.header.size() && !error; ++k) {
        const auto column = lxw_col_t(k);
        const QString heading = QString::fromStdString(table.header[k]);
        const QString cell = QString::fromStdString(table.row[k]);
        error = worksheet_write_string(sheet_, 0, column, sheet_text(heading).c_str(), bold);
        if (!error && reads_back_as_number(table.row[k])) {
            lxw_format* format = workbook_add_format(book_);
            format_set_num_format(format, number_format(decimals_of(table.row[k])).c_str());
            error = worksheet_write_number(sheet_, 1, column, cell.toDouble(), format);
        } else if (!error && !cell.isEmpty()) {
            error = worksheet_write_string(sheet_, 1, column, sheet_text(cell).c_str(), nullptr);
        }
        const double width = std::max({8.43, display_width(heading) * 1.1, display_width(cell)});
        worksheet_set_column(sheet_, column, column, std::min(255.0, width + 1), nullptr);
    }
    if (error)
        return beam::unexpected(failure(workbook_failure(error, 0)));
    return {};
}

beam::Result<QByteArray> Workbook::make(const BeamTable& table) {
    if (auto opened = open(); !opened)
        return beam::unexpected(opened.error());
    if (auto filled = fill(table); !filled)
        return beam::unexpected(filled.error());
    lxw_error closed;
    int system_error = 0;
    {
        const TemporaryWork work; // the parts of the workbook are made in the folder
        errno = 0;
        closed = workbook_close(std::exchange(book_, nullptr));
        system_error = errno;
    }
    if (closed != LXW_NO_ERROR)
        return beam::unexpected(failure(workbook_failure(closed, system_error)));
    QFile made(QFile::decodeName(path_));
    if (!made.open(QIODevice::ReadOnly))
        return beam::unexpected(failure(made.errorString()));
    return made.readAll();
}

} // namespace

BeamTable beam_table(const BeamFile& file, std::string_view point) {
    TableBuilder t(point);
    add_beam(t, file);
    if (file.checks)
        add_checks(t, *file.checks);
    t.text("project", file.heading.project);
    t.text("designer", file.heading.designer);
    return t.take();
}

QByteArray beam_csv(const BeamTable& table) {
    const std::string text = "\xEF\xBB\xBF" + csv_record(table.header) + csv_record(table.row);
    return QByteArray::fromStdString(text);
}

beam::Result<QByteArray> beam_xlsx(const BeamTable& table, const QString& shown) {
    return Workbook(shown).make(table);
}

beam::Result<void> write_beam_file(const QString& path, const BeamFile& file,
                                   std::string_view point) {
    const BeamTable table = beam_table(file, point);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv")
        return write_file(path, beam_csv(table), Links::follow_to_files);
    if (suffix != u"xlsx")
        return beam::unexpected(
            file_failure(path, cannot_write(path, QStringLiteral("保存できる形式は CSV (.csv) と "
                                                                 "Excel ブック (.xlsx) です"))));
    const auto bytes = beam_xlsx(table, path);
    if (!bytes)
        return beam::unexpected(bytes.error());
    return write_file(path, *bytes, Links::follow_to_files);
}
