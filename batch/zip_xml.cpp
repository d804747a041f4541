#include "batch/zip_xml.h"

#include <QBuffer>
#include <QIODevice>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "batch/spreadsheet_limits.h"
#include "batch/spreadsheet_messages.h"

namespace {

constexpr qint64 block_bytes = qint64(1) << 16;

// A pipe's bytes, up to the cap; nothing when there are more.
beam::Expected<QByteArray, QString> read_piped(QIODevice& in) {
    QByteArray bytes;
    while (true) {
        const QByteArray block = in.read(block_bytes);
        if (block.isEmpty()) {
            if (in.waitForReadyRead(-1))
                continue;
            break;
        }
        bytes += block;
        if (bytes.size() > spreadsheet_limit::piped_bytes)
            return beam::unexpected(
                spreadsheet_message::piped_too_large(spreadsheet_limit::piped_bytes));
    }
    return bytes;
}

} // namespace

ZipXml::~ZipXml() {
    entry_.reset();
    zip_.reset();
}

beam::Expected<std::unique_ptr<ZipXml>, QString> ZipXml::open(QIODevice& in) {
    std::unique_ptr<ZipXml> z(new ZipXml);
    z->budget_ = spreadsheet_limit::xml_bytes;
    QIODevice* device = &in;
    if (in.isSequential()) {
        auto bytes = read_piped(in);
        if (!bytes)
            return beam::unexpected(bytes.error());
        z->held_ = std::move(*bytes);
        auto buffer = std::make_unique<QBuffer>(&z->held_);
        buffer->open(QIODevice::ReadOnly);
        z->device_ = std::move(buffer);
        device = z->device_.get();
    }
    z->zip_ = std::make_unique<QuaZip>(device);
    z->zip_->setAutoClose(false);
    if (!z->zip_->open(QuaZip::mdUnzip))
        return beam::unexpected(spreadsheet_message::broken(QStringLiteral("ZIP を開けません")));
    if (z->zip_->getEntriesCount() > spreadsheet_limit::entries)
        return beam::unexpected(spreadsheet_message::too_many_entries(spreadsheet_limit::entries));
    return z;
}

bool ZipXml::has(const QString& entry) {
    entry_.reset();
    return zip_->setCurrentFile(entry, QuaZip::csSensitive);
}

beam::Expected<void, QString> ZipXml::start(const QString& entry) {
    entry_.reset();
    xml_.clear();
    entry_ended_ = false;
    error_.clear();
    if (!zip_->setCurrentFile(entry, QuaZip::csSensitive))
        return beam::unexpected(
            spreadsheet_message::broken(QStringLiteral("%1 がありません").arg(entry)));
    entry_ = std::make_unique<QuaZipFile>(zip_.get());
    if (!entry_->open(QIODevice::ReadOnly))
        return beam::unexpected(
            spreadsheet_message::broken(QStringLiteral("%1 を展開できません").arg(entry)));
    return {};
}

void ZipXml::fail(const QString& why) {
    if (error_.isEmpty())
        error_ = why;
    xml_.raiseError(why);
}

// Gives the XML reader the entry's next block; false when there is none.
bool ZipXml::feed() {
    if (entry_ended_ || !entry_)
        return false;
    const qint64 want = std::min(block_bytes, budget_ + 1);
    QByteArray block(want, Qt::Uninitialized);
    const qint64 got = entry_->read(block.data(), want);
    if (got < 0) {
        fail(spreadsheet_message::broken(
            QStringLiteral("%1 を展開できません").arg(entry_->getActualFileName())));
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
    xml_.addData(block);
    return true;
}

QXmlStreamReader::TokenType ZipXml::next() {
    if (!error_.isEmpty())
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
        if (error_.isEmpty())
            error_ = spreadsheet_message::broken(xml_.errorString());
        return QXmlStreamReader::Invalid;
    }
}
