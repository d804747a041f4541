// Long random walks of user actions over the real windows. After every step the window
// must be usable again, the slots must hold their limits, every box must say something the
// program says, and a result that was shown must be what the model gives for the values
// that the window shows afterwards.

#include <QApplication>
#include <QLabel>

#include <cmath>
#include <deque>
#include <sstream>

#include "model/messages.h"
#include "tests/support/windows_test.h"
#include "tests/ui/expected_result.h"
#include "tests/ui/user_walk.h"
#include "ui/widgets/number_text.h"

namespace {

constexpr int steps_per_walk = 1200;
constexpr std::size_t actions_kept = 10;

std::string number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

void add_window_faults(const TF_Main& w, std::vector<std::string>& found) {
    if (QWidget* modal = QApplication::activeModalWidget())
        found.push_back("a modal window is left open: " + modal->windowTitle().toStdString());
    if (QApplication::activePopupWidget())
        found.push_back("a popup is left open");
    if (QWidget::mouseGrabber() || QWidget::keyboardGrabber())
        found.push_back("the mouse or the keyboard is left grabbed");
    if (!w.isVisible() || !w.isEnabled())
        found.push_back("the input window is hidden or disabled");
    if (w.FResult->isVisible())
        found.push_back("the result window is still shown");
    const int page = w.PageControl1->currentIndex();
    if (page < 0 || page > 2)
        found.push_back("on page " + std::to_string(page));
}

void add_slot_faults(const TKaSlots& ka, std::vector<std::string>& found) {
    for (int i = 0; i < 10; ++i) {
        const TKa& s = ka[i];
        const double L = s.len(), a = s.left(), b = s.width(), w = s.weight();
        const bool kept = L >= 2 && a >= 0 && a <= L && b >= 0 && a + b <= L && w >= 0 &&
                          w <= 99999 && std::isfinite(s.fe) && s.fe > 0 && std::isfinite(s.fi) &&
                          s.fi > 0;
        if (!kept)
            found.push_back("slot " + std::to_string(i) + " out of its limits: L=" + number(L) +
                            " a=" + number(a) + " b=" + number(b) + " w=" + number(w) +
                            " fe=" + number(s.fe) + " fi=" + number(s.fi));
    }
}

// The program's own messages; the conversion error also, but only naming a row field that
// holds no whole number (the handler that it ended wrote nothing back).
void add_message_faults(const TF_Main& w, const std::vector<ClosedModal>& closed,
                        std::vector<std::string>& found) {
    namespace message = beam::message;
    static const QStringList messages = {
        from_utf8(message::span),  from_utf8(message::moment_of_area), from_utf8(message::young),
        from_utf8(message::left),  from_utf8(message::left_width),     from_utf8(message::breadth),
        from_utf8(message::depth), from_utf8(message::diameter),
        // The helpers' dimensions beyond their range: digits alone reach no other refusal.
        from_utf8(message::breadth_range), from_utf8(message::depth_range),
        from_utf8(message::diameter_range), from_utf8(message::web_range),
        from_utf8(message::flange_range),
    };
    for (const ClosedModal& box : closed) {
        if (box.text.isEmpty() || messages.contains(box.text))
            continue;
        // A text that falls back to either default holds no whole number.
        const auto no_number = [](const QString& t) {
            return lenient_int(t, 0) != lenient_int(t, 1);
        };
        bool named = false;
        for (const TKajuRow& row : w.kaju)
            for (const DigitEdit* field : {row.ea, row.eb, row.ew})
                if (no_number(field->text()))
                    named = named ||
                            box.text == from_utf8(message::not_an_integer(utf8(field->text())));
        if (!named)
            found.push_back("a box said '" + one_line(box.text) + "'");
    }
}

void add_label_faults(const TFResult& result, std::vector<std::string>& found) {
    for (const QLabel* label : result.findChildren<QLabel*>()) {
        const QString text = label->text().toLower();
        if (text.contains(QStringLiteral("nan")) || text.contains(QStringLiteral("inf")))
            found.push_back(label->objectName().toStdString() + " shows '" +
                            one_line(label->text()) + "'");
    }
}

// The input as the window shows it, to replay a failing walk by hand.
std::string window_texts(const TF_Main& w) {
    std::string s = "E_l '" + w.E_l->text().toStdString() + "', " +
                    (w.RG_Fix->item_index() == 1 ? "fixed" : "pinned") + ", E_i '" +
                    w.E_i->text().toStdString() + "', E_e '" + w.E_e->text().toStdString() +
                    "', page " + std::to_string(w.PageControl1->currentIndex());
    for (int i = 0; i < 10; ++i) {
        const TKajuRow& r = w.kaju[i];
        s += "\n  row " + std::to_string(i + 1) + (r.ch->isChecked() ? " on" : " off") + ", type " +
             std::to_string(r.cb->currentIndex()) + ": a '" + r.ea->text().toStdString() + "' b '" +
             r.eb->text().toStdString() + "' w '" + r.ew->text().toStdString() + "'";
    }
    return s;
}

class UserActionFuzz : public WindowsTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(UserActionFuzz, WindowStaysUsableAndResultsFollowTheModel) {
    F_Main->show();
    UserWalk walk(*F_Main, GetParam());
    std::deque<std::string> recent;
    int results = 0;
    for (int step = 1; step <= steps_per_walk; ++step) {
        const UserAction action = walk.next();
        recent.push_back(action.what);
        if (recent.size() > actions_kept)
            recent.pop_front();

        const auto closed = closing_modals(action.run);
        std::vector<std::string> found;
        add_window_faults(*F_Main, found);
        add_slot_faults(F_Main->ka, found);
        add_message_faults(*F_Main, closed, found);
        add_label_faults(*F_Main->FResult, found);
        if (result_shown(closed)) {
            ++results;
            for (std::string& d : result_differences(*F_Main->FResult, expected_result(*F_Main)))
                found.push_back(std::move(d));
        }
        if (!found.empty()) {
            std::string report;
            for (const std::string& f : found)
                report += "\n  " + f;
            report += "\nthe last actions, the failing one last:";
            for (const std::string& a : recent)
                report += "\n  " + a;
            FAIL() << "seed " << GetParam() << ", step " << step << ":" << report
                   << "\nthe window afterwards: " << window_texts(*F_Main);
        }
    }
    // A walk that never reached a result would have checked little.
    EXPECT_GT(results, 0) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, UserActionFuzz, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
