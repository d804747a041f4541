#include "batch/batch_table.h"

#include <QStringList>

#include <algorithm>
#include <utility>

#include "batch/batch_messages.h"
#include "batch/header_rules.h"
#include "design/material_checks.h"
#include "design/rolled_shapes.h"
#include "model/field_text.h"
#include "model/input_limits.h"
#include "model/load_type.h"
#include "tables/cell_text.h"
#include "tables/csv_reader.h"

namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cell as a field would hold it: without blanks around it, full-width digits and full
// stops as ASCII.
std::string field_text(const QString& cell) {
    return beam::ascii_number(beam::trim_blanks(cell.toStdString()));
}

bool same_word(const QString& cell, std::string_view word) {
    return cell.compare(from_utf8(word), Qt::CaseInsensitive) == 0;
}

// The text of a field that takes typed digits only, as the core reads it; or why the field
// could not hold it. An empty cell stays empty: the core refuses it as the window does.
using Field = beam::Expected<std::string, QString>;

// Numbers come as a spreadsheet shows them: "3,640", "45.0".
Field whole_field(const QString& column, const QString& cell, int limit) {
    const std::string t = beam::shown_number_text(field_text(cell), beam::NumberField::whole);
    if (beam::has_fraction(t))
        return beam::unexpected(batch_message::fraction_in_whole(column, cell));
    if (!beam::is_digits(t))
        return beam::unexpected(batch_message::not_whole(column, cell));
    if (!beam::fits_limit(t, limit))
        return beam::unexpected(batch_message::too_many_digits(column, cell, limit));
    return t;
}

// I and E: typed digits, or a fraction as the section helper writes it (decimal point '.').
Field real_field(const QString& column, const QString& cell, int limit) {
    std::string t = beam::shown_number_text(field_text(cell), beam::NumberField::real);
    qsizetype digits = 0, points = 0;
    for (char c : t) {
        if (beam::is_digit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return beam::unexpected(batch_message::not_number(column, cell));
    }
    if (points > 1 || (points == 1 && digits == 0))
        return beam::unexpected(batch_message::not_number(column, cell));
    if (digits > limit)
        return beam::unexpected(batch_message::too_many_digits(column, cell, limit));
    return t;
}

std::optional<beam::LoadType> load_type_word(const QString& cell) {
    for (beam::LoadType type : beam::load_types) {
        const auto k = static_cast<std::size_t>(beam::code_of(type));
        if (same_word(cell, header_rules::load_type_words[k]) ||
            same_word(cell, beam::load_type_name(type)))
            return type;
    }
    return std::nullopt;
}

std::optional<bool> support_word(const QString& cell) {
    for (bool fixed : {false, true})
        if (same_word(cell, header_rules::support_words[fixed]) ||
            same_word(cell, beam::support_name(fixed)))
            return fixed;
    return std::nullopt;
}

std::optional<beam::SectionShape> section_word(const QString& cell) {
    using beam::SectionShape;
    constexpr std::string_view japanese[] = {"矩形", "円形", "I形"};
    for (SectionShape shape :
         {SectionShape::rectangle, SectionShape::circle, SectionShape::i_shape}) {
        const auto k = static_cast<std::size_t>(shape);
        if (same_word(cell, header_rules::section_words[k]) || same_word(cell, japanese[k]))
            return shape;
    }
    return std::nullopt;
}

// A real of the checks as the model reads it: as a spreadsheet shows it, '.' its point.
std::string real_text(const QString& cell) {
    return beam::shown_number_text(field_text(cell), beam::NumberField::real);
}

QString load_column(const char* kind, std::size_t load) {
    return header_rules::load_column(kind, int(load) + 1);
}

} // namespace

