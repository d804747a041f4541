#include "batch/header_rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

#include "batch/batch_messages.h"
#include "tables/cell_text.h"

namespace header_rules {

namespace {

QString from_ascii(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool is_ascii_letter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool is_ascii_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A heading read as letters, a number and the rest.
struct Parts {
    QString letters, number, rest;
};

Parts parts_of(const QString& heading) {
    QString folded;
    for (const QChar c : heading.normalized(QString::NormalizationForm_KC).toCaseFolded())
        if (!c.isSpace() && !is_blank(c))
            folded += c;
    Parts p;
    qsizetype k = 0;
    // limit_mm is one word.
    while (k < folded.size() && (is_ascii_letter(folded[k]) || folded[k] == u'_'))
        p.letters += folded[k++];
    while (k < folded.size() && is_ascii_digit(folded[k]))
        p.number += folded[k++];
    p.rest = folded.mid(k);
    return p;
}

// The load's number, 1 ... load_count, that the digits give; 0 for any other.
int load_number(const QString& digits) {
    QString n = digits;
    while (n.startsWith(u'0'))
        n.remove(0, 1);
    const int value = n.size() <= 2 ? n.toInt() : 0;
    return value <= load_count ? value : 0;
}

// Edits (a letter added, dropped, changed, or two neighbours swapped) that turn a into b.
qsizetype edits(const QString& a, const QString& b) {
    const qsizetype m = a.size(), n = b.size();
    std::vector<std::vector<qsizetype>> d(m + 1, std::vector<qsizetype>(n + 1));
    for (qsizetype i = 0; i <= m; ++i)
        d[i][0] = i;
    for (qsizetype j = 0; j <= n; ++j)
        d[0][j] = j;
    for (qsizetype i = 1; i <= m; ++i)
        for (qsizetype j = 1; j <= n; ++j) {
            const qsizetype change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[m][n];
}

// The name of four letters or more that the letters may be a slip for.
std::optional<std::string_view> misspelt_name(const QString& letters) {
    // Two edits for section would take "selection" for it.
    constexpr std::string_view names[] = {"name",     "span",    "support", "type",
                                          "section",  "creep",   "kappa",   "material",
                                          "duration", "project", "designer"};
    for (std::string_view name : names) {
        const qsizetype allowed = name == "support" ? 2 : 1;
        if (std::abs(letters.size() - qsizetype(name.size())) <= allowed &&
            edits(letters, from_ascii(name)) <= allowed)
            return name;
    }
    return std::nullopt;
}

bool is_load_stem(std::string_view stem) {
    return std::find(std::begin(load_stems), std::end(load_stems), stem) != std::end(load_stems);
}

// The message for a heading whose letters are those of `stem` and whose number is `digits`.
QString suspect_of(const QString& heading, std::string_view stem, const QString& digits) {
    if (!is_load_stem(stem)) {
        if (const auto known = known_column(from_ascii(stem)))
            return batch_message::misspelt_column(heading, *known);
        if (const auto part = section_part_column(from_ascii(stem)))
            return batch_message::misspelt_column(heading, *part);
    }
    if (const int n = load_number(digits); n > 0)
        return batch_message::misspelt_column(heading, load_column(stem, n));
    return batch_message::load_out_of_range(heading, load_column(stem, 1),
                                            load_column(stem, load_count));
}

} // namespace

QString load_column(std::string_view stem, int number) {
    return from_ascii(stem) + QString::number(number);
}

namespace {

template <class Names> std::optional<QString> one_of(const QString& cell, const Names& names) {
    for (std::string_view name : names)
        if (cell.compare(from_ascii(name), Qt::CaseInsensitive) == 0)
            return from_ascii(name);
    return std::nullopt;
}

} // namespace

std::optional<QString> known_column(const QString& heading) {
    const QString cell = without_blanks(heading);
    for (const PlainColumn& column : plain_columns)
        if (cell.compare(from_ascii(column.name), Qt::CaseInsensitive) == 0)
            return from_ascii(column.name);
    if (auto heading_column = one_of(cell, heading_columns))
        return heading_column;
    if (cell.compare(from_ascii(section_column), Qt::CaseInsensitive) == 0)
        return from_ascii(section_column);
    if (auto limit = one_of(cell, limit_columns))
        return limit;
    if (auto material = one_of(cell, material_columns))
        return material;
    if (auto combination = one_of(cell, combination_columns))
        return combination;
    for (std::string_view stem : load_stems)
        for (int n = 1; n <= load_count; ++n)
            if (const QString name = load_column(stem, n);
                cell.compare(name, Qt::CaseInsensitive) == 0)
                return name;
    return std::nullopt;
}

std::optional<QString> section_part_column(const QString& heading) {
    const QString cell = without_blanks(heading);
    if (auto dimension = one_of(cell, dimension_columns))
        return dimension;
    return one_of(cell, typed_section_columns);
}

std::optional<QString> suspect(const QString& heading) {
    if (section_part_column(heading))
        return std::nullopt;
    const Parts p = parts_of(heading);
    if (p.letters.isEmpty() || (!p.rest.isEmpty() && p.rest[0].unicode() < 0x80 &&
                                (is_ascii_letter(p.rest[0]) || is_ascii_digit(p.rest[0]))))
        return std::nullopt;
    const std::string letters = p.letters.toStdString();
    if (const auto known = known_column(p.letters + p.number))
        return batch_message::misspelt_column(heading, *known);
    if (is_load_stem(letters) && !p.number.isEmpty())
        return suspect_of(heading, letters, p.number);
    if (const auto name = misspelt_name(p.letters))
        return suspect_of(heading, *name, p.number);
    return std::nullopt;
}

int required_columns_held(const std::vector<QString>& cells) {
    const auto has = [&cells](std::string_view name) {
        return std::any_of(cells.begin(), cells.end(), [&](const QString& cell) {
            return known_column(cell) == from_ascii(name);
        });
    };
    int held = 0;
    for (const PlainColumn& column : plain_columns)
        held += column.required &&
                (has(column.name) || (column.name == i_column && has(section_column)));
    return held;
}

bool holds_required_columns(const std::vector<QString>& cells) {
    const auto required = std::count_if(std::begin(plain_columns), std::end(plain_columns),
                                        [](const PlainColumn& c) { return c.required; });
    return required_columns_held(cells) == required;
}

namespace {

QString folded(const QString& cell) {
    return without_blanks(cell.normalized(QString::NormalizationForm_KC).toCaseFolded());
}

// One factor of a unit: a unit word and its power ("cm2", "mm^4").
bool is_unit_factor(QStringView factor) {
    static const QStringList words = {
        QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m"),   QStringLiteral("km"),
        QStringLiteral("g"),  QStringLiteral("kg"), QStringLiteral("gf"),  QStringLiteral("kgf"),
        QStringLiteral("t"),  QStringLiteral("tf"), QStringLiteral("n"),   QStringLiteral("kn"),
        QStringLiteral("mn"), QStringLiteral("pa"), QStringLiteral("kpa"), QStringLiteral("mpa"),
        QStringLiteral("gpa")};
    qsizetype end = factor.size();
    while (end > 0 && is_ascii_digit(factor[end - 1]))
        --end;
    if (end < factor.size() && end > 0 && factor[end - 1] == u'^')
        --end;
    return words.contains(factor.first(end));
}

} // namespace

bool is_unit(const QString& cell) {
    constexpr qsizetype longest = 32;
    QString unit = folded(cell);
    if (unit.isEmpty() || unit.size() > longest)
        return false;
    if ((unit.startsWith(u'(') && unit.endsWith(u')')) ||
        (unit.startsWith(u'[') && unit.endsWith(u']')))
        unit = unit.mid(1, unit.size() - 2);
    static const QRegularExpression between(QStringLiteral("[/・·*.×]"));
    const QStringList factors = unit.split(between);
    return std::all_of(factors.begin(), factors.end(),
                       [](const QString& f) { return is_unit_factor(f); });
}

bool is_dash(const QString& cell) {
    static const QStringList dashes = {QStringLiteral("-"), QStringLiteral("‐"),
                                       QStringLiteral("—"), QStringLiteral("―"),
                                       QStringLiteral("ー")};
    return dashes.contains(folded(cell));
}

} // namespace header_rules
