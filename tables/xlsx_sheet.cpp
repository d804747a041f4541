#include <QDir>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "files/failure_text.h"
#include "tables/coded_text.h"
#include "tables/formula_results.h"
#include "tables/sheet_row.h"
#include "tables/sheet_rows.h"
#include "tables/spreadsheet_limits.h"
#include "tables/spreadsheet_messages.h"
#include "tables/zip_xml.h"

namespace {

using Token = QXmlStreamReader::TokenType;

struct Relation {
    QString type;
    QString target; // the entry's path in the zip
};

// A relation's target, relative to the folder of the part that names it, or from the root.
QString resolve(const QString& folder, const QString& target) {
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(folder.isEmpty() ? target : folder + u'/' + target);
}

QString folder_of(const QString& entry) {
    const auto slash = entry.lastIndexOf(u'/');
    return slash < 0 ? QString() : entry.left(slash);
}

// The relationships' part of `entry`: Id -> type and target.
beam::Result<std::map<QString, Relation>> read_relations(ZipXml& zip, const QString& entry) {
    const QString folder = folder_of(entry);
    const QString rels = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                         entry.mid(folder.isEmpty() ? 0 : folder.size() + 1) +
                         QStringLiteral(".rels");
    std::map<QString, Relation> relations;
    if (!zip.has(rels))
        return relations;
    if (auto started = zip.start(rels); !started)
        return beam::unexpected(started.error());
    for (Token t = zip.next(); t != Token::Invalid && t != Token::EndDocument; t = zip.next()) {
        if (t != Token::StartElement || zip.xml().name() != u"Relationship")
            continue;
        const auto a = zip.xml().attributes();
        if (a.value(QStringLiteral("TargetMode")) == u"External")
            continue;
        relations[a.value(QStringLiteral("Id")).toString()] = {
            a.value(QStringLiteral("Type")).toString(),
            resolve(folder, a.value(QStringLiteral("Target")).toString())};
    }
    if (zip.failure())
        return beam::unexpected(*zip.failure());
    return relations;
}

bool of_type(const Relation& r, QStringView type) {
    return r.type.endsWith(u'/' + type.toString());
}

// The workbook's part, as the package's relationships name it.
beam::Result<QString> workbook_entry(ZipXml& zip) {
    auto root = read_relations(zip, QString());
    if (!root)
        return beam::unexpected(root.error());
    for (const auto& [id, r] : *root)
        if (of_type(r, u"officeDocument"))
            return r.target;
    return QStringLiteral("xl/workbook.xml");
}

struct SheetEntry {
    QString name, relation;
    bool hidden = false;
};

beam::Result<std::vector<SheetEntry>> read_sheet_list(ZipXml& zip, const QString& workbook) {
    if (auto started = zip.start(workbook); !started)
        return beam::unexpected(started.error());
    std::vector<SheetEntry> sheets;
    for (Token t = zip.next(); t != Token::Invalid && t != Token::EndDocument; t = zip.next()) {
        if (t != Token::StartElement || zip.xml().name() != u"sheet")
            continue;
        SheetEntry s;
        for (const auto& a : zip.xml().attributes()) {
            if (a.name() == u"name" && a.namespaceUri().isEmpty())
                s.name = CodedText::decoded(a.value());
            else if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                s.relation = a.value().toString();
            else if (a.name() == u"state" && a.namespaceUri().isEmpty())
                s.hidden = a.value() == u"hidden" || a.value() == u"veryHidden";
        }
        if (sheets.size() < std::size_t(spreadsheet_limit::entries))
            sheets.push_back(std::move(s));
    }
    if (zip.failure())
        return beam::unexpected(*zip.failure());
    return sheets;
}

// Of a workbook's shared strings, the text as shown: its runs decoded, without the phonetic
// guide. They sit end to end in one text that grows by steps, so that their caps bound the memory
// they take.
class SharedStrings {
  public:
    beam::Result<void> read(ZipXml& zip, const QString& entry);
    std::optional<QString> at(const QString& index) const;

  private:
    void add(QStringView text);