std::vector<BatchColumns::Named> BatchColumns::known_columns() {
    int* const plain[] = {&name_, &span_, &support_, &i_, &e_};
    std::vector<Named> known;
    for (std::size_t k = 0; k < std::size(plain); ++k) {
        const header_rules::PlainColumn& column = header_rules::plain_columns[k];
        known.push_back({from_utf8(column.name), plain[k], column.required});
    }
    int* const heading[] = {&project_, &designer_};
    for (std::size_t k = 0; k < std::size(heading); ++k)
        known.push_back({from_utf8(header_rules::heading_columns[k]), heading[k], false});
    for (std::size_t n = 0; n < loads; ++n) {
        LoadColumns& l = load_[n];
        int* const indexes[] = {&l.type, &l.a, &l.b, &l.w, &l.load_case};
        for (std::size_t k = 0; k < std::size(indexes); ++k)
            known.push_back({header_rules::load_column(header_rules::load_stems[k], int(n) + 1),
                             indexes[k], false});
    }
    add_check_columns(known);
    return known;
}

void BatchColumns::add_check_columns(std::vector<Named>& known) {
    CheckColumns& c = check_;
    known.push_back({from_utf8(header_rules::section_column), &c.section, false});
    int* const limits[] = {&c.fb, &c.fs, &c.n, &c.limit_mm, &c.creep};
    for (std::size_t k = 0; k < std::size(limits); ++k)
        known.push_back({from_utf8(header_rules::limit_columns[k]), limits[k], false});
    int* const dimensions[] = {&c.b, &c.h, &c.d, &c.t1, &c.t2};
    for (std::size_t k = 0; k < std::size(dimensions); ++k)
        known.push_back({from_utf8(header_rules::dimension_columns[k]), dimensions[k], false});
    int* const typed[] = {&c.z, &c.a, &c.kappa};
    for (std::size_t k = 0; k < std::size(typed); ++k)
        known.push_back({from_utf8(header_rules::typed_section_columns[k]), typed[k], false});
    int* const material[] = {&c.material, &c.duration, &c.lb};
    for (std::size_t k = 0; k < std::size(material); ++k)
        known.push_back({from_utf8(header_rules::material_columns[k]), material[k], false});
    int* const combination[] = {&c.snow_region, &c.self_weight};
    for (std::size_t k = 0; k < std::size(combination); ++k)
        known.push_back({from_utf8(header_rules::combination_columns[k]), combination[k], false});
}

namespace {

template <class Names> bool is_one_of(const QString& name, const Names& names) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view n) { return name == from_utf8(n); });
}

// Whether the header has a known column of one of these names.
template <class Names> bool header_has(const std::vector<QString>& header, const Names& names) {
    return std::any_of(header.begin(), header.end(), [&](const QString& heading) {
        const auto known = header_rules::known_column(heading);
        return known && is_one_of(*known, names);
    });
}

} // namespace

// Whether a header takes a dimension or typed section column: only beside the column that
// gives it a meaning (section; a limit), so that a table keeping "B" and "H" as remarks
// reads as it always did.
bool BatchColumns::takes_part(const QString& part, const std::vector<QString>& header) {
    if (is_one_of(part, header_rules::dimension_columns))
        return header_has(header, std::array{header_rules::section_column});
    return header_has(header, header_rules::limit_columns) ||
           header_has(header, std::array{header_rules::material_columns[0]});
}

bool BatchColumns::has_checks() const {
    const CheckColumns& c = check_;
    return c.fb != absent || c.fs != absent || c.n != absent || c.limit_mm != absent ||
           c.creep != absent || c.material != absent || has_combinations();
}

bool BatchColumns::has_combinations() const {
    return check_.snow_region != absent || check_.self_weight != absent ||
           std::any_of(load_.begin(), load_.end(),
                       [](const LoadColumns& l) { return l.load_case != absent; });
}

