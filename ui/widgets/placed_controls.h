#pragma once

#include <QAnyStringView>

#include <utility>
#include <vector>

class DigitEdit;
class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QString;
class QWidget;

// Controls set at fixed places, as the windows were designed (96 dpi pixels).

// Both windows: the caption, the face at 13 pixels, a client area of 804 x 562.
void set_up_form(QWidget* form, QAnyStringView name, const QString& caption);

// A panel with a raised bevel and no caption of its own.
QFrame* place_panel(QWidget* parent, QAnyStringView name);

// A plain-text label sized to its text; font_pixels 0 keeps the parent's font.
QLabel* place_label(QWidget* parent, QAnyStringView name, int left, int top, const QString& text,
                    int font_pixels = 0, bool bold = false);
DigitEdit* place_edit(QWidget* parent, QAnyStringView name, const QRect& place, const QString& text,
                      int typing_limit);
QPushButton* place_button(QWidget* parent, QAnyStringView name, const QRect& place,
                          const QString& text);

// Puts the widgets into the focus chain by their designed tab positions.
void chain_tab_order(std::vector<std::pair<int, QWidget*>> stops);
