#include "U_Main.h"

void TF_Main::draw_qmd(int) {}
