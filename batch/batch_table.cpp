#include "batch/batch_table.h"

#include <QStringList>

#include "batch/batch_messages.h"
#include "batch/cell_text.h"
#include "batch/csv_reader.h"
#include "batch/header_rules.h"
#include "model/field_text.h"
#include "model/input_limits.h"
#include "model/load_type.h"

namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cell as a field would hold it: without blanks around it, full-width digits as ASCII.
std::string field_text(const QString& cell) {
    return beam::ascii_digits(beam::trim_blanks(cell.toStdString()));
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
    constexpr std::string_view english[] = {"uniform", "point", "partial"};
    for (beam::LoadType type : beam::load_types) {
        const auto k = static_cast<std::size_t>(beam::code_of(type));
        if (same_word(cell, english[k]) || same_word(cell, beam::load_type_name(type)))
            return type;
    }
    return std::nullopt;
}

std::optional<bool> support_word(const QString& cell) {
    if (same_word(cell, "pin") || same_word(cell, beam::support_name(false)))
        return false;
    if (same_word(cell, "fix") || same_word(cell, beam::support_name(true)))
        return true;
    return std::nullopt;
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
    for (std::size_t n = 0; n < loads; ++n) {
        LoadColumns& l = load_[n];
        int* const indexes[] = {&l.type, &l.a, &l.b, &l.w};
        for (std::size_t k = 0; k < std::size(indexes); ++k)
            known.push_back({header_rules::load_column(header_rules::load_stems[k], int(n) + 1),
                             indexes[k], false});
    }
    return known;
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
        const auto name = header_rules::known_column(cell);
        if (!name) {
            if (auto why = header_rules::suspect(cell))
                return beam::unexpected(std::move(*why));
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
    for (const Named& column : known)
        if (column.required && *column.index == absent)
            return beam::unexpected(batch_message::lacking_column(column.name));
    return c;
}

QString BatchColumns::column_at(qsizetype index) const {
    return batch_message::column_label(index < count() ? names_[index] : QString(), index);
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

QString BatchColumns::cell(const CsvRecord& record, int index) {
    return index == absent || index >= qsizetype(record.cells.size()) ? QString()
                                                                      : record.cells[index];
}

// Why the record as a whole cannot be read, if it cannot.
BatchColumns::Checked BatchColumns::check_record(const CsvRecord& record) const {
    if (record.unterminated) {
        const auto last = qsizetype(record.cells.size()) - 1 + record.dropped_cells;
        return beam::unexpected(batch_message::unterminated(column_at(last)));
    }
    return check_cell_count(record);
}

// Span, support, I and E, in this order; the message of the first that fails.
BatchColumns::Checked BatchColumns::read_beam(const CsvRecord& record, beam::BeamTexts& in) const {
    namespace limit = beam::typing_limit;
    if (auto span =
            take(whole_field(QStringLiteral("span"), cell(record, span_), limit::span), in.span);
        !span)
        return span;
    const auto fixed = support_word(without_blanks(cell(record, support_)));
    if (!fixed)
        return beam::unexpected(batch_message::unknown_support(cell(record, support_)));
    in.fixed = *fixed;
    if (auto i =
            take(real_field(QStringLiteral("I"), cell(record, i_), limit::moment_of_area), in.i);
        !i)
        return i;
    return take(real_field(QStringLiteral("E"), cell(record, e_), limit::young), in.e);
}

// Load n: off when its type is blank, else its type and the values that type uses.
BatchColumns::Checked BatchColumns::read_load(const CsvRecord& record, std::size_t n,
                                              beam::LoadTexts& load) const {
    const LoadColumns& columns = load_[n];
    // An unused field holds what the window starts with; its slot never reads it.
    load.a = load.b = load.w = beam::start_text::load;
    const QString word = without_blanks(cell(record, columns.type));
    if (word.isEmpty())
        return {};
    const auto type = load_type_word(word);
    if (!type)
        return beam::unexpected(
            batch_message::unknown_type(load_column("type", n), cell(record, columns.type)));
    load.enabled = true;
    load.type = *type;
    const auto field = [&](const char* kind, int index, std::string& to) {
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
    BatchRow row{cell(record, name_), {}};
    Checked read = check_record(record);
    if (read)
        read = read_beam(record, *row.input);
    for (std::size_t n = 0; read && n < loads; ++n)
        read = read_load(record, n, row.input->loads[n]);
    if (!read)
        row.input = beam::unexpected(read.error());
    return row;
}

bool BatchColumns::is_units_row(const std::vector<QString>& cells) const {
    bool unit = false;
    for (qsizetype k = 0; k < count() && k < qsizetype(cells.size()); ++k) {
        const QString c = without_blanks(cells[k]);
        if (!used_[k] || k == name_ || c.isEmpty() || header_rules::is_dash(c))
            continue;
        if (!header_rules::is_unit(c))
            return false;
        unit = true;
    }
    return unit;
}
