#pragma once

#include <memory>

class TF_Main;

// The program's two windows, in this order: the input window, which is the main window,
// then the hidden result window, which it owns and shows for each calculation. Qt's own
// texts are put into Japanese first, once per application. The result window is made when
// first reached (F_Main->FResult), so that start-up does not wait on it.
std::unique_ptr<TF_Main> create_windows();
