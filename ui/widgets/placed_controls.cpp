#include "ui/widgets/placed_controls.h"

#include "ui/widgets/digit_edit.h"
#include "ui/widgets/fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

void set_up_form(QWidget* form, QAnyStringView name, const QString& caption) {
    form->setObjectName(name);
    form->setWindowTitle(caption);
    form->setFont(ui_font(13));
    form->resize(804, 562);
}

QFrame* place_panel(QWidget* parent, QAnyStringView name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

QLabel* place_label(QWidget* parent, QAnyStringView name, int left, int top, const QString& text,
                    int font_pixels, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (font_pixels > 0)
        label->setFont(ui_font(font_pixels, bold));
    label->setText(text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

DigitEdit* place_edit(QWidget* parent, QAnyStringView name, const QRect& place, const QString& text,
                      int typing_limit) {
    auto* edit = new DigitEdit(typing_limit, parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setText(text);
    return edit;
}

QPushButton* place_button(QWidget* parent, QAnyStringView name, const QRect& place,
                          const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

void chain_tab_order(std::vector<std::pair<int, QWidget*>> stops) {
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
}