beam::Expected<BatchColumns, QString>
BatchColumns::from_header(const std::vector<QString>& header) {
    BatchColumns c;
    const std::vector<Named> known = c.known_columns();
    for (qsizetype k = 0; k < qsizetype(header.size()); ++k) {
        const QString cell = without_blanks(header[k]);
        c.names_.push_back(cell);
        c.used_.push_back(false);
        if (cell.isEmpty())
            continue;
        auto name = header_rules::known_column(cell);
        if (const auto part = header_rules::section_part_column(cell)) {
            if (takes_part(*part, header))
                name = part;
        } else if (!name) {
            if (auto why = header_rules::suspect(cell))
                return beam::unexpected(std::move(*why));
        }
        if (!name) {
            c.ignored_.push_back(cell);
            continue;
        }
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const Named& n) { return n.name == *name; });
        if (*it->index != absent)
            return beam::unexpected(batch_message::repeated_column(it->name));
        *it->index = static_cast<int>(k);
        c.names_.back() = it->name;
        c.used_.back() = true;
    }
    // Without an I column, I is the section's, as in a row whose I cell is blank.
    const auto required = [&c](const Named& column) {
        return column.required && !(column.index == &c.i_ && c.check_.section != absent);
    };
    for (const Named& column : known)
        if (required(column) && *column.index == absent)
            return beam::unexpected(batch_message::lacking_column(column.name));
    return c;
}

QString BatchColumns::column_at(qsizetype index) const {
    return table_message::column_label(index < count() ? names_[index] : QString(), index);
}

// A row must have a cell for every named column, and nothing in cells beyond the header.
BatchColumns::Checked BatchColumns::check_cell_count(const CsvRecord& record) const {
    const qsizetype cells = qsizetype(record.cells.size());
    for (qsizetype k = cells; k < count(); ++k)
        if (used_[k])
            return beam::unexpected(batch_message::missing_cell(names_[k]));
    for (qsizetype k = count(); k < cells; ++k)
        if (!without_blanks(record.cells[k]).isEmpty())
            return beam::unexpected(batch_message::unnamed_cell(k + 1));
    if (record.first_dropped_text >= 0)
        return beam::unexpected(batch_message::unnamed_cell(record.first_dropped_text + 1));
    return {};
}

namespace {

// Sets `to` from the field; the message when the field has no place for it.
beam::Expected<void, QString> take(Field field, std::string& to) {
    if (!field)
        return beam::unexpected(std::move(field).error());
    to = std::move(field).value();
    return {};
}

} // namespace

std::optional<QString> unreadable_cell(const CsvRecord& record, qint64 index,
                                       const QString& label) {
    const UnreadableCell* u = record.unreadable_at(index);
    if (!u)
        return std::nullopt;
    if (u->why == UnreadableCell::Why::no_result)
        return table_message::no_formula_result(label);
    const QString shown = index < qint64(record.cells.size()) ? record.cells[index] : QString();
    return table_message::formula_error(label, shown);
}

BatchColumns::Checked BatchColumns::readable(const CsvRecord& record, int index) const {
    if (index == absent)
        return {};
    if (auto why = unreadable_cell(record, index, column_at(index)))
        return beam::unexpected(std::move(*why));
    return {};
}

// The check columns that the row's checks read, in the order the model reads them.
BatchColumns::Checked BatchColumns::readable_checks(const CsvRecord& record,
                                                    bool typed_section) const {
    const CheckColumns& c = check_;
    for (int index : {typed_section ? c.z : absent, typed_section ? c.a : absent,
                      typed_section ? c.kappa : absent, c.fb, c.fs, c.n, c.limit_mm, c.creep,
                      c.material, c.duration, c.lb, c.snow_region, c.self_weight})
        if (auto read = readable(record, index); !read)
            return read;
    for (const LoadColumns& l : load_)
        if (auto read = readable(record, l.load_case); !read)
            return read;
    return {};
}

QString BatchColumns::cell(const CsvRecord& record, int index) {
    return index == absent || index >= qsizetype(record.cells.size()) ? QString()
                                                                      : record.cells[index];
}

// Why the record as a whole cannot be read, if it cannot.
BatchColumns::Checked BatchColumns::check_record(const CsvRecord& record) const {
    if (record.unterminated) {
        const auto last = qsizetype(record.cells.size()) - 1 + record.dropped_cells;
        return beam::unexpected(table_message::unterminated(column_at(last)));
    }
    for (int index : {name_, project_, designer_})
        if (auto read = readable(record, index); !read)
            return read;
    return check_cell_count(record);
}

