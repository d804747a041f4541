#include "batch/input_encoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <functional>

namespace {

constexpr qint64 block_size = 1 << 16;
const QString utf8 = QStringLiteral("UTF-8");
const QString cp932 = QStringLiteral("windows-31j");

bool one_of(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool is_utf8(const QString& name) {
    return one_of(name, {"UTF-8", "UTF8"});
}
bool is_cp932(const QString& name) {
    return one_of(name, {"windows-31j", "CP932", "MS932", "Shift_JIS", "SJIS", "Shift-JIS"});
}
bool is_utf16(const QString& name) {
    return name.startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("UTF16"), Qt::CaseInsensitive);
}

// Checks the bytes of an encoding whose every sequence it knows, a block at a time: the
// line of the first byte that does not fit, and whether the end cuts a character off.
class SequenceCheck {
  public:
    virtual ~SequenceCheck() = default;
    // False at the first byte that cannot belong.
    bool add(const QByteArray& bytes) {
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            if (pending_ == 0 && b == '\n')
                ++lines_;
            if (!take(b))
                return false;
        }
        return true;
    }
    bool complete() const { return pending_ == 0; }
    qint64 line() const { return lines_ + 1; }

  protected:
    virtual bool take(unsigned char b) = 0;
    int pending_ = 0; // bytes still to come of the current character

  private:
    qint64 lines_ = 0;
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8Check : public SequenceCheck {
    bool take(unsigned char b) override {
        if (pending_ == 0) {
            if (b < 0x80)
                return true;
            if (b >= 0xc2 && b <= 0xdf)
                pending_ = 1, low_ = 0x80, high_ = 0xbf;
            else if (b >= 0xe0 && b <= 0xef)
                pending_ = 2, low_ = b == 0xe0 ? 0xa0 : 0x80, high_ = b == 0xed ? 0x9f : 0xbf;
            else if (b >= 0xf0 && b <= 0xf4)
                pending_ = 3, low_ = b == 0xf0 ? 0x90 : 0x80, high_ = b == 0xf4 ? 0x8f : 0xbf;
            else
                return false;
            return true;
        }
        if (b < low_ || b > high_)
            return false;
        low_ = 0x80, high_ = 0xbf;
        --pending_;
        return true;
    }
    unsigned char low_ = 0x80, high_ = 0xbf;
};

// The shape of CP932: single bytes, half-width katakana, and lead bytes with their trail.
class Cp932Check : public SequenceCheck {
    bool take(unsigned char b) override {
        if (pending_ == 1) {
            pending_ = 0;
            return (b >= 0x40 && b <= 0x7e) || (b >= 0x80 && b <= 0xfc);
        }
        if (b < 0x80 || (b >= 0xa1 && b <= 0xdf))
            return true;
        if ((b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc)) {
            pending_ = 1;
            return true;
        }
        return false;
    }
};

// Reads the input through, handing each block to `take` until it says no; then back to
// the start. False when the device fails.
bool read_through(QIODevice& in, const std::function<bool(const QByteArray&)>& take) {
    while (true) {
        const QByteArray bytes = in.read(block_size);
        if (bytes.isEmpty() || !take(bytes))
            break;
    }
    return in.seek(0);
}

// The line where `check` first fails on the input, or 0 when it takes all of it.
qint64 first_bad_line(QIODevice& in, SequenceCheck& check, bool& device_ok) {
    bool fits = true;
    device_ok = read_through(in, [&](const QByteArray& bytes) { return fits = check.add(bytes); });
    return fits && check.complete() ? 0 : check.line();
}

// The line where decoding as `name` first goes wrong, or 0. Qt's decoders do not all say
// so (UTF-16 lets lone surrogates through), so the text is looked at: a decoder puts U+FFFD
// or U+001A where it cannot read, and U+001A may only stand where the input had its byte.
qint64 first_bad_decoded_line(QIODevice& in, const QString& name, bool& device_ok) {
    QStringDecoder decoder(name.toLatin1().constData());
    qint64 lines = 0, bytes_read = 0, subs_in = 0, subs_out = 0;
    qint64 bad = 0;
    bool high_surrogate = false;
    device_ok = read_through(in, [&](const QByteArray& bytes) {
        bytes_read += bytes.size();
        subs_in += bytes.count('\x1a');
        const QString text = decoder.decode(bytes);
        for (const QChar c : text) {
            if (c == u'\n')
                ++lines;
            subs_out += c == u'\x1a';
            const bool wrong = c == QChar::ReplacementCharacter || subs_out > subs_in ||
                               (high_surrogate && !c.isLowSurrogate()) ||
                               (!high_surrogate && c.isLowSurrogate());
            high_surrogate = c.isHighSurrogate();
            if (wrong) {
                bad = lines + 1;
                return false;
            }
        }
        return true;
    });
    if (bad == 0 && (high_surrogate || (is_utf16(name) && bytes_read % 2 != 0)))
        bad = lines + 1;
    return bad;
}

// Where reading the input as `name` fails, or 0.
qint64 first_bad_line(QIODevice& in, const QString& name, bool& device_ok) {
    if (is_utf8(name)) {
        Utf8Check check;
        return first_bad_line(in, check, device_ok);
    }
    if (is_cp932(name)) {
        Cp932Check check;
        if (const qint64 line = first_bad_line(in, check, device_ok); line > 0 || !device_ok)
            return line;
    }
    return first_bad_decoded_line(in, name, device_ok);
}

QString bom_encoding(QIODevice& in) {
    const QByteArray head = in.peek(3);
    if (head.startsWith("\xEF\xBB\xBF"))
        return utf8;
    if (head.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16LE");
    if (head.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16BE");
    return {};
}

} // namespace

bool known_encoding(const QString& name) {
    return QStringDecoder(name.toLatin1().constData()).isValid();
}

std::variant<InputEncoding, EncodingError> decide_encoding(QIODevice& in, const QString& asked) {
    const auto unreadable = [&in] {
        return EncodingError{QStringLiteral("入力を読めません: %1").arg(in.errorString())};
    };
    bool device_ok = true;
    const QString named = asked.isEmpty() ? bom_encoding(in) : asked;
    if (!named.isEmpty()) {
        const qint64 line = first_bad_line(in, named, device_ok);
        if (!device_ok)
            return unreadable();
        if (line > 0)
            return EncodingError{QStringLiteral("%1 として読めないバイトがあります").arg(named),
                                 line};
        return InputEncoding{named};
    }
    // Without a BOM: UTF-8 if it is that throughout, else CP932 if it is that.
    const qint64 utf8_line = first_bad_line(in, utf8, device_ok);
    if (device_ok && utf8_line == 0)
        return InputEncoding{utf8};
    if (device_ok && first_bad_line(in, cp932, device_ok) == 0 && device_ok)
        return InputEncoding{cp932};
    if (!device_ok)
        return unreadable();
    return EncodingError{QStringLiteral("文字コードが UTF-8、UTF-16（BOM 付き）、Shift_JIS（CP932）"
                                        "のどれでもありません"),
                         utf8_line};
}