    QString pool_;
    std::vector<quint32> ends_; // where each string ends in pool_
};

void SharedStrings::add(QStringView text) {
    constexpr qsizetype step = qsizetype(1) << 22;
    if (pool_.size() + text.size() > pool_.capacity())
        pool_.reserve(pool_.size() + std::max(step, text.size()));
    pool_ += text;
}

beam::Result<void> SharedStrings::read(ZipXml& zip, const QString& entry) {
    if (auto started = zip.start(entry); !started)
        return beam::unexpected(started.error());
    qsizetype start = 0;
    int in_t = 0, in_phonetic = 0;
    CodedText coded; // of the run being read, which its end empties
    QString decoded;
    for (Token t = zip.next(); t != Token::Invalid && t != Token::EndDocument; t = zip.next()) {
        const auto name = zip.xml().name();
        if (t == Token::StartElement) {
            if (name == u"si")
                pool_.truncate(start);
            else if (name == u"t")
                ++in_t;
            else if (name == u"rPh")
                ++in_phonetic;
        } else if (t == Token::EndElement) {
            if (name == u"t") {
                --in_t;
                decoded.clear();
                coded.end(decoded);
                add(decoded);
            } else if (name == u"rPh")
                --in_phonetic;
            else if (name == u"si") {
                ends_.push_back(quint32(pool_.size()));
                start = pool_.size();
                if (qint64(ends_.size()) > spreadsheet_limit::shared_strings ||
                    pool_.size() > spreadsheet_limit::shared_characters)
                    zip.fail(spreadsheet_message::too_many_strings(
                        spreadsheet_limit::shared_strings, spreadsheet_limit::shared_characters));
            }
        } else if (t == Token::Characters && in_t > 0 && in_phonetic == 0 &&
                   pool_.size() - start <= cell_length_cap) {
            decoded.clear();
            coded.add(zip.xml().text(), decoded);
            add(decoded);
        }
    }
    if (zip.failure())
        return beam::unexpected(*zip.failure());
    return {};
}

std::optional<QString> SharedStrings::at(const QString& index) const {
    bool ok = false;
    const qulonglong k = index.trimmed().toULongLong(&ok);
    if (!ok || k >= ends_.size())
        return std::nullopt;
    const qsizetype start = k == 0 ? 0 : ends_[std::size_t(k) - 1];
    return pool_.mid(start, ends_[std::size_t(k)] - start);
}

// "AB12" -> 27 (columns from 0); -1 when the reference names no column.
qint64 column_of(QStringView reference) {
    qint64 column = 0;
    qsizetype k = 0;
    for (; k < reference.size() && reference[k].isLetter() && reference[k].unicode() < 128; ++k)
        column = std::min(column * 26 + (reference[k].toUpper().unicode() - u'A' + 1),
                          spreadsheet_limit::columns + 1);
    return k == 0 ? -1 : column - 1;
}

qint64 row_of(QStringView number, qint64 otherwise) {
    bool ok = false;
    const qint64 row = number.toLongLong(&ok);
    return ok && row >= 1 && row <= (qint64(1) << 31) ? row : otherwise;
}

struct Worksheet {
    SheetInfo info;
    QString entry; // its part in the zip
};

// The worksheets, each its own part, and the rows of the one being read: its sheetData, a row
// at a time.
class XlsxRows : public SheetRows {
  public:
    XlsxRows(ZipXml& zip, SharedStrings strings, std::vector<Worksheet> sheets)
        : zip_(zip), strings_(std::move(strings)), sheets_(std::move(sheets)) {}
    std::optional<SheetInfo> next_sheet() override;
    beam::Result<void> restart() override;
    std::optional<CsvRecord> next(qsizetype cap) override;
    qint64 filled() const override { return filled_; }
    qint64 row() const override { return row_; }

  private:
    void start_row();
    void start_cell();
    void end_cell();
    void add_text(QString& to, bool coded);
    void end_text(QString& to, bool coded);