// The section's word, and its dimensions as texts that the model reads and judges.
BatchColumns::Section BatchColumns::read_section(const CsvRecord& record) const {
    if (auto read = readable(record, check_.section); !read)
        return beam::unexpected(read.error());
    const QString word = without_blanks(cell(record, check_.section));
    if (word.isEmpty())
        return std::optional<beam::SectionTexts>();
    const auto shape = section_word(word);
    if (!shape)
        return rolled_section(record, word);
    beam::SectionTexts s;
    s.shape = *shape;
    const auto dimension = [&](int index, std::string& to) -> Checked {
        if (auto read = readable(record, index); !read)
            return read;
        to = real_text(cell(record, index));
        return {};
    };
    Checked read;
    if (s.shape == beam::SectionShape::circle) {
        read = dimension(check_.d, s.d);
    } else {
        read = dimension(check_.b, s.b);
        if (read)
            read = dimension(check_.h, s.h);
        if (read && s.shape == beam::SectionShape::i_shape) {
            read = dimension(check_.t1, s.t1);
            if (read)
                read = dimension(check_.t2, s.t2);
        }
    }
    if (!read)
        return beam::unexpected(read.error());
    return std::optional(std::move(s));
}

// A rolled shape's name, its dimensions blank. A word led by "H-" that the table does not
// hold is refused as a rolled shape; any other as a shape.
BatchColumns::Section BatchColumns::rolled_section(const CsvRecord& record,
                                                   const QString& word) const {
    const QString typed = cell(record, check_.section);
    const auto shape = beam::find_rolled_shape(word.toStdString());
    if (!shape) {
        if (!word.startsWith(QStringLiteral("H-"), Qt::CaseInsensitive))
            return beam::unexpected(batch_message::unknown_section(typed));
        return beam::unexpected(batch_message::refused_cell(from_utf8(header_rules::section_column),
                                                            typed, from_utf8(shape.error().why)));
    }
    if (auto blank = rolled_dimensions_blank(record); !blank)
        return beam::unexpected(blank.error());
    beam::SectionTexts s;
    s.shape = beam::SectionShape::i_shape;
    s.rolled = word.toStdString();
    return std::optional(std::move(s));
}

// A rolled shape gives its own dimensions: one typed beside it would be taken for nothing.
BatchColumns::Checked BatchColumns::rolled_dimensions_blank(const CsvRecord& record) const {
    const CheckColumns& c = check_;
    for (int index : {c.b, c.h, c.d, c.t1, c.t2}) {
        if (auto read = readable(record, index); !read)
            return read;
        if (const QString text = cell(record, index); !without_blanks(text).isEmpty())
            return beam::unexpected(batch_message::refused_cell(
                names_[index], text, QStringLiteral("形鋼名の断面では空にします")));
    }
    return {};
}

// I as typed; an empty cell, in a row with a section, takes what the helper writes into the
// window's field, which is then read as the field is. A dimension the model cannot read
// refuses the row, naming its column; proportions are for the checks to judge.
BatchColumns::Checked BatchColumns::read_i(const CsvRecord& record, const Section& section,
                                           std::string& i) const {
    const QString column = QStringLiteral("I");
    const int digits = beam::typing_limit::moment_of_area;
    if (auto read = readable(record, i_); !read)
        return read;
    const QString typed = cell(record, i_);
    if (!without_blanks(typed).isEmpty() || (section && !*section))
        return take(real_field(column, typed, digits), i);
    if (!section)
        return beam::unexpected(section.error());
    if (!(*section)->rolled.empty()) {
        const auto rolled = beam::rolled_i_text((*section)->rolled, ".");
        if (!rolled)
            return beam::unexpected(check_refusal(rolled.error(), record));
        return take(real_field(column, QString::fromStdString(*rolled), digits), i);
    }
    const auto helper = beam::section_i_text(**section, ".");
    if (!helper)
        return beam::unexpected(cell_refusal(helper.error(), record));
    return take(real_field(column, QString::fromStdString(*helper), digits), i);
}

