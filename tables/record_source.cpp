#include "tables/record_source.h"

#include <QIODevice>

#include "files/failure_text.h"
#include "tables/spreadsheet_messages.h"
#include "tables/spreadsheet_reader.h"
#include "tables/table_messages.h"

namespace {

class CsvSource : public RecordSource {
  public:
    CsvSource(QIODevice& in, const RecordSourceOptions& options)
        : reader_(in, options.encoding, options.report_note) {
        reader_.setSeparator(options.delimiter);
        if (options.is_header && reader_.decideSeparator(options.is_header, options.header_rows) &&
            reader_.separator() != u',' && options.report_note)
            options.report_note(table_message::separator_decided(reader_.separator()));
    }
    std::optional<CsvRecord> next() override { return reader_.next(); }
    const beam::Failure* failure() const override { return reader_.failure(); }
    qint64 recordLine() const override { return reader_.recordLine(); }
    void setCellCap(qsizetype cap) override { reader_.setCellCap(cap); }
    void put_back(CsvRecord record) override { reader_.put_back(std::move(record)); }

  private:
    CsvReader reader_;
};

// The start of a zip's first entry, and of an OLE compound file (a legacy workbook, or an
// encrypted OOXML one, whose package lies in a stream named EncryptedPackage).
constexpr char zip_signature[] = "PK\x03\x04";
constexpr char ole_signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qint64 ole_bytes_searched = qint64(16) << 20;

bool encrypted_package(QIODevice& in) {
    const QByteArray name =
        QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    QByteArray tail;
    for (qint64 read = 0; read < ole_bytes_searched;) {
        const QByteArray block = in.read(qint64(1) << 16);
        if (block.isEmpty())
            break;
        read += block.size();
        tail = tail.right(name.size()) + block;
        if (tail.contains(name))
            return true;
    }
    return false;
}

} // namespace

beam::Result<std::unique_ptr<RecordSource>> open_record_source(QIODevice& in,
                                                               const RecordSourceOptions& options) {
    const QByteArray start = in.peek(8);
    if (start.startsWith(zip_signature)) {
        auto reader = SpreadsheetReader::open(in);
        if (!reader)
            return beam::unexpected(std::move(reader).error());
        return std::unique_ptr<RecordSource>(std::move(*reader));
    }
    if (start == QByteArray(ole_signature, 8))
        return beam::unexpected(make_failure({}, encrypted_package(in)
                                                     ? spreadsheet_message::encrypted()
                                                     : spreadsheet_message::legacy()));
    if (!options.sheet.isEmpty())
        return beam::unexpected(make_failure(QStringLiteral("--sheet"),
                                             spreadsheet_message::sheet_only_for_spreadsheets()));
    return std::unique_ptr<RecordSource>(std::make_unique<CsvSource>(in, options));
}
