#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "tests/support/windows_test.h"
#include "ui/widgets/image.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/radio_group.h"

namespace {

const QString span_message = QStringLiteral("梁長さは2以上の値を入力してください");
const QString i_message = QStringLiteral("断面二次モーメントが小さすぎます");
const QString e_message = QStringLiteral("ヤング率が小さすぎます");
const QString a_message = QStringLiteral("aの値が梁長Lより長い、又はａの値が不正です");
const QString ab_message = QStringLiteral("a+bの値が梁長Lより長い、又はbの値が不正です");
const QString empty_not_integer = QStringLiteral("'' は有効な整数値ではありません。");

// One field of pages 1 and 2 and what "次へ(&N)" on page 1 makes of it.
struct FieldCheck {
    const char* name;
    DigitEdit* TF_Main::*field;
    const char* typed;
    const char* message; // nullptr: the transfer passes and page 2 is shown
    int page;            // the page shown afterwards
    const char* after;   // the field's text afterwards
};

void PrintTo(const FieldCheck& c, std::ostream* os) {
    *os << c.name;
}

const FieldCheck field_checks[] = {
    {"SpanOne", &TF_Main::E_l, "1", "span", 0, "100"},
    {"SpanEmpty", &TF_Main::E_l, "", "span", 0, "100"},
    {"SpanTwo", &TF_Main::E_l, "2", nullptr, 1, "2"},
    {"IHundred", &TF_Main::E_i, "100", "I", 1, "40000000"},
    {"IEmpty", &TF_Main::E_i, "", "I", 1, "40000000"},
    {"IHundredOne", &TF_Main::E_i, "101", nullptr, 1, "101"},
    {"ISixteenDigits", &TF_Main::E_i, "1234567890123456", nullptr, 1, "1234567890123456"},
    {"EHundred", &TF_Main::E_e, "100", "E", 1, "90000"},
    {"EHundredOne", &TF_Main::E_e, "101", nullptr, 1, "101"},
};

class FieldChecks : public WindowsTest, public testing::WithParamInterface<FieldCheck> {};

TEST_P(FieldChecks, ShowMessagePageAndReplacement) {
    const FieldCheck& c = GetParam();
    DigitEdit* field = F_Main.get()->*c.field;
    field->setText(QString::fromUtf8(c.typed));
    const auto closed = closing_modals([&] { F_Main->B_Next1->click(); });

    if (c.message) {
        const QString want = c.message == std::string("span") ? span_message
                             : c.message == std::string("I")  ? i_message
                                                              : e_message;
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].text, want);
        EXPECT_EQ(F_Main->focusWidget(), field);
        // Typing replaces what was put back.
        EXPECT_EQ(field->selectedText(), field->text());
    } else {
        EXPECT_TRUE(closed.empty());
    }
    EXPECT_EQ(F_Main->PageControl1->currentIndex(), c.page);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(PagesOneAndTwo, FieldChecks, testing::ValuesIn(field_checks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, FailedSpanCheckPutsHundredIntoEverySlot) {
    F_Main->E_l->setText(QStringLiteral("1"));
    closing_modals([&] { F_Main->B_Next1->click(); });
    EXPECT_EQ(F_Main->L_LL->text(), QStringLiteral("100"));
    for (const TKa& slot : F_Main->ka)
        EXPECT_EQ(slot.len(), 100.0);
}

TEST_F(WindowsTest, ValuesReachTheSlotsInTheirUnits) {
    F_Main->E_i->setText(QStringLiteral("66666666.6666667"));
    F_Main->E_e->setText(QStringLiteral("101"));
    F_Main->RG_Fix->set_item_index(1);
    EXPECT_TRUE(closing_modals([&] { F_Main->B_Next1->click(); }).empty());
    for (const TKa& slot : F_Main->ka) {
        EXPECT_EQ(slot.fi, 66666666.6666667);
        EXPECT_EQ(slot.fe, 101.0 / 10 / 10);
        EXPECT_TRUE(slot.fisfix);
    }
    F_Main->E_e->setText(QStringLiteral("90000"));
    F_Main->B_Next1->click();
    EXPECT_EQ(F_Main->ka[0].fe, 900.0);
}

TEST_F(WindowsTest, WhatPassedBeforeAFailedCheckStays) {
    F_Main->E_l->setText(QStringLiteral("2500"));
    F_Main->E_i->setText(QStringLiteral("5000"));
    F_Main->E_e->setText(QStringLiteral("50"));
    closing_modals([&] { F_Main->B_Next1->click(); });
    EXPECT_EQ(F_Main->ka[9].len(), 2500.0);
    EXPECT_EQ(F_Main->ka[9].fi, 5000.0);
    EXPECT_EQ(F_Main->ka[9].fe, 90000.0); // the slot's own start value, untouched
}

TEST_F(WindowsTest, DecimalSeparatorOfTheLocaleIsRead) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    F_Main->E_i->setText(QStringLiteral("66666666,5"));
    EXPECT_TRUE(closing_modals([&] { F_Main->B_Next1->click(); }).empty());
    EXPECT_EQ(F_Main->ka[0].fi, 66666666.5);
}

