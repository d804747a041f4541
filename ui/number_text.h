#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// Every number the windows read or show goes through here. The decimal separator is the
// one of the current locale (QLocale()), for reading and writing alike.

// A text that a strict integer read cannot take. The handler that ran the read ends and
// shows message() in an error box.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const QString& text);
    const QString& text() const { return text_; }
    QString message() const;

  private:
    QString text_;
};

// A whole decimal number that fits 32 bits: optional sign, ASCII digits, surrounding
// blanks allowed. Anything else (empty text too) gives `fallback`.
int lenient_int(const QString& text, int fallback);
// The same syntax; anything else throws ConversionError.
int strict_int(const QString& text);
// A finite decimal real with the locale's decimal separator; nothing otherwise.
std::optional<double> real_number(const QString& text);

// Decimal integer text, a minus sign only for negative values.
QString int_text(long long v);
// The general real format: at most 15 significant digits, no trailing zeros, no decimal
// separator for a whole number.
QString general_text(double v);
// printf's "%<width>.<decimals>f" with the locale's decimal separator.
QString fixed_text(double v, int width, int decimals);
