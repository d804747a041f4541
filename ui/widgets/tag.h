#pragma once

class QObject;

// The integer every control carries for the handlers it shares with its like: a load row's
// controls hold the row index, the presets of E their value. Unset reads as 0.
int tag_of(const QObject* object);
void set_tag(QObject* object, int tag);
