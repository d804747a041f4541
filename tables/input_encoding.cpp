#include "tables/input_encoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

#include "files/failure_text.h"

namespace {

constexpr qint64 block_size = 1 << 16;
// The block that decides the encoding reads on to a line end, but no further than this.
constexpr qint64 deciding_bytes = 4 * block_size;

const QString utf8 = QStringLiteral("UTF-8");
const QString cp932 = QStringLiteral("windows-31j");
const QString cp932_label = QStringLiteral("Shift_JIS（CP932）");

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

bool is_ascii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// Checks the bytes of an encoding whose every sequence it knows, a block at a time.
class SequenceCheck {
  public:
    virtual ~SequenceCheck() = default;
    // The place of the first byte that cannot belong, or -1.
    qsizetype first_bad(QByteArrayView bytes) {
        for (qsizetype k = 0; k < bytes.size(); ++k)
            if (!take(static_cast<unsigned char>(bytes[k])))
                return k;
        return -1;
    }
    bool complete() const { return pending_ == 0; }
    virtual bool take(unsigned char b) = 0;
    void restart() { pending_ = 0; }

  protected:
    int pending_ = 0; // bytes still to come of the current character
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8Check : public SequenceCheck {
  public:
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

  private:
    unsigned char low_ = 0x80, high_ = 0xbf;
};

// The shape of CP932: single bytes, half-width katakana, and lead bytes with their trail.
class Cp932Check : public SequenceCheck {
  public:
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

// How a block reads as UTF-8: its whole multi-byte sequences, the bytes that cannot
// belong, and the place of the first of those.
struct Utf8Tally {
    qint64 sequences = 0, bad = 0;
    qsizetype first_bad = -1;
};

Utf8Tally tally_utf8(QByteArrayView bytes) {
    Utf8Tally tally;
    Utf8Check check;
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        const bool inside = !check.complete();
        bool fits = check.take(b);
        if (!fits && inside) {
            // A sequence cut short: the byte may still begin one of its own.
            check.restart();
            fits = check.take(b);
        }
        if (!fits) {
            ++tally.bad;
            if (tally.first_bad < 0)
                tally.first_bad = k;
        } else if (inside && check.complete()) {
            ++tally.sequences;
        }
    }
    return tally;
}

std::optional<QString> bom_encoding(QByteArrayView head) {
    if (head.startsWith("\xEF\xBB\xBF"))
        return utf8;
    if (head.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16LE");
    if (head.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16BE");
    return std::nullopt;
}

} // namespace

// One encoding, its decoder and its checks. Qt's decoders do not all say where they cannot
// read (UTF-16 lets lone surrogates through), so besides the bytes the text is looked at: a
// decoder puts U+FFFD or U+001A where it cannot read, and U+001A may only stand where the
// input had its byte.
class InputDecoder::Decoding {
  public:
    Decoding(const QString& name, QString label)
        : label(std::move(label)), decoder_(name.toLatin1().constData()), utf16_(is_utf16(name)) {
        if (is_utf8(name))
            bytes_ = std::make_unique<Utf8Check>();
        else if (is_cp932(name))
            bytes_ = std::make_unique<Cp932Check>();
        check_text_ = !is_utf8(name);
    }

    // The place of the first byte that does not fit (the block's size when the input
    // ends inside a character), or -1.
    qsizetype bad_byte(QByteArrayView block, bool last) {
        byte_count_ += block.size();
        subs_in_ += block.count('\x1a');
        if (!bytes_)
            return -1;
        if (const qsizetype bad = bytes_->first_bad(block); bad >= 0)
            return bad;
        return last && !bytes_->complete() ? block.size() : -1;
    }

    QString text(QByteArrayView block, bool last) {
        QString text = decoder_.decode(block);
        if (last)
            text += decoder_.decode(QByteArrayView());
        return text;
    }

    // The place of the first character that shows the decoder could not read, or -1.
    qsizetype bad_char(const QString& text, bool last) {
        if (!check_text_)
            return -1;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QChar c = text[k];
            subs_out_ += c == u'\x1a';
            const bool wrong = c == QChar::ReplacementCharacter || subs_out_ > subs_in_ ||
                               (high_surrogate_ && !c.isLowSurrogate()) ||
                               (!high_surrogate_ && c.isLowSurrogate());
            high_surrogate_ = c.isHighSurrogate();
            if (wrong)
                return k;
        }
        if (last && (high_surrogate_ || (utf16_ && byte_count_ % 2 != 0)))
            return text.size();
        return -1;
    }

    const QString label; // the encoding's name in messages

  private:
    QStringDecoder decoder_;
    std::unique_ptr<SequenceCheck> bytes_;
    bool check_text_ = true;
    bool utf16_ = false;
    bool high_surrogate_ = false;
    qint64 byte_count_ = 0, subs_in_ = 0, subs_out_ = 0;
};

InputDecoder::InputDecoder(QIODevice& in, const QString& asked,
                           std::function<void(const QString&)> note)
    : in_(in), asked_(asked), note_(std::move(note)) {}

InputDecoder::~InputDecoder() = default;

beam::Failure InputDecoder::unreadable() const {
    return make_failure({}, QStringLiteral("入力を読めません: %1").arg(in_.errorString()));
}

// A block of `size` bytes, fewer only at the end of the input.
beam::Result<QByteArray> InputDecoder::read_block(qint64 size) {
    QByteArray block(size, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < size) {
        const qint64 n = in_.read(block.data() + filled, size - filled);
        if (n < 0)
            return beam::unexpected(unreadable());
        // A process or socket says when more comes; a file or pipe has ended.
        if (n == 0 && !(in_.isSequential() && in_.waitForReadyRead(-1))) {
            at_end_ = true;
            break;
        }
        filled += n;
    }
    block.truncate(filled);
    return block;
}

beam::Result<QString> InputDecoder::read() {
    while (!ended_) {
        auto block = read_block(block_size);
        if (!block)
            return beam::unexpected(std::move(block).error());
        if (!started_) {
            started_ = true;
            start(*block);
        }
        beam::Result<QString> text = QString();
        if (decoding_)
            text = decode(*block);
        else if (is_ascii(*block))
            text = QString::fromLatin1(*block); // the same in every encoding we decide on
        else
            text = decide(std::move(*block));
        ended_ = at_end_ || !text;
        if (!text || !text->isEmpty()) {
            if (text)
                lines_.add(*text);
            return text;
        }
    }
    return QString();
}

// The encoding asked for, or the one a BOM names.
void InputDecoder::start(QByteArrayView head) {
    if (!asked_.isEmpty()) {
        decoding_ = std::make_unique<Decoding>(asked_, asked_);
    } else if (const auto bom = bom_encoding(head)) {
        decoding_ = std::make_unique<Decoding>(*bom, *bom);
        if (*bom != utf8 && note_)
            note_(QStringLiteral("BOM から文字コードを %1 と判断しました").arg(*bom));
    }
}

beam::Result<QString> InputDecoder::decide(QByteArray block) {
    // On until a line end has come, so that the line of the first byte beyond ASCII is seen
    // whole.
    while (!at_end_ && !block.endsWith('\n') && block.size() < deciding_bytes) {
        auto more = read_block(std::min(block_size, deciding_bytes - block.size()));
        if (!more)
            return beam::unexpected(std::move(more).error());
        const qsizetype end = more->indexOf('\n');
        block += *more;
        if (end >= 0)
            break;
    }
    const Utf8Tally tally = tally_utf8(block);
    if (tally.bad == 0 || tally.sequences > tally.bad) {
        decoding_ = std::make_unique<Decoding>(utf8, utf8);
        return decode(block);
    }
    decoding_ = std::make_unique<Decoding>(cp932, cp932_label);
    Decoding trial(cp932, cp932_label);
    // What is cut off at the end of the input is for decode() to tell.
    if (trial.bad_byte(block, false) >= 0 || trial.bad_char(trial.text(block, false), false) >= 0) {
        LineCount lines = lines_;
        lines.add(block.first(tally.first_bad));
        return beam::unexpected(
            make_failure({},
                         QStringLiteral("文字コードが UTF-8、UTF-16（BOM 付き）、Shift_JIS（CP932）"
                                        "のどれでもありません"),
                         lines.ends + 1));
    }
    if (note_)
        note_(QStringLiteral("文字コードを Shift_JIS（CP932）と判断しました"));
    return decode(block);
}

// The block's text, or the line of the first byte that does not fit.
beam::Result<QString> InputDecoder::decode(QByteArrayView block) {
    const auto bad_at = [this](const auto& before) {
        LineCount lines = lines_;
        lines.add(before);
        return beam::unexpected(
            make_failure(decoding_->label,
                         QStringLiteral("%1 として読めないバイトがあります").arg(decoding_->label),
                         lines.ends + 1));
    };
    if (const qsizetype bad = decoding_->bad_byte(block, at_end_); bad >= 0)
        return bad_at(block.first(bad));
    QString text = decoding_->text(block, at_end_);
    if (const qsizetype bad = decoding_->bad_char(text, at_end_); bad >= 0)
        return bad_at(QStringView(text).first(bad));
    return text;
}

bool known_encoding(const QString& name) {
    return QStringDecoder(name.toLatin1().constData()).isValid();
}
