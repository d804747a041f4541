#include "tables/coded_text.h"

#include <optional>

namespace {

constexpr qsizetype code_length = 7; // "_xHHHH_"

bool hex_digit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Whether `text` begins as a code does, as far as it goes.
bool begins_a_code(QStringView text) {
    for (qsizetype k = 0; k < text.size() && k < code_length; ++k) {
        const QChar c = text[k];
        const bool fits = k == 0   ? c == u'_'
                          : k == 1 ? c == u'x'
                          : k == 6 ? c == u'_'
                                   : hex_digit(c);
        if (!fits)
            return false;
    }
    return true;
}

// The unit that `text` begins with a whole code for.
std::optional<char16_t> code_at(QStringView text) {
    if (text.size() < code_length || !begins_a_code(text))
        return std::nullopt;
    return char16_t(text.mid(2, 4).toUInt(nullptr, 16));
}

} // namespace

void CodedText::add(QStringView text, QString& out) {
    qsizetype k = 0;
    while (k < text.size()) {
        if (waiting_.isEmpty()) {
            // Plain text up to the next "_" as it is.
            const qsizetype underscore = text.indexOf(u'_', k);
            const qsizetype end = underscore < 0 ? text.size() : underscore;
            out += text.mid(k, end - k);
            k = end;
            if (k == text.size())
                break;
        }
        waiting_ += text[k++];
        settle(out);
    }
}

// Gives out what `waiting_` decides, keeping what the next characters may still change.
void CodedText::settle(QString& out) {
    while (!waiting_.isEmpty()) {
        const std::optional<char16_t> unit = code_at(waiting_);
        if (!unit) {
            if (waiting_.size() < code_length && begins_a_code(waiting_))
                return;
            out += waiting_[0];
            waiting_.remove(0, 1);
            continue;
        }
        if (QChar::isHighSurrogate(*unit)) {
            const QStringView next = QStringView(waiting_).mid(code_length);
            if (next.size() < code_length && begins_a_code(next))
                return;
            const std::optional<char16_t> low = code_at(next);
            if (low && QChar::isLowSurrogate(*low)) {
                out += QChar(*unit);
                out += QChar(*low);
                waiting_.clear();
                return;
            }
            out += QStringView(waiting_).left(code_length);
        } else if (QChar::isLowSurrogate(*unit)) {
            out += QStringView(waiting_).left(code_length);
        } else {
            out += QChar(*unit);
        }
        waiting_.remove(0, code_length);
    }
}

QString CodedText::decoded(QStringView text) {
    CodedText coded;
    QString out;
    coded.add(text, out);
    coded.end(out);
    return out;
}

void CodedText::end(QString& out) {
    out += waiting_;
    waiting_.clear();
}
