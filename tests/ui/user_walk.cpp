#include "tests/ui/user_walk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <vector>

#include "ui/U_Main.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/radio_group.h"

namespace {

std::string name_of(const QObject* object) {
    return object->objectName().toStdString();
}

UserAction click(QPushButton* button) {
    return {"click " + name_of(button), [button] { QTest::mouseClick(button, Qt::LeftButton); }};
}

// A candidate for the next action; one is drawn in proportion to its weight.
struct Choice {
    int weight;
    std::function<UserAction()> make;
};

} // namespace

UserWalk::UserWalk(TF_Main& window, std::uint32_t seed) : window_(window), random_(seed) {}

UserAction UserWalk::next() {
    TF_Main& w = window_;
    std::vector<Choice> choices{{3, [this] { return click_tab(); }}};
    for (DigitEdit* edit : w.PageControl1->currentWidget()->findChildren<DigitEdit*>())
        if (edit->isVisible() && edit->isEnabled())
            choices.push_back({4, [this, edit] { return edit_text(edit); }});

    switch (w.PageControl1->currentIndex()) {
    case 0:
        choices.push_back({3, [this] { return pick_support(); }});
        choices.push_back({3, [&w] { return click(w.B_Next1); }});
        break;
    case 1:
        for (QPushButton* b : {w.B_Calc_i1, w.B_Calc_i2, w.B_Calc_i3, w.B_Calc_e1, w.B_Calc_e2,
                               w.B_Calc_e3, w.B_Calc_e4, w.B_Calc_e5, w.B_Calc_e6})
            choices.push_back({1, [b] { return click(b); }});
        choices.push_back({4, [&w] { return click(w.B_Next2); }});
        break;
    case 2:
        for (int row = 0; row < 10; ++row) {
            choices.push_back({2, [this, row] { return switch_row(row); }});
            if (w.kaju[row].cb->isEnabled())
                choices.push_back({3, [this, row] { return pick_load_type(row); }});
        }
        // Often enough that walks reach many results between their detours.
        choices.push_back({12, [&w] { return click(w.B_Next3); }});
        break;
    }

    int total = 0;
    for (const Choice& c : choices)
        total += c.weight;
    int drawn = below(total);
    for (const Choice& c : choices) {
        if (drawn < c.weight)
            return c.make();
        drawn -= c.weight;
    }
    return choices.back().make();
}

// Values where the checks and the clamping change their minds: nothing, the smallest
// spans, the span and its neighbours, a width that reaches the right support or one more,
// the largest four digits, the limits of I and E, and texts longer than the typing limit
// lets through.
std::string UserWalk::interesting_text(const DigitEdit* edit) {
    const int span = lenient_int(window_.E_l->text(), 3000);
    switch (below(15)) {
    case 0:
        return "";
    case 1:
        return "0";
    case 2:
        return "1";
    case 3:
        return "2";
    case 4:
        return std::to_string(span);
    case 5:
        return std::to_string(span - 1);
    case 6:
        return std::to_string(span + 1);
    case 7:
        return "9999";
    case 8:
        return std::to_string(100 + below(2));
    case 9:
        return std::to_string(span / 2);
    case 10:
    case 11: {
        std::string digits(1 + below(edit->typing_limit() + 4), '0');
        for (char& d : digits)
            d = static_cast<char>('0' + below(10));
        return digits;
    }
    case 12:
        for (const TKajuRow& row : window_.kaju)
            if (row.eb == edit)
                return std::to_string(span - lenient_int(row.ea->text(), 0) + below(2));
        return std::to_string(span / 2);
    default:
        return std::to_string(below(span + 1));
    }
}

// Clicks into the edit, which puts the cursor where the mouse is, then either replaces the
// whole text, types a few digits there, or deletes a few characters.
UserAction UserWalk::edit_text(DigitEdit* edit) {
    const QPoint at(2 + below(std::max(1, edit->width() - 4)), edit->height() / 2);
    const std::string where = name_of(edit) + " (clicked at x=" + std::to_string(at.x()) + ")";
    const auto click_in = [edit, at] {
        edit->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    };
    switch (below(4)) {
    case 0:
    case 1: {
        const std::string text = interesting_text(edit);
        return {"select all in " + where + ", type '" + text + "'", [=] {
                    click_in();
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    if (text.empty())
                        QTest::keyClick(edit, Qt::Key_Backspace);
                    else
                        QTest::keyClicks(edit, QString::fromStdString(text));
                }};
    }
    case 2: {
        std::string digits(1 + below(3), '0');
        for (char& d : digits)
            d = static_cast<char>('0' + below(10));
        return {"type '" + digits + "' into " + where, [=] {
                    click_in();
                    QTest::keyClicks(edit, QString::fromStdString(digits));
                }};
    }
    default: {
        const bool backspace = below(2) == 0;
        const int times = 1 + below(3);
        return {std::string(backspace ? "Backspace" : "Delete") + " x" + std::to_string(times) +
                    " in " + where,
                [=] {
                    click_in();
                    for (int k = 0; k < times; ++k)
                        QTest::keyClick(edit, backspace ? Qt::Key_Backspace : Qt::Key_Delete);
                }};
    }
    }
}

UserAction UserWalk::switch_row(int row) {
    QCheckBox* box = window_.kaju[row].ch;
    return {"click " + name_of(box), [box] {
                QTest::mouseClick(box, Qt::LeftButton, {}, {6, box->height() / 2});
            }};
}

// By the keyboard on the list, or by choosing an item in its drop-down (the same item
// again included), which is what the user's choice comes down to.
UserAction UserWalk::pick_load_type(int row) {
    QComboBox* list = window_.kaju[row].cb;
    if (below(2) == 0) {
        const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Down, "Down"},
                                                        {Qt::Key_Up, "Up"},
                                                        {Qt::Key_Home, "Home"},
                                                        {Qt::Key_End, "End"}};
        const int k = below(4);
        const Qt::Key key = keys[k].first;
        return {std::string("key ") + keys[k].second + " on " + name_of(list), [=] {
                    list->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(list, key);
                }};
    }
    const int item = below(list->count());
    return {"choose item " + std::to_string(item) + " of " + name_of(list), [=] {
                list->setFocus(Qt::MouseFocusReason);
                list->setCurrentIndex(item);
                emit list->activated(item);
            }};
}

UserAction UserWalk::pick_support() {
    const auto items = window_.RG_Fix->findChildren<QRadioButton*>();
    const int k = below(static_cast<int>(items.size()));
    QRadioButton* item = items[k];
    return {"click RG_Fix item " + std::to_string(k), [item] {
                QTest::mouseClick(item, Qt::LeftButton, {}, {6, item->height() / 2});
            }};
}

UserAction UserWalk::click_tab() {
    QTabBar* bar = window_.PageControl1->tabBar();
    const int k = below(bar->count());
    return {"click tab " + std::to_string(k),
            [bar, k] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(k).center()); }};
}
