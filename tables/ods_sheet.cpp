#include <set>
#include <vector>

#include "tables/formula_results.h"
#include "tables/sheet_row.h"
#include "tables/sheet_rows.h"
#include "tables/spreadsheet_limits.h"
#include "tables/spreadsheet_messages.h"
#include "tables/zip_xml.h"

namespace {

using Token = QXmlStreamReader::TokenType;

const QString table_space = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString text_space = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString office_space = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString calcext_space =
    QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");
const QString style_space = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

// A repetition count: 1 when absent or out of reason.
qint64 repeats(const QXmlStreamAttributes& a, const QString& name) {
    bool ok = false;
    const qint64 n = a.value(table_space, name).toLongLong(&ok);
    return ok && n >= 1 ? std::min(n, qint64(1) << 31) : 1;
}

// The attribute that a cell of this value-type keeps its value in; a string's text is its
// value when it has none.
QString value_attribute(QStringView type) {
    if (type == u"float" || type == u"percentage" || type == u"currency")
        return QStringLiteral("value");
    if (type == u"boolean" || type == u"date" || type == u"time")
        return type.toString() + QStringLiteral("-value");
    return QStringLiteral("string-value");
}

bool is_table(const QXmlStreamReader& xml) {
    return xml.name() == u"table" && xml.namespaceUri() == table_space;
}

// The tables of content.xml, one after another, and the rows of the one being read. A row or
// a cell may stand for many (number-rows-repeated, number-columns-repeated); an empty one only
// moves the place, one that holds something is given each time, and counted so.
class OdsRows : public SheetRows {
  public:
    explicit OdsRows(ZipXml& zip) : zip_(zip) {}
    std::optional<SheetInfo> next_sheet() override;
    beam::Result<void> restart() override;
    std::optional<CsvRecord> next(qsizetype cap) override;
    qint64 filled() const override { return filled_; }
    qint64 row() const override { return row_; }

  private:
    void skip_table();
    void read_table_style();
    void start_row();
    void start_cell();
    void read_formula(const QXmlStreamAttributes& a);
    void start_text_element(QStringView name);
    void end_cell();