// Span, support, I and E, in this order; the message of the first that fails.
BatchColumns::Checked BatchColumns::read_beam(const CsvRecord& record, const Section& section,
                                              beam::BeamTexts& in) const {
    namespace limit = beam::typing_limit;
    if (auto read = readable(record, span_); !read)
        return read;
    if (auto span =
            take(whole_field(QStringLiteral("span"), cell(record, span_), limit::span), in.span);
        !span)
        return span;
    if (auto read = readable(record, support_); !read)
        return read;
    const auto fixed = support_word(without_blanks(cell(record, support_)));
    if (!fixed)
        return beam::unexpected(batch_message::unknown_support(cell(record, support_)));
    in.fixed = *fixed;
    if (auto i = read_i(record, section, in.i); !i)
        return i;
    if (auto read = readable(record, e_); !read)
        return read;
    return take(real_field(QStringLiteral("E"), cell(record, e_), limit::young), in.e);
}

// The checks as typed: the row's section, else Z, A and kappa; then the limits. Only what
// the table cannot give as text is refused here; the model judges the rest.
void BatchColumns::read_checks(const CsvRecord& record, const Section& section,
                               BatchRow& row) const {
    if (!section) {
        row.checks_refused = batch_message::checks_refused(section.error());
        return;
    }
    if (auto read = readable_checks(record, !*section); !read) {
        row.checks_refused = batch_message::checks_refused(read.error());
        return;
    }
    beam::CheckTexts texts;
    if (*section) {
        texts.section = **section;
    } else {
        texts.section.shape = beam::SectionShape::typed;
        texts.section.z = real_text(cell(record, check_.z));
        texts.section.a = real_text(cell(record, check_.a));
        texts.section.kappa = real_text(cell(record, check_.kappa));
    }
    beam::LimitTexts& l = texts.limits;
    l.fb = real_text(cell(record, check_.fb));
    l.fs = real_text(cell(record, check_.fs));
    l.n = real_text(cell(record, check_.n));
    l.limit_mm = real_text(cell(record, check_.limit_mm));
    l.creep = real_text(cell(record, check_.creep));
    texts.material = beam::trim_blanks(cell(record, check_.material).toStdString());
    texts.duration = beam::trim_blanks(cell(record, check_.duration).toStdString());
    texts.lb = real_text(cell(record, check_.lb));
    if (has_combinations()) {
        beam::CombinationTexts& c = texts.combinations.emplace();
        for (std::size_t n = 0; n < loads; ++n)
            c.cases[n] = beam::trim_blanks(cell(record, load_[n].load_case).toStdString());
        c.snow_region = beam::trim_blanks(cell(record, check_.snow_region).toStdString());
        c.self_weight = real_text(cell(record, check_.self_weight));
    }
    row.checks = std::move(texts);
}

int BatchColumns::check_column(std::string_view field) const {
    namespace F = beam::check_field;
    const CheckColumns& c = check_;
    const std::pair<std::string_view, int> columns[] = {
        {F::b, c.b},
        {F::h, c.h},
        {F::d, c.d},
        {F::t1, c.t1},
        {F::t2, c.t2},
        {F::z, c.z},
        {F::a, c.a},
        {F::kappa, c.kappa},
        {F::fb, c.fb},
        {F::fs, c.fs},
        {F::n, c.n},
        {F::limit_mm, c.limit_mm},
        {F::creep, c.creep},
        {header_rules::section_column, c.section},
        {header_rules::material_columns[0], c.material},
        {header_rules::material_columns[1], c.duration},
        {header_rules::material_columns[2], c.lb},
        {header_rules::combination_columns[0], c.snow_region},
        {header_rules::combination_columns[1], c.self_weight}};
    for (const auto& [name, index] : columns)
        if (name == field)
            return index;
    for (std::size_t n = 0; n < loads; ++n)
        if (field == "case" + std::to_string(n + 1))
            return load_[n].load_case;
    return absent;
}