// A row field that is no whole number ends the handler that ran the transfer.
TEST_F(WindowsTest, EmptiedRowFieldEndsEveryHandlerWithAnError) {
    F_Main->kaju[0].ea->setText(QStringLiteral("9999"));
    F_Main->kaju[3].ew->setText(QString()); // row 4, switched off
    const auto next = closing_modals([&] { F_Main->B_Next1->click(); });
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].text, empty_not_integer);
    EXPECT_EQ(F_Main->PageControl1->currentIndex(), 0);
    // Transferred before the faulty field: the earlier rows, clamped in the slots...
    EXPECT_EQ(F_Main->ka[0].left(), 3000.0);
    // ...but a load-type change does not go on to show them.
    F_Main->kaju[0].ch->setChecked(true);
    F_Main->kaju[0].cb->setCurrentIndex(1);
    const auto change = closing_modals([&] { emit F_Main->kaju[0].cb->activated(1); });
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].text, empty_not_integer);
    EXPECT_EQ(F_Main->kaju[0].ea->text(), QStringLiteral("9999"));

    F_Main->PageControl1->setCurrentIndex(2);
    F_Main->kaju[0].ea->setText(QStringLiteral("1000")); // passes the row checks
    const auto request = request_calculation();
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].text, empty_not_integer);
}

TEST_F(WindowsTest, TabKeepsTypedTextsWhileNextShowsClampedValues) {
    F_Main->show();
    load_row(1, 2, "2500", "900", "120000");
    QTabBar* tabs = F_Main->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(F_Main->PageControl1->currentIndex(), 2);
    EXPECT_EQ(F_Main->kaju[0].eb->text(), QStringLiteral("900"));
    EXPECT_EQ(F_Main->ka[0].width(), 500.0); // clamped in the slot all the same

    F_Main->PageControl1->setCurrentIndex(1);
    F_Main->B_Next2->click();
    EXPECT_EQ(F_Main->PageControl1->currentIndex(), 2);
    EXPECT_EQ(F_Main->kaju[0].ea->text(), QStringLiteral("2500"));
    EXPECT_EQ(F_Main->kaju[0].eb->text(), QStringLiteral("500"));
    EXPECT_EQ(F_Main->kaju[0].ew->text(), QStringLiteral("99999"));
}

// What a row shows for its load type and the support condition.
struct RowLook {
    int type;
    bool fixed;
    bool a_shown, b_shown;
    const char* unit;
    const char* picture;
};

const RowLook row_looks[] = {
    {0, false, false, false, "kgf/m", "IM_ka0"}, {1, false, true, false, "kgf", "IM_ka1"},
    {2, false, true, true, "kgf/m", "IM_ka2"},   {0, true, false, false, "kgf/m", "IM_ka01"},
    {1, true, true, false, "kgf", "IM_ka11"},    {2, true, true, true, "kgf/m", "IM_ka21"},
};

TEST_F(WindowsTest, RowLayoutAndPictureFollowTypeAndSupport) {
    for (const RowLook& look : row_looks) {
        SCOPED_TRACE(look.picture);
        F_Main->RG_Fix->set_item_index(look.fixed ? 1 : 0);
        const TKajuRow& r = F_Main->kaju[4];
        r.ch->setChecked(true);
        r.cb->setCurrentIndex(look.type);
        emit r.cb->activated(look.type);
        EXPECT_EQ(r.la->isHidden(), !look.a_shown);
        EXPECT_EQ(r.ea->isHidden(), !look.a_shown);
        EXPECT_EQ(r.lb->isHidden(), !look.b_shown);
        EXPECT_EQ(r.eb->isHidden(), !look.b_shown);
        EXPECT_FALSE(r.lc->isHidden());
        EXPECT_FALSE(r.ew->isHidden());
        EXPECT_EQ(r.lc->text(), QString::fromUtf8(look.unit));
        EXPECT_EQ(r.imm->bitmap(), F_Main->template_picture(QString::fromUtf8(look.picture)));
    }
}