    ZipXml& zip_;
    // The automatic styles of tables that hide their table; they come before the tables.
    std::set<QString> hiding_styles_;
    QString table_style_; // the table style being read
    SheetRow builder_;
    std::optional<CsvRecord> repeated_;
    qint64 repeats_left_ = 0;
    qint64 row_ = 0, next_row_ = 1, row_repeats_ = 1, column_ = 0, filled_ = 0;
    bool hidden_row_ = false;
    // The cell being read: its repetition, its stored value, its text as shown, and whether
    // it holds no value (an error, a formula without its result).
    qint64 cell_repeats_ = 1;
    bool covered_ = false, has_value_ = false;
    std::optional<UnreadableCell::Why> unreadable_;
    bool maybe_error_ = false;
    // Of a formula's cell, what tells whether its result was stored.
    std::optional<formula_result::OdsCell> formula_;
    QString value_, text_;
    int in_cell_ = 0, in_annotation_ = 0, paragraphs_ = 0;
    int depth_ = 0; // of the elements open inside the table
    bool ended_ = true;
};

// The table's style hides it when its table properties say display="false".
void OdsRows::read_table_style() {
    const QXmlStreamReader& xml = zip_.xml();
    if (xml.name() == u"style" && xml.namespaceUri() == style_space) {
        const auto a = xml.attributes();
        table_style_ = a.value(style_space, QStringLiteral("family")) == u"table"
                           ? a.value(style_space, QStringLiteral("name")).toString()
                           : QString();
    } else if (xml.name() == u"table-properties" && xml.namespaceUri() == style_space &&
               !table_style_.isEmpty() &&
               xml.attributes().value(table_space, QStringLiteral("display")) == u"false") {
        hiding_styles_.insert(table_style_);
    }
}

// Reads on to the end of the table being read.
void OdsRows::skip_table() {
    while (!ended_) {
        const Token t = zip_.next();
        if (t == Token::Invalid || t == Token::EndDocument)
            ended_ = true;
        else if (t == Token::StartElement)
            ++depth_;
        else if (t == Token::EndElement && depth_-- == 0)
            ended_ = true;
    }
}

std::optional<SheetInfo> OdsRows::next_sheet() {
    skip_table();
    for (Token t = zip_.next(); t != Token::Invalid && t != Token::EndDocument; t = zip_.next()) {
        if (t != Token::StartElement)
            continue;
        if (!is_table(zip_.xml())) {
            read_table_style();
            continue;
        }
        const auto a = zip_.xml().attributes();
        SheetInfo info{a.value(table_space, QStringLiteral("name")).toString(),
                       hiding_styles_.count(
                           a.value(table_space, QStringLiteral("style-name")).toString()) > 0};
        repeated_.reset();
        repeats_left_ = 0;
        row_ = filled_ = 0;
        next_row_ = 1;
        in_cell_ = in_annotation_ = depth_ = 0;
        ended_ = false;
        return info;
    }
    return std::nullopt;
}

beam::Result<void> OdsRows::restart() {
    if (auto started = zip_.start(QStringLiteral("content.xml")); !started)
        return started;
    hiding_styles_.clear();
    table_style_.clear();
    repeated_.reset();
    repeats_left_ = 0;
    ended_ = true;
    return {};
}

// Calc hides a row as collapsed; a filter, as filtered.
void OdsRows::start_row() {
    const auto a = zip_.xml().attributes();
    row_ = next_row_;
    row_repeats_ = repeats(a, QStringLiteral("number-rows-repeated"));
    const auto visibility = a.value(table_space, QStringLiteral("visibility"));
    hidden_row_ = visibility == u"collapse" || visibility == u"filter";
    column_ = 0;
}

void OdsRows::start_cell() {
    const auto a = zip_.xml().attributes();
    in_cell_ = 1;
    cell_repeats_ = repeats(a, QStringLiteral("number-columns-repeated"));
    covered_ = zip_.xml().name() == u"covered-table-cell";
    text_.clear();
    paragraphs_ = 0;
    const auto office = office_space;
    const auto type = a.value(office, QStringLiteral("value-type"));
    const QString held = value_attribute(type);
    const bool stored = a.hasAttribute(office, held);
    const QString value = a.value(office, held).toString();
    if (type == u"float" || type == u"percentage" || type == u"currency")
        value_ = stored_number_text(value);
    else if (type == u"boolean")
        value_ = value == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    else
        value_ = value;
    // A number, a truth value or a date is read from its attribute, even without it; a text
    // from its attribute when it has one, else from its paragraphs.
    has_value_ = stored || (!type.isEmpty() && type != u"string");
    read_formula(a);
    if (formula_)
        *formula_ = {type.toString(), stored ? std::optional(value) : std::nullopt, false, {}};
}

// Calc marks an error with calcext:value-type; without it (older files), an error is a
// formula's empty string shown as Calc shows errors. Whether any other formula has its result
// is told when its text has been read.
void OdsRows::read_formula(const QXmlStreamAttributes& a) {
    unreadable_.reset();
    formula_.reset();
    maybe_error_ = false;
    if (a.value(calcext_space, QStringLiteral("value-type")) == u"error") {
        unreadable_ = UnreadableCell::Why::error;
        return;
    }
    if (!a.hasAttribute(table_space, QStringLiteral("formula")))
        return;
    formula_.emplace();
    maybe_error_ = a.value(office_space, QStringLiteral("value-type")) == u"string" &&
                   a.hasAttribute(office_space, QStringLiteral("string-value")) &&
                   a.value(office_space, QStringLiteral("string-value")).isEmpty();
}

bool looks_like_error(const QString& shown) {
    return shown.startsWith(u'#') || shown.startsWith(QStringLiteral("Err:"));
}

// Inside a cell's text: paragraphs on lines of their own, spaces and tabs kept.
void OdsRows::start_text_element(QStringView name) {
    if (name == u"annotation") {
        ++in_annotation_;
    } else if (in_annotation_ > 0) {
        return;
    } else if (name == u"p" || name == u"h") {
        if (paragraphs_++ > 0)
            text_ += u'\n';
    } else if (name == u"s") {
        bool ok = false;
        const qint64 n =
            zip_.xml().attributes().value(text_space, QStringLiteral("c")).toLongLong(&ok);
        const qint64 room = std::max<qint64>(0, cell_length_cap + 1 - text_.size());
        text_ += QString(qsizetype(std::min(ok && n >= 1 ? n : 1, room)), u' ');
    } else if (name == u"tab") {
        text_ += u'\t';
    } else if (name == u"line-break") {
        text_ += u'\n';
    }
}

void OdsRows::end_cell() {
    in_cell_ = 0;
    in_annotation_ = 0;
    if (maybe_error_ && looks_like_error(text_))
        unreadable_ = UnreadableCell::Why::error;
    if (formula_ && !unreadable_) {
        formula_->has_paragraph = paragraphs_ > 0;
        formula_->text = text_;
        if (!formula_result::ods_stored(*formula_))
            unreadable_ = UnreadableCell::Why::no_result;
    }
    // A cell that a merged cell covers is hidden: it holds nothing the sheet shows.
    if (!covered_)
        builder_.place(column_,
                       unreadable_  ? text_.trimmed()
                       : has_value_ ? value_
                                    : text_,
                       cell_repeats_, unreadable_);
    column_ = std::min(column_ + cell_repeats_, spreadsheet_limit::columns + 1);
}

std::optional<CsvRecord> OdsRows::next(qsizetype cap) {
    if (repeats_left_ > 0) {
        --repeats_left_;
        repeated_->line = ++row_;
        return repeated_;
    }
    if (ended_)
        return std::nullopt;
    for (Token t = zip_.next(); t != Token::Invalid && t != Token::EndDocument; t = zip_.next()) {
        const auto name = zip_.xml().name();
        if (t == Token::StartElement) {
            ++depth_;
            if (in_cell_ > 0) {
                ++in_cell_;
                start_text_element(name);
            } else if (name == u"table-row") {
                start_row();
                builder_.start(row_, cap);
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                start_cell();
            }
        } else if (t == Token::EndElement) {
            if (depth_-- == 0)
                break; // the table's end
            if (in_cell_ > 1) {
                --in_cell_;
                if (name == u"annotation")
                    --in_annotation_;
            } else if (in_cell_ == 1) {
                end_cell();
            } else if (name == u"table-row") {
                next_row_ = row_ + row_repeats_;
                filled_ = builder_.filled();
                CsvRecord record = builder_.take();
                record.hidden = hidden_row_;
                if (row_repeats_ > 1 && filled_ > 0) {
                    repeated_ = record;
                    repeats_left_ = row_repeats_ - 1;
                }
                return record;
            }
        } else if (t == Token::Characters && in_cell_ > 0 && in_annotation_ == 0 &&
                   text_.size() <= cell_length_cap) {
            text_ += zip_.xml().text();
        }
    }
    ended_ = true;
    return std::nullopt;
}

} // namespace

beam::Result<std::unique_ptr<SheetRows>> open_ods_book(ZipXml& zip) {
    if (auto started = zip.start(QStringLiteral("content.xml")); !started)
        return beam::unexpected(started.error());
    return std::unique_ptr<SheetRows>(std::make_unique<OdsRows>(zip));
}
