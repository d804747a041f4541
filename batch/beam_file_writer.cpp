#include "batch/beam_file_writer.h"

#include <QFileInfo>

#include <utility>

#include "batch/header_rules.h"
#include "files/output_file.h"
#include "files/output_target.h"
#include "tables/csv_writer.h"
#include "tables/workbook_writer.h"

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

// Each load's case beside the loads that are on, as the other cells of a load.
void add_combinations(TableBuilder& t, const beam::CombinationTexts& c, const beam::BeamTexts& in) {
    for (std::size_t n = 0; n < in.loads.size(); ++n)
        t.text(header_rules::load_column("case", int(n) + 1).toStdString(),
               in.loads[n].enabled ? c.cases[n] : std::string());
    t.text(header_rules::combination_columns[0], c.snow_region);
    t.real(header_rules::combination_columns[1], c.self_weight);
}

std::vector<QString> workbook_header(const BeamTable& table) {
    std::vector<QString> header;
    for (const std::string& column : table.header)
        header.push_back(QString::fromStdString(column));
    return header;
}

// Each cell as typed: a number only where a spreadsheet shows the same text.
WorkbookRow workbook_row(const BeamTable& table) {
    WorkbookRow row;
    for (const std::string& cell : table.row)
        row.push_back(WorkbookCell::typed(cell));
    return row;
}

} // namespace

BeamTable beam_table(const BeamFile& file, std::string_view point) {
    TableBuilder t(point);
    add_beam(t, file);
    if (file.checks) {
        add_checks(t, *file.checks);
        if (file.checks->combinations)
            add_combinations(t, *file.checks->combinations, file.input);
    }
    t.text("project", file.heading.project);
    t.text("designer", file.heading.designer);
    return t.take();
}

QByteArray beam_csv(const BeamTable& table) {
    const std::string text = "\xEF\xBB\xBF" + csv_record(table.header) + csv_record(table.row);
    return QByteArray::fromStdString(text);
}

beam::Result<QByteArray> beam_xlsx(const BeamTable& table, const QString& shown) {
    return workbook_bytes(workbook_header(table), {workbook_row(table)}, shown);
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
    return write_workbook(path, workbook_header(table), {workbook_row(table)},
                          Links::follow_to_files);
}
