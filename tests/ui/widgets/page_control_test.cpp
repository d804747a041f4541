#include "tests/support/modal_closer.h"
#include "ui/U_Main.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/page_control.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Three pages; the changing handler answers `allow` and counts how often it was asked.
class Pages : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* caption : {"one", "two", "three"}) {
            auto* page = new QWidget;
            new QLineEdit(page);
            pages.addTab(page, QString::fromLatin1(caption));
        }
        pages.set_changing_handler([this] {
            ++asked;
            return allow;
        });
        pages.resize(400, 300);
        pages.show();
    }

    QTabBar* bar() const { return pages.tabBar(); }
    QWidget* edit_on(int page) const { return pages.widget(page)->findChild<QLineEdit*>(); }

    PageControl pages;
    bool allow = true;
    int asked = 0;
};

struct Request {
    const char* name;
    int from;
    std::function<void(Pages&, PageControl&)> ask;
    int to;
};

void wheel(QWidget* w, int delta) {
    QWheelEvent event(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, {0, delta}, Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

void key_on_bar(PageControl& p, Qt::Key key) {
    QTest::keyClick(p.tabBar(), key);
}

void key_in_page(PageControl& p, Qt::Key key, Qt::KeyboardModifiers mods) {
    QWidget* edit = p.currentWidget()->findChild<QLineEdit*>();
    edit->setFocus();
    QTest::keyClick(edit, key, mods);
}

const Request requests[] = {
    {"ClickOnTab", 0,
     [](Pages&, PageControl& p) {
         QTest::mouseClick(p.tabBar(), Qt::LeftButton, {}, p.tabBar()->tabRect(2).center());
     },
     2},
    {"RightOnBar", 0, [](Pages&, PageControl& p) { key_on_bar(p, Qt::Key_Right); }, 1},
    {"LeftOnBar", 2, [](Pages&, PageControl& p) { key_on_bar(p, Qt::Key_Left); }, 1},
    {"DownOnBar", 1, [](Pages&, PageControl& p) { key_on_bar(p, Qt::Key_Down); }, 2},
    {"HomeOnBar", 2, [](Pages&, PageControl& p) { key_on_bar(p, Qt::Key_Home); }, 0},
    {"EndOnBar", 0, [](Pages&, PageControl& p) { key_on_bar(p, Qt::Key_End); }, 2},
    {"CtrlTab", 0, [](Pages&, PageControl& p) { key_in_page(p, Qt::Key_Tab, Qt::ControlModifier); },
     1},
    {"CtrlTabWraps", 2,
     [](Pages&, PageControl& p) { key_in_page(p, Qt::Key_Tab, Qt::ControlModifier); }, 0},
    {"CtrlShiftTab", 0,
     [](Pages&, PageControl& p) {
         key_in_page(p, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
     },
     2},
    {"CtrlPageDown", 1,
     [](Pages&, PageControl& p) { key_in_page(p, Qt::Key_PageDown, Qt::ControlModifier); }, 2},
    {"CtrlPageUp", 1,
     [](Pages&, PageControl& p) { key_in_page(p, Qt::Key_PageUp, Qt::ControlModifier); }, 0},
    {"WheelDown", 0, [](Pages&, PageControl& p) { wheel(p.tabBar(), -120); }, 1},
    {"WheelUp", 1, [](Pages&, PageControl& p) { wheel(p.tabBar(), 120); }, 0},
};

void PrintTo(const Request& r, std::ostream* os) {
    *os << r.name;
}

class UserPageRequest : public Pages, public testing::WithParamInterface<Request> {};

TEST_P(UserPageRequest, IsAskedFirstAndCanBeRefused) {
    const Request& r = GetParam();
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "allowed" : "refused");
        pages.setCurrentIndex(r.from);
        asked = 0;
        allow = answer;
        r.ask(*this, pages);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(pages.currentIndex(), answer ? r.to : r.from);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, UserPageRequest, testing::ValuesIn(requests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pages, RequestsThatChangeNothingAskNothing) {
    pages.setCurrentIndex(0);
    key_on_bar(pages, Qt::Key_Left);
    key_on_bar(pages, Qt::Key_Home);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(0).center());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(pages.currentIndex(), 0);
}

TEST_F(Pages, TheProgramChangesPagesWithoutAsking) {
    for (int page : {2, 0, 1})
        pages.setCurrentIndex(page);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(pages.currentIndex(), 1);
}

TEST_F(Pages, HandlerMayShowABoxAndChooseThePageItself) {
    pages.set_changing_handler([this] {
        ++asked;
        show_message(&pages, QStringLiteral("梁長さは2以上の値を入力してください"));
        pages.setCurrentIndex(1);
        return false;
    });
    pages.setCurrentIndex(0);
    const auto boxes = closing_modals(
        [&] { QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(2).center()); });
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pages.currentIndex(), 1);
}

TEST(InputWindowPages, ATabClickGoesThroughTheWindowsChangingHandler) {
    TF_Main window;
    window.show();
    QTabBar* bar = window.PageControl1->tabBar();
    const auto click_load_tab = [bar] {
        return closing_modals(
            [bar] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center()); });
    };
    window.E_e->setText(QStringLiteral("100"));
    const auto refused = click_load_tab();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, QStringLiteral("ヤング率が小さすぎます"));
    EXPECT_EQ(window.PageControl1->currentIndex(), 1);

    EXPECT_TRUE(click_load_tab().empty());
    EXPECT_EQ(window.PageControl1->currentIndex(), 2);
    EXPECT_FALSE(window.PageControl1->tabBar()->focusPolicy() & Qt::TabFocus);
}

} // namespace
