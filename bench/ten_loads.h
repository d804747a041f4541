#pragma once

#include "model/superposition.h"

// The heaviest calculation the window allows: the longest span, all ten loads on, every
// load type, E and I at the window's defaults.
inline void load_ten_mixed(TKaSlots& ka, bool fixed, int span = 9999) {
    struct {
        int type, a, b, w;
    } const loads[10] = {{0, 0, 0, 120},       {1, 1234, 0, 800}, {2, 500, 3000, 450},
                         {1, 9999, 0, 300},    {2, 0, 9999, 90},  {0, 0, 0, 35},
                         {2, 7000, 2500, 999}, {1, 0, 0, 1500},   {2, 4321, 1, 9999},
                         {1, 5000, 0, 2500}};
    for (int i = 0; i < 10; ++i) {
        TKa& s = ka[i];
        s.setflen(span);
        s.fisfix = fixed;
        s.fi = 43740000;
        s.fe = 900;
        s.fenabled = true;
        s.fkatype = loads[i].type;
        s.setfleft(loads[i].a);
        s.setfwidth(loads[i].b);
        s.setfweight(loads[i].w);
    }
}
