#pragma once

#include <array>

#include "model/U_ClassTka.h"

// The ten load slots of the beam; load row n of the window is slot n - 1.
using TKaSlots = std::array<TKa, 10>;

// The whole beam at x: the answers of slots 0 to 9 added in this order, starting from 0.0.
// Every slot is asked; a slot that is switched off answers 0 by its own rule.
double calc_q_x(const TKaSlots& ka, double x);
double calc_m_x(const TKaSlots& ka, double x);
double calc_d_x(const TKaSlots& ka, double x);
