#include "tables/xml_pieces.h"

namespace {

const QString comment_start = QStringLiteral("<!--");
const QString cdata_start = QStringLiteral("<![CDATA[");

} // namespace

XmlPieces::Refusal XmlPieces::cut(QStringView text, QString& out) {
    out.reserve(out.size() + text.size() + 16);
    for (const QChar c : text) {
        if (const Refusal r = take(c, out); r != Refusal::none)
            return r;
        before_[0] = before_[1];
        before_[1] = c;
    }
    return Refusal::none;
}

// Never between the halves of a surrogate pair, nor of a line end that reads as one.
bool XmlPieces::may_cut_before(QChar c) const {
    return !c.isLowSurrogate() && !(c == u'\n' && before_[1] == u'\r');
}

// The markup begun with '<', as its first characters tell.
void XmlPieces::open(QChar c) {
    opening_ += c;
    if (opening_ == comment_start) {
        state_ = State::comment;
    } else if (opening_ == cdata_start) {
        state_ = State::cdata;
        run_ = 0;
    } else if (opening_.size() == 2 && c == u'?') {
        state_ = State::instruction;
    } else if (!comment_start.startsWith(opening_) && !cdata_start.startsWith(opening_)) {
        // A tag, whose second character may already end it or open a quote; after "<!", a
        // declaration, which take() refuses.
        state_ = State::tag;
        if (c == u'>')
            state_ = State::text, run_ = 0;
        else if (c == u'"' || c == u'\'')
            state_ = State::quoted, quote_ = c;
    }
}

XmlPieces::Refusal XmlPieces::take(QChar c, QString& out) {
    const bool markup = state_ != State::text && state_ != State::cdata;
    if (markup && ++markup_ > most_)
        return Refusal::long_markup;
    switch (state_) {
    case State::text:
        if (c == u'<') {
            state_ = State::open;
            opening_ = c;
            markup_ = 1;
            break;
        }
        if (run_ >= piece_ && may_cut_before(c))
            out += QStringLiteral("<!---->"), run_ = 0;
        ++run_;
        if (c == u'&')
            state_ = State::reference, markup_ = 0;
        break;
    case State::reference: // text, but never cut
        ++run_;
        if (c == u';')
            state_ = State::text;
        break;
    case State::open:
        open(c);
        if (opening_.startsWith(QStringLiteral("<!")) && state_ == State::tag)
            return Refusal::dtd;
        break;
    case State::tag:
        if (c == u'"' || c == u'\'')
            state_ = State::quoted, quote_ = c;
        else if (c == u'>')
            state_ = State::text, run_ = 0;
        break;
    case State::quoted:
        if (c == quote_)
            state_ = State::tag;
        break;
    case State::comment:
        if (c == u'>' && before_[0] == u'-' && before_[1] == u'-' && markup_ > 6)
            state_ = State::text, run_ = 0;
        break;
    case State::instruction:
        if (c == u'>' && before_[1] == u'?' && markup_ > 3)
            state_ = State::text, run_ = 0;
        break;
    case State::cdata:
        if (c == u'>' && before_[0] == u']' && before_[1] == u']') {
            state_ = State::text, run_ = 0;
            markup_ = 0;
            break;
        }
        // Not where the cut could take part in a "]]>".
        if (run_ >= piece_ && may_cut_before(c) && c != u']' && c != u'>' && before_[1] != u']')
            out += QStringLiteral("]]><![CDATA["), run_ = 0;
        ++run_;
        break;
    }
    out += c;
    return Refusal::none;
}