    ZipXml& zip_;
    SharedStrings strings_;
    std::vector<Worksheet> sheets_;
    std::size_t next_sheet_ = 0;
    SheetRow builder_;
    qint64 row_ = 0, column_ = 0, filled_ = 0;
    QString type_, value_, inline_;
    CodedText coded_; // of the text being read: a run of an inline string, a formula's text
    bool formula_ = false, stored_ = false; // the cell has a formula; a stored value
    int in_v_ = 0, in_is_ = 0, in_t_ = 0, in_phonetic_ = 0;
    bool hidden_row_ = false;
    bool ended_ = true;
};

std::optional<SheetInfo> XlsxRows::next_sheet() {
    ended_ = true;
    if (next_sheet_ >= sheets_.size())
        return std::nullopt;
    const Worksheet& sheet = sheets_[next_sheet_++];
    if (auto started = zip_.start(sheet.entry); !started) {
        zip_.fail(shown_why(started.error()));
        return std::nullopt;
    }
    row_ = column_ = filled_ = 0;
    in_v_ = in_is_ = in_t_ = in_phonetic_ = 0;
    ended_ = false;
    return sheet.info;
}

beam::Result<void> XlsxRows::restart() {
    next_sheet_ = 0;
    ended_ = true;
    return {};
}

// Excel writes a hidden row's flag as 1, Calc as true.
void XlsxRows::start_row() {
    const auto a = zip_.xml().attributes();
    row_ = row_of(a.value(QStringLiteral("r")), row_ + 1);
    const auto hidden = a.value(QStringLiteral("hidden"));
    hidden_row_ = hidden == u"1" || hidden == u"true";
    column_ = 0;
}

void XlsxRows::start_cell() {
    const auto a = zip_.xml().attributes();
    const qint64 column = column_of(a.value(QStringLiteral("r")));
    if (column >= 0)
        column_ = column;
    type_ = a.value(QStringLiteral("t")).toString();
    value_.clear();
    inline_.clear();
    formula_ = stored_ = false;
}

void XlsxRows::end_cell() {
    using Why = UnreadableCell::Why;
    QString text;
    if (type_ == u"e") {
        builder_.place(column_++, value_.trimmed(), 1, Why::error);
        return;
    }
    if (formula_ && type_ != u"inlineStr" &&
        !formula_result::xlsx_stored(type_, stored_ ? std::optional(value_) : std::nullopt)) {
        builder_.place(column_++, QString(), 1, Why::no_result);
        return;
    }
    if (type_ == u"s") {
        const std::optional<QString> shared = strings_.at(value_);
        if (!shared) {
            zip_.fail(spreadsheet_message::broken(
                QStringLiteral("共有文字列 %1 がありません").arg(table_message::quoted(value_))));
            return;
        }
        text = *shared;
    } else if (type_ == u"inlineStr") {
        text = inline_;
    } else if (type_ == u"b") {
        text = value_.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type_ == u"str" || type_ == u"d") {
        text = value_;
    } else {
        text = stored_number_text(value_);
    }
    builder_.place(column_, text);
    ++column_;
}

// A text is coded where the sheet holds a text: not in a number, an index or an error.
void XlsxRows::add_text(QString& to, bool coded) {
    if (coded)
        coded_.add(zip_.xml().text(), to);
    else
        to += zip_.xml().text();
}

void XlsxRows::end_text(QString& to, bool coded) {
    if (coded)
        coded_.end(to);
}

std::optional<CsvRecord> XlsxRows::next(qsizetype cap) {
    if (ended_)
        return std::nullopt;
    for (Token t = zip_.next(); t != Token::Invalid && t != Token::EndDocument; t = zip_.next()) {
        const auto name = zip_.xml().name();
        if (t == Token::StartElement) {
            if (name == u"row") {
                start_row();
                builder_.start(row_, cap);
            } else if (name == u"c") {
                start_cell();
            } else if (name == u"v") {
                ++in_v_;
                stored_ = true;
                coded_ = CodedText();
            } else if (name == u"f") {
                formula_ = true;
            } else if (name == u"is") {
                ++in_is_;
            } else if (name == u"t") {
                ++in_t_;
                coded_ = CodedText();
            } else if (name == u"rPh") {
                ++in_phonetic_;
            }
        } else if (t == Token::EndElement) {
            if (name == u"row") {
                filled_ = builder_.filled();
                CsvRecord record = builder_.take();
                record.hidden = hidden_row_;
                return record;
            }
            if (name == u"c")
                end_cell();
            else if (name == u"v")
                --in_v_, end_text(value_, type_ == u"str");
            else if (name == u"is")
                --in_is_;
            else if (name == u"t")
                --in_t_, end_text(inline_, in_is_ > 0 && in_phonetic_ == 0);
            else if (name == u"rPh")
                --in_phonetic_;
            else if (name == u"sheetData")
                break;
        } else if (t == Token::Characters) {
            if (in_v_ > 0 && value_.size() <= cell_length_cap)
                add_text(value_, type_ == u"str");
            else if (in_is_ > 0 && in_t_ > 0 && in_phonetic_ == 0 &&
                     inline_.size() <= cell_length_cap)
                add_text(inline_, true);
        }
    }
    ended_ = true;
    return std::nullopt;
}

} // namespace

QString listed_sheet_names(const std::vector<QString>& names) {
    QStringList listed;
    for (const QString& name : names) {
        if (listed.size() == spreadsheet_limit::listed_sheets) {
            listed << QStringLiteral("…");
            break;
        }
        listed << table_message::quoted(name);
    }
    return listed.join(QStringLiteral("、"));
}

beam::Result<std::unique_ptr<SheetRows>> open_xlsx_book(ZipXml& zip) {
    auto workbook = workbook_entry(zip);
    if (!workbook)
        return beam::unexpected(workbook.error());
    auto relations = read_relations(zip, *workbook);
    if (!relations)
        return beam::unexpected(relations.error());
    auto sheets = read_sheet_list(zip, *workbook);
    if (!sheets)
        return beam::unexpected(sheets.error());
    std::vector<Worksheet> worksheets;
    for (const SheetEntry& s : *sheets) {
        const auto r = relations->find(s.relation);
        if (r != relations->end() && of_type(r->second, u"worksheet"))
            worksheets.push_back({{s.name, s.hidden}, r->second.target});
    }
    if (worksheets.empty())
        return beam::unexpected(make_failure({}, spreadsheet_message::no_worksheet()));
    SharedStrings strings;
    for (const auto& [id, r] : *relations)
        if (of_type(r, u"sharedStrings"))
            if (auto read = strings.read(zip, r.target); !read)
                return beam::unexpected(read.error());
    return std::unique_ptr<SheetRows>(
        std::make_unique<XlsxRows>(zip, std::move(strings), std::move(worksheets)));
}
