#pragma once

#include <QString>
#include <QStringView>

// Cuts an XML text into pieces for QXmlStreamReader, which holds each token whole however long
// it is: character data is cut every `piece` characters by an empty comment (a CDATA section
// by ending it and beginning it again), which reads as the same text; a tag, comment or
// processing instruction longer than `most` characters is refused, and so is a DTD.
class XmlPieces {
  public:
    enum class Refusal { none, long_markup, dtd };

    XmlPieces(qsizetype piece, qsizetype most) : piece_(piece), most_(most) {}
    // Appends `text` to `out`, the cuts put in; what was refused, if anything.
    Refusal cut(QStringView text, QString& out);

  private:
    enum class State { text, reference, open, tag, quoted, comment, cdata, instruction };

    Refusal take(QChar c, QString& out);
    void open(QChar c);
    bool may_cut_before(QChar c) const;

    qsizetype piece_, most_;
    State state_ = State::text;
    QString opening_; // the start of a markup, until its kind is known
    QChar quote_;
    qsizetype run_ = 0;    // characters of text since the last cut
    qsizetype markup_ = 0; // characters of the markup being read
    QChar before_[2];      // the two characters before this one
};
