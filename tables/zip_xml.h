#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

#include "model/failure.h"
#include "tables/xml_pieces.h"

class QIODevice;
struct zip;
struct zip_file;

// A zip's entries read as XML, a block at a time, with one budget of uncompressed bytes for
// them all, so that no entry, however it is compressed, takes more time or memory than the
// budget allows. Text comes in pieces (see XmlPieces), so that a long one never sits whole in
// memory. An entry is UTF-8 or UTF-16, as a workbook's parts are. A DTD is refused: a table
// needs none, and its entities could expand.
class ZipXml {
  public:
    ~ZipXml();
    // The zip in `in`, held in memory up to spreadsheet_limit::zip_bytes.
    static beam::Result<std::unique_ptr<ZipXml>> open(QIODevice& in);

    // Whether the zip holds `entry`; ends the entry being read.
    bool has(const QString& entry);
    // Starts reading `entry`, ending the one before; a failure names the entry.
    beam::Result<void> start(const QString& entry);
    // The next token; Invalid at a failure, which failure() tells.
    QXmlStreamReader::TokenType next();
    QXmlStreamReader& xml() { return xml_; }
    // Why the entry being read failed, naming it; null while it reads.
    const beam::Failure* failure() const { return failure_ ? &*failure_ : nullptr; }
    // Fails the reading with `why`, for what the XML says.
    void fail(const QString& why);

  private:
    ZipXml() = default;
    bool feed();
    bool give(const QByteArray& block);

    void close_entry();

    QByteArray held_;
    zip* zip_ = nullptr;
    zip_file* entry_ = nullptr;
    QString entry_name_;
    QXmlStreamReader xml_;
    QStringDecoder decoder_;
    std::optional<XmlPieces> pieces_;
    qint64 budget_ = 0;
    bool entry_ended_ = false;
    std::optional<beam::Failure> failure_;
};
