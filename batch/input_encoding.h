#pragma once

#include <QString>

#include <variant>

class QIODevice;

// How the bytes of a table are to be read. Spreadsheets write UTF-8 with or without a BOM,
// UTF-16 with its BOM, and in Japan Shift_JIS (CP932).
struct InputEncoding {
    QString name; // as QStringDecoder takes it
};

// Why a table's bytes cannot be read: the message and the line where they stop, or 0.
struct EncodingError {
    QString message;
    qint64 line = 0;
};

// The encoding of the whole input: `asked`, when given; else the one its BOM names; else
// UTF-8 if every byte is valid UTF-8; else CP932 if every byte is valid there. It reads the
// input through to make sure, and leaves it at its start: the device must be able to seek.
std::variant<InputEncoding, EncodingError> decide_encoding(QIODevice& in, const QString& asked);

// Whether QStringDecoder knows the name.
bool known_encoding(const QString& name);
