#pragma once

#include <QString>
#include <QStringView>

// A workbook's text as its XML holds it, decoded as Excel and Calc decode it: "_xHHHH_" (four
// hex digits, of either case) stands for that UTF-16 unit. Writers code so a control character,
// which XML cannot hold, and the "_" of a "_xHHHH_" that is the text's own ("_x005F_x0041_" is
// "_x0041_"). A surrogate that the next code does not pair is kept as written: no character
// holds it. Decoded as the text comes, in pieces cut anywhere; one text per object.
class CodedText {
  public:
    // A whole text decoded.
    static QString decoded(QStringView text);

    // Appends `text`, decoded, to `out`; a code cut at its end waits for the next piece.
    void add(QStringView text, QString& out);
    // The text ended: what waits is kept as written.
    void end(QString& out);

  private:
    void settle(QString& out);

    QString waiting_; // the start of a code, or a high surrogate's code and the start of one
};