QString BatchColumns::cell_refusal(const beam::Failure& refusal, const CsvRecord& record) const {
    const int index = check_column(refusal.what);
    const QString column = from_utf8(refusal.what);
    const QString why = from_utf8(refusal.why);
    const QString text = cell(record, index);
    if (index == absent)
        return batch_message::no_column(column, why);
    if (without_blanks(text).isEmpty())
        return batch_message::empty_cell(column, why);
    return batch_message::refused_cell(column, text, why);
}

QString BatchColumns::check_refusal(const beam::Failure& refusal, const CsvRecord& record) const {
    return batch_message::checks_refused(cell_refusal(refusal, record));
}

// Load n: off when its type is blank, else its type and the values that type uses.
BatchColumns::Checked BatchColumns::read_load(const CsvRecord& record, std::size_t n,
                                              beam::LoadTexts& load) const {
    const LoadColumns& columns = load_[n];
    // An unused field holds what the window starts with; its slot never reads it.
    load.a = load.b = load.w = beam::start_text::load;
    if (auto read = readable(record, columns.type); !read)
        return read;
    const QString word = without_blanks(cell(record, columns.type));
    if (word.isEmpty())
        return {};
    const auto type = load_type_word(word);
    if (!type)
        return beam::unexpected(
            batch_message::unknown_type(load_column("type", n), cell(record, columns.type)));
    load.enabled = true;
    load.type = *type;
    const auto field = [&](const char* kind, int index, std::string& to) -> Checked {
        if (auto read = readable(record, index); !read)
            return read;
        return take(
            whole_field(load_column(kind, n), cell(record, index), beam::typing_limit::load), to);
    };
    if (beam::uses_left(load.type))
        if (auto a = field("a", columns.a, load.a); !a)
            return a;
    if (beam::uses_width(load.type))
        if (auto b = field("b", columns.b, load.b); !b)
            return b;
    return field("w", columns.w, load.w);
}

BatchRow BatchColumns::read(const CsvRecord& record) const {
    BatchRow row{cell(record, name_), {}, {}, {}, {}, {}};
    row.project = cell(record, project_);
    row.designer = cell(record, designer_);
    Checked read = check_record(record);
    const Section section = read_section(record);
    if (read)
        read = read_beam(record, section, *row.input);
    for (std::size_t n = 0; read && n < loads; ++n)
        read = read_load(record, n, row.input->loads[n]);
    if (!read)
        row.input = beam::unexpected(read.error());
    else if (has_checks())
        read_checks(record, section, row);
    return row;
}

bool BatchColumns::is_units_row(const std::vector<QString>& cells) const {
    bool unit = false;
    for (qsizetype k = 0; k < count() && k < qsizetype(cells.size()); ++k) {
        const QString c = without_blanks(cells[k]);
        if (!used_[k] || is_heading_column(k) || c.isEmpty() || header_rules::is_dash(c))
            continue;
        if (!header_rules::is_unit(c))
            return false;
        unit = true;
    }
    return unit;
}

std::optional<QString> BatchColumns::heading(const CsvRecord& record) const {
    if (record.unterminated || record.first_dropped_text >= 0)
        return std::nullopt;
    QString text;
    for (qsizetype k = 0; k < qsizetype(record.cells.size()); ++k) {
        const QString c = without_blanks(record.cells[k]);
        if (c.isEmpty() || (k != name_ && is_heading_column(k)))
            continue;
        if (k >= count() || (used_[k] && k != name_))
            return std::nullopt;
        if (text.isEmpty() || k == name_)
            text = c;
    }
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool BatchColumns::is_heading_column(qsizetype index) const {
    return index == name_ || index == project_ || index == designer_;
}

beam::MemberHeading BatchRow::heading() const {
    return {project.toStdString(), name.toStdString(), designer.toStdString()};
}
