#include "tables/zip_xml.h"

#include <QIODevice>

#include <zip.h>

#include "files/failure_text.h"
#include "tables/spreadsheet_limits.h"
#include "tables/spreadsheet_messages.h"

namespace {

constexpr qint64 block_bytes = qint64(1) << 16;
// Text is given to the XML reader in pieces of this many characters; a tag may be as long as
// a cell with room for its attributes' escapes.
constexpr qsizetype piece_chars = qsizetype(1) << 16;
constexpr qsizetype markup_chars = qsizetype(4) << 20;

// The encoding of an XML entity from its first bytes: a BOM, or "<" in UTF-16; else UTF-8.
QStringDecoder::Encoding encoding_of(const QByteArray& start) {
    if (start.startsWith("\xFF\xFE") || start.startsWith(QByteArray("<\0", 2)))
        return QStringDecoder::Utf16LE;
    if (start.startsWith("\xFE\xFF") || start.startsWith(QByteArray("\0<", 2)))
        return QStringDecoder::Utf16BE;
    return QStringDecoder::Utf8;
}

// The input's bytes, up to the cap; nothing when there are more.
beam::Result<QByteArray> read_whole(QIODevice& in) {
    QByteArray bytes;
    while (true) {
        const QByteArray block = in.read(block_bytes);
        if (block.isEmpty()) {
            if (in.waitForReadyRead(-1))
                continue;
            break;
        }
        bytes += block;
        if (bytes.size() > spreadsheet_limit::zip_bytes)
            return beam::unexpected(
                make_failure({}, spreadsheet_message::zip_too_large(spreadsheet_limit::zip_bytes)));
    }
    return bytes;
}

} // namespace

ZipXml::~ZipXml() {
    close_entry();
    if (zip_)
        zip_discard(zip_);
}

void ZipXml::close_entry() {
    if (entry_)
        zip_fclose(entry_);
    entry_ = nullptr;
}

beam::Result<std::unique_ptr<ZipXml>> ZipXml::open(QIODevice& in) {
    std::unique_ptr<ZipXml> z(new ZipXml);
    z->budget_ = spreadsheet_limit::xml_bytes;
    auto bytes = read_whole(in);
    if (!bytes)
        return beam::unexpected(std::move(bytes).error());
    z->held_ = std::move(*bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(z->held_.constData(), zip_uint64_t(z->held_.size()), 0, &error);
    if (source) {
        z->zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!z->zip_)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    if (!z->zip_)
        return beam::unexpected(
            make_failure({}, spreadsheet_message::broken(QStringLiteral("ZIP を開けません"))));
    if (zip_get_num_entries(z->zip_, 0) > spreadsheet_limit::entries)
        return beam::unexpected(
            make_failure({}, spreadsheet_message::too_many_entries(spreadsheet_limit::entries)));
    return z;
}

bool ZipXml::has(const QString& entry) {
    close_entry();
    return zip_name_locate(zip_, entry.toUtf8().constData(), 0) >= 0;
}

beam::Result<void> ZipXml::start(const QString& entry) {
    close_entry();
    xml_.clear();
    entry_ended_ = false;
    failure_.reset();
    entry_name_ = entry;
    decoder_ = QStringDecoder();
    pieces_.emplace(piece_chars, markup_chars);
    const zip_int64_t index = zip_name_locate(zip_, entry.toUtf8().constData(), 0);
    if (index < 0)
        return beam::unexpected(make_failure(
            entry, spreadsheet_message::broken(QStringLiteral("%1 がありません").arg(entry))));
    entry_ = zip_fopen_index(zip_, zip_uint64_t(index), 0);
    if (!entry_)
        return beam::unexpected(make_failure(
            entry, spreadsheet_message::broken(QStringLiteral("%1 を展開できません").arg(entry))));
    return {};
}

void ZipXml::fail(const QString& why) {
    if (!failure_)
        failure_ = make_failure(entry_name_, why);
    xml_.raiseError(why);
}

// Gives the XML reader the entry's next block; false when there is none.
bool ZipXml::feed() {
    if (entry_ended_ || !entry_)
        return false;
    const qint64 want = std::min(block_bytes, budget_ + 1);
    QByteArray block(want, Qt::Uninitialized);
    const zip_int64_t got = zip_fread(entry_, block.data(), zip_uint64_t(want));
    if (got < 0) {
        fail(spreadsheet_message::broken(QStringLiteral("%1 を展開できません").arg(entry_name_)));
        return false;
    }
    if (got == 0) {
        entry_ended_ = true;
        return false;
    }
    budget_ -= got;
    if (budget_ < 0) {
        fail(spreadsheet_message::too_much_xml(spreadsheet_limit::xml_bytes));
        return false;
    }
    block.truncate(got);
    return give(block);
}

// Decodes the block and hands it to the XML reader in pieces.
bool ZipXml::give(const QByteArray& block) {
    if (!decoder_.isValid())
        decoder_ = QStringDecoder(encoding_of(block));
    const QString text = decoder_.decode(block);
    if (decoder_.hasError()) {
        fail(spreadsheet_message::broken(
            QStringLiteral("%1 の文字が UTF-8 でも UTF-16 でもありません").arg(entry_name_)));
        return false;
    }
    QString pieces;
    switch (pieces_->cut(text, pieces)) {
    case XmlPieces::Refusal::none:
        // Read as the text it is, whatever encoding its declaration names.
        xml_.addData(pieces);
        return true;
    case XmlPieces::Refusal::dtd:
        fail(spreadsheet_message::dtd());
        return false;
    case XmlPieces::Refusal::long_markup:
        fail(spreadsheet_message::long_markup(markup_chars));
        return false;
    }
    return false;
}

QXmlStreamReader::TokenType ZipXml::next() {
    if (failure_)
        return QXmlStreamReader::Invalid;
    while (true) {
        const auto token = xml_.readNext();
        if (token == QXmlStreamReader::DTD) {
            fail(spreadsheet_message::dtd());
            return QXmlStreamReader::Invalid;
        }
        if (token != QXmlStreamReader::Invalid)
            return token;
        if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
            continue;
        if (!failure_)
            failure_ = make_failure(entry_name_, spreadsheet_message::broken(xml_.errorString()));
        return QXmlStreamReader::Invalid;
    }
}
