#include "input_encoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <functional>

namespace {

constexpr qint64 block_size = 1 << 16;
const QString utf8 = QStringLiteral("UTF-8");
const QString cp932 = QStringLiteral("windows-31j");

// Checks UTF-8 as it comes, a block at a time: well-formed sequences only, no surrogates,
// nothing above U+10FFFF, no sequence cut off at the end.
class Utf8Check {
  public:
    // False at the first byte that cannot be UTF-8.
    bool add(const QByteArray& bytes) {
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            if (needed_ == 0) {
                if (b == '\n')
                    ++lines_;
                if (b < 0x80)
                    continue;
                if (b >= 0xc2 && b <= 0xdf)
                    needed_ = 1, low_ = 0x80, high_ = 0xbf;
                else if (b >= 0xe0 && b <= 0xef)
                    needed_ = 2, low_ = b == 0xe0 ? 0xa0 : 0x80, high_ = b == 0xed ? 0x9f : 0xbf;
                else if (b >= 0xf0 && b <= 0xf4)
                    needed_ = 3, low_ = b == 0xf0 ? 0x90 : 0x80, high_ = b == 0xf4 ? 0x8f : 0xbf;
                else
                    return false;
                continue;
            }
            if (b < low_ || b > high_)
                return false;
            low_ = 0x80, high_ = 0xbf;
            --needed_;
        }
        return true;
    }
    bool complete() const { return needed_ == 0; }
    qint64 line() const { return lines_ + 1; }

  private:
    int needed_ = 0;
    unsigned char low_ = 0x80, high_ = 0xbf;
    qint64 lines_ = 0;
};

// Reads the input through, handing each block to `take` until it says no; then back to
// the start. False when the device fails.
bool read_through(QIODevice& in, const std::function<bool(const QByteArray&)>& take) {
    bool going = true;
    while (going) {
        const QByteArray bytes = in.read(block_size);
        if (bytes.isEmpty())
            break;
        going = take(bytes);
    }
    return in.seek(0);
}

// Where the decoder `name` first fails on the input, or 0 when it reads all of it.
qint64 first_bad_line(QIODevice& in, const QString& name, bool& device_ok) {
    QStringDecoder decoder(name);
    qint64 lines = 0;
    bool bad = false;
    device_ok = read_through(in, [&](const QByteArray& bytes) {
        const QString text = decoder.decode(bytes);
        bad = decoder.hasError();
        lines += text.count(u'\n');
        return !bad;
    });
    // A character cut off at the end fails on one more line end.
    if (!bad) {
        decoder.decode(QByteArrayView("\n"));
        bad = decoder.hasError();
    }
    return bad ? lines + 1 : 0;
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
    return QStringDecoder(name).isValid();
}

std::variant<InputEncoding, EncodingError> decide_encoding(QIODevice& in, const QString& asked) {
    const QString unreadable = QStringLiteral("入力を読めません: %1");
    QString name = asked.isEmpty() ? bom_encoding(in) : asked;
    bool device_ok = true;
    if (name.isEmpty()) {
        Utf8Check check;
        bool valid = true;
        device_ok = read_through(in, [&](const QByteArray& bytes) {
            valid = check.add(bytes);
            return valid;
        });
        if (!device_ok)
            return EncodingError{unreadable.arg(in.errorString())};
        if (valid && check.complete())
            return InputEncoding{utf8};
        if (first_bad_line(in, cp932, device_ok) == 0 && device_ok)
            return InputEncoding{cp932};
        if (!device_ok)
            return EncodingError{unreadable.arg(in.errorString())};
        return EncodingError{
            QStringLiteral("文字コードが UTF-8、UTF-16（BOM 付き）、Shift_JIS（CP932）のどれでもありません"),
            check.line()};
    }
    if (const qint64 line = first_bad_line(in, name, device_ok); line > 0 || !device_ok) {
        if (!device_ok)
            return EncodingError{unreadable.arg(in.errorString())};
        return EncodingError{QStringLiteral("%1 として読めないバイトがあります").arg(name), line};
    }
    return InputEncoding{name};
}
