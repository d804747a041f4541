#pragma once

// The controls of one load row of the input window, bound by name when the window is made.

class DigitEdit;
class Image;
class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

// The controls of one load row; they do not belong to the record.
struct TKajuRow {
    QWidget* p = nullptr;
    QCheckBox* ch = nullptr;
    QComboBox* cb = nullptr;
    Image* imm = nullptr;
    QLabel* la = nullptr;
    QLabel* lb = nullptr;
    QLabel* lc = nullptr;
    DigitEdit* ea = nullptr;
    DigitEdit* eb = nullptr;
    DigitEdit* ew = nullptr;
};