TEST_F(WindowsTest, TypeChangeRewritesEveryRowFromTheSlots) {
    F_Main->kaju[6].ea->setText(QStringLiteral("7777")); // row 7, off, beyond the span
    F_Main->kaju[0].ch->setChecked(true);
    F_Main->kaju[0].cb->setCurrentIndex(1);
    emit F_Main->kaju[0].cb->activated(1);
    EXPECT_EQ(F_Main->kaju[6].ea->text(), QStringLiteral("3000"));
}

TEST_F(WindowsTest, SupportChoiceChangesBeamPictureAtOnceAndRowsAtTheNextTransfer) {
    F_Main->show();
    F_Main->B_Next1->click(); // pinned into the slots
    ASSERT_FALSE(F_Main->ka[0].fisfix);
    const QImage row_before = F_Main->kaju[0].imm->bitmap();
    const auto items = F_Main->RG_Fix->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    QTest::mouseClick(items[1], Qt::LeftButton, {}, {6, items[1]->height() / 2});
    EXPECT_EQ(F_Main->Image1->bitmap(), F_Main->template_picture(QStringLiteral("Im_beam_kind1")));
    EXPECT_EQ(F_Main->kaju[0].imm->bitmap(), row_before);
    EXPECT_FALSE(F_Main->ka[0].fisfix);

    F_Main->B_Next1->click();
    EXPECT_TRUE(F_Main->ka[0].fisfix);
    EXPECT_EQ(F_Main->kaju[0].imm->bitmap(), F_Main->template_picture(QStringLiteral("IM_ka01")));
    QTest::mouseClick(items[0], Qt::LeftButton, {}, {6, items[0]->height() / 2});
    EXPECT_EQ(F_Main->Image1->bitmap(), F_Main->template_picture(QStringLiteral("Im_beam_kind0")));
}

TEST_F(WindowsTest, SpanLabelFollowsEveryKeystroke) {
    F_Main->show();
    F_Main->E_l->setFocus();
    F_Main->E_l->selectAll();
    QTest::keyClick(F_Main->E_l, Qt::Key_Backspace);
    EXPECT_EQ(F_Main->L_LL->text(), QString());
    EXPECT_EQ(F_Main->ka[0].len(), 2.0);
    QTest::keyClicks(F_Main->E_l, QStringLiteral("45"));
    EXPECT_EQ(F_Main->L_LL->text(), QStringLiteral("45"));
    EXPECT_EQ(F_Main->ka[5].len(), 45.0);
}

TEST_F(WindowsTest, CheckBoxSwitchesItsRowsControls) {
    const TKajuRow& r = F_Main->kaju[2];
    r.ea->setText(QStringLiteral("12"));
    r.ch->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(r.cb), static_cast<QWidget*>(r.ea),
                       static_cast<QWidget*>(r.eb), static_cast<QWidget*>(r.ew)})
        EXPECT_TRUE(w->isEnabled());
    r.ch->setChecked(false);
    EXPECT_FALSE(r.cb->isEnabled());
    EXPECT_FALSE(r.ew->isEnabled());
    EXPECT_EQ(r.ea->text(), QStringLiteral("12"));
}

// The calculation request's own checks, on rows of a 3000 mm beam.
struct RowCheck {
    const char* name;
    int type;
    const char *a, *b, *w;
    const char* message; // nullptr: the result window opens
    int focus;           // 0 none, 1 ea, 2 eb
};

void PrintTo(const RowCheck& c, std::ostream* os) {
    *os << c.name;
}

const RowCheck row_checks[] = {
    {"PointAtSpan", 1, "3000", "500", "500", nullptr, 0},
    {"PointBeyondSpan", 1, "3001", "500", "500", "a", 1},
    {"PointEmptyA", 1, "", "500", "500", "a", 1},
    {"PartialToTheEnd", 2, "2000", "1000", "500", nullptr, 0},
    {"PartialOneTooLong", 2, "2000", "1001", "500", "ab", 2},
    {"PartialStartBeyond", 2, "3001", "0", "500", "a", 1},
    {"PartialEmptyB", 2, "100", "", "500", "ab", 2},
    {"UniformIgnoresPositions", 0, "9999", "9999", "500", nullptr, 0},
};

