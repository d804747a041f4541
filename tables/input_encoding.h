#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "model/failure.h"

class QIODevice;

// The text of a table, decoded as it is read: the device is read once, front to back, a
// block at a time, so that a pipe or a device streams and memory stays flat.
//
// Spreadsheets write UTF-8 with or without a BOM, UTF-16 with its BOM, and in Japan
// Shift_JIS (CP932). The encoding is the one asked for; else the one a BOM names; else it is
// decided at the first block that holds a byte beyond ASCII (before it, every one of them
// reads the same): UTF-8 when that block's multi-byte UTF-8 sequences outnumber the bytes
// that UTF-8 cannot read, else CP932 when the block is CP932 throughout. Every byte is
// checked against the encoding, and the first one that does not fit ends the text with its
// line.
class InputDecoder {
  public:
    // `note` is told which encoding was decided on, when it is not UTF-8.
    InputDecoder(QIODevice& in, const QString& asked,
                 std::function<void(const QString&)> note = {});
    ~InputDecoder();

    // The next piece of the text, never empty but at the end of the input; or why the
    // input cannot be read, with the line where its bytes stop (or 0) and, when its bytes do not
    // fit the encoding, that encoding as what failed.
    beam::Result<QString> read();

  private:
    class Decoding;

    // Line ends as the CSV reader counts them: CR LF, LF or CR, each one line.
    struct LineCount {
        template <class Text> void add(const Text& text) {
            for (const auto c : text) {
                if (c == u'\r' || (c == u'\n' && !after_cr))
                    ++ends;
                after_cr = c == u'\r';
            }
        }
        qint64 ends = 0;
        bool after_cr = false;
    };

    beam::Result<QByteArray> read_block(qint64 size);
    void start(QByteArrayView head);
    beam::Result<QString> decide(QByteArray block);
    beam::Result<QString> decode(QByteArrayView block);
    beam::Failure unreadable() const;

    QIODevice& in_;
    QString asked_;
    std::function<void(const QString&)> note_;
    std::unique_ptr<Decoding> decoding_; // none while the text is ASCII alone
    bool started_ = false;
    bool at_end_ = false; // the device has no more
    bool ended_ = false;  // nor has the text
    LineCount lines_;     // of the text handed on so far
};

// Whether QStringDecoder knows the name.
bool known_encoding(const QString& name);
