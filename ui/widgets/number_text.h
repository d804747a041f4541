#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "model/failure.h"

// The windows' one place that knows the locale. The rules for reading and writing numbers
// are the core's; the decimal separator is that of the current locale (QLocale()), for
// reading and writing alike.

std::string decimal_point();

std::string utf8(const QString& text);
QString from_utf8(std::string_view text);

// The core's whole-number reads of a field's text; strict_int fails with the conversion
// error's message.
int lenient_int(const QString& text, int fallback);
beam::Result<int> strict_int(const QString& text);