class RowChecks : public WindowsTest, public testing::WithParamInterface<RowCheck> {};

TEST_P(RowChecks, GuardTheCalculation) {
    const RowCheck& c = GetParam();
    F_Main->B_Next1->click();
    load_row(2, c.type, c.a, c.b, c.w);
    const auto closed = request_calculation();
    const TKajuRow& r = F_Main->kaju[1];
    if (!c.message) {
        EXPECT_TRUE(result_shown(closed));
        return;
    }
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].text, c.message == std::string("a") ? a_message : ab_message);
    EXPECT_EQ(F_Main->focusWidget(), c.focus == 1 ? r.ea : r.eb);
    EXPECT_EQ(r.ea->text(), QString::fromUtf8(c.a)); // nothing transferred back
}

INSTANTIATE_TEST_SUITE_P(Rows, RowChecks, testing::ValuesIn(row_checks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, RowsAreCheckedInOrderAndOnlyWhenSwitchedOn) {
    F_Main->B_Next1->click();
    load_row(5, 2, "0", "5000", "10");
    load_row(3, 1, "5000", "0", "10");
    F_Main->kaju[0].ea->setText(QStringLiteral("8000")); // row 1 is off
    F_Main->kaju[0].cb->setCurrentIndex(1);
    const auto closed = request_calculation();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].text, a_message);
    EXPECT_EQ(F_Main->focusWidget(), F_Main->kaju[2].ea);
}

TEST_F(WindowsTest, EmptyWeightPassesTheRowChecksAndEndsInTheConversionError) {
    F_Main->B_Next1->click();
    load_row(1, 1, "1000", "0", "");
    const auto closed = request_calculation();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].text, empty_not_integer);
}

} // namespace

namespace {

// Ctrl+Return (or Ctrl+Enter on the keypad) on a page, against "計算開始(C)" clicked on the
// load page of a twin window filled in alike.
struct ShortcutCase {
    const char* name;
    int page;
    Qt::Key key;
    const char* span;
    const char* a; // a point load of 100 kgf in row 1
    bool result;   // the result window is shown
};

void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

const ShortcutCase shortcut_cases[] = {
    {"SpanPage", 0, Qt::Key_Return, "3000", "1000", true},
    {"SectionPageKeypad", 1, Qt::Key_Enter, "3000", "1000", true},
    {"LoadPage", 2, Qt::Key_Return, "2500", "2500", true},
    {"SpanRefused", 0, Qt::Key_Return, "1", "1000", false},
    {"LoadBeyondTheSpan", 1, Qt::Key_Enter, "3000", "3001", false},
};

class CalculationShortcut : public WindowsTest, public testing::WithParamInterface<ShortcutCase> {
  protected:
    void fill(TF_Main& window) {
        // The row first: choosing its type runs the transfer, which would mend the span.
        fill_load_row(window.kaju[0], beam::LoadType::point, QString::fromLatin1(GetParam().a),
                      QStringLiteral("0"), QStringLiteral("100"));
        window.E_l->setText(QString::fromLatin1(GetParam().span));
    }

    static std::vector<QString> seen(const std::vector<ClosedModal>& closed) {
        std::vector<QString> out;
        for (const ClosedModal& m : closed)
            out.push_back(m.title + u'|' + m.text);
        return out;
    }
};

TEST_P(CalculationShortcut, StartsTheCalculationAsTheButtonDoes) {
    const ShortcutCase& c = GetParam();
    fill(*F_Main);
    F_Main->PageControl1->setCurrentIndex(c.page);
    F_Main->show();
    F_Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Main.get()));
    QWidget* field = c.page == 0 ? F_Main->E_l : c.page == 1 ? F_Main->E_b : F_Main->kaju[0].ew;
    field->setFocus();
    const Qt::KeyboardModifiers keypad =
        c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const auto pressed =
        closing_modals([&] { QTest::keyClick(field, c.key, Qt::ControlModifier | keypad); });

    const std::unique_ptr<TF_Main> twin = create_windows();
    fill(*twin);
    twin->PageControl1->setCurrentIndex(2);
    const auto clicked = closing_modals([&] { twin->B_Next3->click(); });

    EXPECT_EQ(result_shown(pressed), c.result);
    EXPECT_EQ(seen(pressed), seen(clicked));
    EXPECT_EQ(F_Main->input_texts(), twin->input_texts());
    EXPECT_EQ(F_Main->PageControl1->currentIndex(), c.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, CalculationShortcut, testing::ValuesIn(shortcut_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
