#pragma once

#include <QString>

#include <vector>

class TF_Main;

// Saves the window's beam to `path` as its Ctrl+S saves it, and runs the batch on that file:
// the records of the batch's output; empty when either failed.
std::vector<std::vector<QString>> batch_of_saved_beam(TF_Main& window, const QString& path);
