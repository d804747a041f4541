#pragma once

#include "model/load_type.h"

class QString;
struct TKajuRow;

// A load row as a user fills it in: switched on, the load type picked from the list (which
// rewrites every row from the slots; a message it shows is closed), then a, b and w typed.
void fill_load_row(const TKajuRow& row, beam::LoadType type, const QString& a, const QString& b,
                   const QString& w);
