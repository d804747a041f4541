#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/material_checks.h"
#include "design/member_check.h"
#include "model/beam_calculation.h"
#include "sheet/calculation_sheet.h"
#include "tests/support/windows_test.h"
#include "tests/ui/check_dialog_driver.h"
#include "tests/ui/dialog_label.h"
#include "ui/check_dialog.h"
#include "ui/check_settings.h"
#include "ui/program_settings.h"
#include "ui/sheet_actions.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/number_text.h"

namespace {

// Runs the checks expected to pass; a message box they show is closed and reported.
bool run_valid(CheckDialog& d) {
    bool ran = false;
    for (const ClosedModal& box : closing_modals([&] { ran = d.run_checks(); }))
        ADD_FAILURE() << "refused: " << box.text.toStdString();
    return ran;
}

// Limits under which the sample beam passes every check.
void fill_passing_limits(CheckDialog& d) {
    d.fb->setText(QStringLiteral("10.3"));
    d.fs->setText(QStringLiteral("0.7"));
    d.span_ratio->setText(QStringLiteral("300"));
    d.limit_mm->clear();
    d.creep->setText(QStringLiteral("2.0"));
}

// A 3 m timber beam of 90 x 180 under 100 kgf/m, its I from the rectangle helper, and the
// result window of its calculation; no checks remembered from before.
class CheckDialogs : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        program_settings().remove(QStringLiteral("checks"));
        F_Main->E_l->setText(QStringLiteral("3000"));
        load_row(1, 0, "0", "0", "100");
        actions = F_Main->FResult->findChild<SheetActions*>();
        ASSERT_NE(actions, nullptr);
    }
    void TearDown() override {
        program_settings().remove(QStringLiteral("checks"));
        WindowsTest::TearDown();
    }

    void rectangle_helper(const char* b, const char* h) {
        F_Main->E_b->setText(QString::fromLatin1(b));
        F_Main->E_h->setText(QString::fromLatin1(h));
        F_Main->B_Calc_i1->click();
    }

    void calculate() { ASSERT_TRUE(F_Main->calculate()); }

    beam::BeamCalculation calculation() const {
        return beam::calculate_beam(F_Main->input_texts(), ".");
    }

    // A dialog on the beam's calculation, shown but not modal, so that a test can drive it.
    std::unique_ptr<CheckDialog>
    open_dialog(const std::optional<beam::SectionTexts>& helper = std::nullopt) {
        auto dialog = std::make_unique<CheckDialog>(calculation(), F_Main->input_texts(), ".", helper);
        dialog->show();
        return dialog;
    }

    // The dialog as the result window's check action opens it.
    bool through_action(const std::function<void(CheckDialog&)>& use) {
        QAction* check = F_Main->FResult->actions().value(3);
        if (!check)
            return false;
        return using_check_dialog([check] { check->trigger(); }, use);
    }

    // The figures as the model gives them, in the order of the batch's check columns.
    std::array<QString, 10> model_cells(const beam::CheckTexts& texts) const {
        const auto member = beam::parse_member(texts, ".");
        std::array<QString, 10> cells;
        if (!member) {
            ADD_FAILURE() << member.error().why;
            return cells;
        }
        const auto strings =
            beam::check_cells(beam::check_member(*member, calculation()).result, ".");
        for (std::size_t k = 0; k < cells.size(); ++k)
            cells[k] = QString::fromStdString(strings[k]);
        return cells;
    }

    SheetActions* actions = nullptr;
};

TEST_F(CheckDialogs, TheResultWindowOffersTheChecksInItsMenuAndWithCtrlK) {
    rectangle_helper("90", "180");
    calculate();
    F_Main->FResult->show();
    F_Main->FResult->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Main->FResult));

    QString title;
    EXPECT_TRUE(using_check_dialog(
        [&] { QTest::keyClick(F_Main->FResult->B_Close, Qt::Key_K, Qt::ControlModifier); },
        [&](CheckDialog& d) { title = d.windowTitle(); }));
    EXPECT_EQ(title, QStringLiteral("部材の検定"));
    EXPECT_TRUE(F_Main->FResult->isVisible());

    // The window's menu runs its own loop: the action is clicked from within it.
    QString clicked;
    const auto click_in_menu = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("部材の検定(&K)...")) {
                clicked = action->text();
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    };
    EXPECT_TRUE(using_check_dialog(
        [&] {
            QTimer::singleShot(20, F_Main->FResult, click_in_menu);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                    F_Main->FResult->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(F_Main->FResult, &event);
        },
        [](CheckDialog&) {}));
    EXPECT_FALSE(clicked.isEmpty());
    F_Main->FResult->close();
}

// Each helper leaves its shape and dimensions to the dialog, the last one used winning.
TEST_F(CheckDialogs, TakesTheSectionOfTheLastHelper) {
    struct Case {
        const char* name;
        std::function<void(TF_Main&)> helper;
        beam::SectionShape shape;
        std::vector<std::pair<const char*, const char*>> fields; // object name, text
    };
    const Case cases[] = {
        {"rectangle",
         [](TF_Main& w) {
             w.E_b->setText(QStringLiteral("105"));
             w.E_h->setText(QStringLiteral("240"));
             w.B_Calc_i1->click();
         },
         beam::SectionShape::rectangle,
         {{"rect_b", "105"}, {"rect_h", "240"}}},
        {"circle",
         [](TF_Main& w) {
             w.E_D->setText(QStringLiteral("150"));
             w.B_Calc_i2->click();
         },
         beam::SectionShape::circle,
         {{"circle_d", "150"}}},
        {"I-section",
         [](TF_Main& w) {
             w.E_b3->setText(QStringLiteral("100"));
             w.E_h3->setText(QStringLiteral("200"));
             w.E_t1->setText(QStringLiteral("5"));
             w.E_t2->setText(QStringLiteral("8"));
             w.B_Calc_i3->click();
         },
         beam::SectionShape::i_shape,
         {{"i_b", "100"}, {"i_h", "200"}, {"i_t1", "5"}, {"i_t2", "8"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.helper(*F_Main);
        calculate();
        int shape = -1;
        std::vector<QString> texts;
        EXPECT_TRUE(through_action([&](CheckDialog& d) {
            shape = d.section_shape->currentIndex();
            for (const auto& [field, text] : c.fields)
                texts.push_back(d.findChild<QLineEdit*>(QString::fromLatin1(field))->text());
        }));
        EXPECT_EQ(shape, int(c.shape));
        ASSERT_EQ(texts.size(), c.fields.size());
        for (std::size_t k = 0; k < texts.size(); ++k)
            EXPECT_EQ(texts[k], QString::fromLatin1(c.fields[k].second));
    }
}

// A helper that refused its dimensions leaves nothing; the helper before it still counts.
TEST_F(CheckDialogs, ARefusedHelperLeavesTheSectionBeforeIt) {
    rectangle_helper("90", "180");
    F_Main->E_D->setText(QStringLiteral("0"));
    closing_modals([this] { F_Main->B_Calc_i2->click(); });
    calculate();
    int shape = -1;
    EXPECT_TRUE(through_action([&](CheckDialog& d) { shape = d.section_shape->currentIndex(); }));
    EXPECT_EQ(shape, int(beam::SectionShape::rectangle));
}

// Without a helper in this run nor anything remembered, Z, A and κ are typed; typed as a
// 90 x 180 rectangle's, they give that rectangle's figures.
TEST_F(CheckDialogs, TypedSectionGivesTheFiguresOfTheShapeItStandsFor) {
    F_Main->E_i->setText(QStringLiteral("43740000"));
    calculate();
    auto typed = open_dialog();
    EXPECT_EQ(typed->section_shape->currentIndex(), int(beam::SectionShape::typed));
    EXPECT_EQ(typed->typed_kappa->text(), QStringLiteral("1.5"));
    EXPECT_EQ(typed->span_ratio->text(), QStringLiteral("300"));
    EXPECT_EQ(typed->creep->text(), QStringLiteral("1.0"));
    typed->typed_z->setText(QStringLiteral("486000"));
    typed->typed_a->setText(QStringLiteral("16200"));
    fill_passing_limits(*typed);
    ASSERT_TRUE(run_valid(*typed));

    auto rectangle = open_dialog(
        beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
    fill_passing_limits(*rectangle);
    ASSERT_TRUE(run_valid(*rectangle));
    for (const char* name :
         {"forces", "section_figures", "bending_value", "bending_ratio", "shear_value",
          "shear_ratio", "deflection_value", "deflection_limit", "deflection_ratio", "verdict"})
        EXPECT_EQ(label_text(*typed, name), label_text(*rectangle, name)) << name;
}

// The dialog shows the model's figures: the batch's cells of the same checks.
TEST_F(CheckDialogs, ShowsTheModelsFiguresForEachShape) {
    calculate();
    const beam::SectionTexts sections[] = {
        {.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"},
        {.shape = beam::SectionShape::circle, .d = "120"},
        {.shape = beam::SectionShape::i_shape, .b = "100", .h = "200", .t1 = "5", .t2 = "8"},
    };
    for (const beam::SectionTexts& section : sections) {
        SCOPED_TRACE(int(section.shape));
        auto d = open_dialog(section);
        fill_passing_limits(*d);
        d->limit_mm->setText(QStringLiteral("8"));
        ASSERT_TRUE(run_valid(*d));
        const auto cells = model_cells(d->texts());
        EXPECT_TRUE(
            label_text(*d, "forces")
                .startsWith(QStringLiteral("M = %1 kN·m　Q = %2 kN").arg(cells[0], cells[1])))
            << label_text(*d, "forces").toStdString();
        EXPECT_EQ(label_text(*d, "bending_value"), cells[2] + QStringLiteral(" N/mm²"));
        EXPECT_EQ(label_text(*d, "bending_limit"), QStringLiteral("10.30 N/mm²"));
        EXPECT_EQ(label_text(*d, "bending_ratio"), cells[3]);
        EXPECT_EQ(label_text(*d, "shear_value"), cells[4] + QStringLiteral(" N/mm²"));
        EXPECT_EQ(label_text(*d, "shear_limit"), QStringLiteral("0.70 N/mm²"));
        EXPECT_EQ(label_text(*d, "shear_ratio"), cells[5]);
        EXPECT_EQ(label_text(*d, "deflection_value"), cells[6] + QStringLiteral(" mm"));
        EXPECT_EQ(label_text(*d, "deflection_limit"), cells[7] + QStringLiteral(" mm"));
        EXPECT_EQ(label_text(*d, "deflection_ratio"), cells[8]);
        EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 ") + cells[9]);
    }
}

// The verdict and each check read OK or NG as text; an edit clears them until the next run,
// so that no figure outlives the fields it came from.
TEST_F(CheckDialogs, VerdictIsTextAndEditsClearIt) {
    calculate();
    auto d = open_dialog(
        beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
    fill_passing_limits(*d);
    EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 －"));
    ASSERT_TRUE(run_valid(*d));
    EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 OK"));
    for (const char* name : {"bending_verdict", "shear_verdict", "deflection_verdict"})
        EXPECT_EQ(label_text(*d, name), QStringLiteral("OK")) << name;

    d->fb->setText(QStringLiteral("1"));
    EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 －"));
    EXPECT_EQ(label_text(*d, "bending_ratio"), QStringLiteral("－"));
    ASSERT_TRUE(run_valid(*d));
    EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 NG"));
    EXPECT_EQ(label_text(*d, "bending_verdict"), QStringLiteral("NG"));
    EXPECT_EQ(label_text(*d, "shear_verdict"), QStringLiteral("OK"));
    EXPECT_NE(d->verdict->styleSheet(), QString());
}

// Enter in a field runs the checks and leaves the dialog open.
TEST_F(CheckDialogs, EnterRunsTheChecksWithoutClosing) {
    calculate();
    auto d = open_dialog(
        beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
    fill_passing_limits(*d);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->creep->setFocus();
    EXPECT_TRUE(closing_modals([&] { QTest::keyClick(d->creep, Qt::Key_Return); }).empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 OK"));
}

// Tab goes down the dialog: the shape, the fields of that shape, the limits, the buttons.
// From the heading at the top; the dialog opens on the section all the same.
TEST_F(CheckDialogs, TabGoesDownTheDialog) {
    calculate();
    struct Case {
        const char* material;
        bool cases, self_weight;
        QStringList order;
    } const cases[] = {
        // Without a material its duration and lb are disabled and passed over.
        {"",
         false,
         false,
         {"project", "member", "designer", "section_shape", "rolled_shape", "i_b", "i_h", "i_t1",
          "i_t2", "material", "fb", "fs", "span_ratio", "limit_mm", "creep", "use_cases",
          "check_button", "close_button"}},
        {"SS400",
         false,
         false,
         {"project", "member", "designer", "section_shape", "rolled_shape", "i_b", "i_h", "i_t1",
          "i_t2", "material", "duration", "lb", "fb", "fs", "span_ratio", "limit_mm", "creep",
          "use_cases", "check_button", "close_button"}},
        // Under combinations the duration is theirs; the one load's case, the region and the
        // self-weight, with timber's unit weight, come in.
        {"すぎ",
         true,
         true,
         {"project", "member", "designer", "section_shape", "rolled_shape", "i_b", "i_h", "i_t1",
          "i_t2", "material", "fb", "fs", "span_ratio", "limit_mm", "creep", "use_cases", "case1",
          "heavy_snow", "self_weight", "unit_weight", "check_button", "close_button"}},
    };
    for (const Case& c : cases) {
        auto d = open_dialog(beam::SectionTexts{.shape = beam::SectionShape::i_shape});
        d->material->setCurrentText(QString::fromUtf8(c.material));
        d->use_cases->setChecked(c.cases);
        d->self_weight->setChecked(c.self_weight);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        EXPECT_EQ(QApplication::focusWidget(), d->section_shape);
        d->project->setFocus();
        QStringList order{QApplication::focusWidget()->objectName()};
        while (order.size() < c.order.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(order, c.order) << c.material;
        d->close();
    }
}

// Each field refused: the model's message in the program's message box, then the focus on
// that field with its text selected.
TEST_F(CheckDialogs, EachRefusedFieldGetsItsMessageAndTheFocus) {
    struct Case {
        beam::SectionShape shape;
        const char* field; // its object name
        const char* text;
        const char* message;
    };
    using enum beam::SectionShape;
    const Case cases[] = {
        {rectangle, "rect_b", "", "Bの値が0又は不正です"},
        {rectangle, "rect_h", "0", "Hの値が0又は不正です"},
        {circle, "circle_d", "", "dの値が0又は不正です"},
        {i_shape, "i_b", "0", "Bの値が0又は不正です"},
        {i_shape, "i_h", "", "Hの値が0又は不正です"},
        {i_shape, "i_t1", "", "t1の値が0又は不正です"},
        {i_shape, "i_t1", "99", "t1の値がBより大きい、又はt1の値が不正です"},
        {i_shape, "i_t2", "90", "t2の2倍がH以上、又はt2の値が不正です"},
        {i_shape, "i_t1", "6.55", "t1は小数1桁（0.1 mm）までで入力してください"},
        {i_shape, "i_t1", "6,5", "t1の値が0又は不正です"},
        {circle, "circle_d", "1000", "Dは1～999.9 mmの値を入力してください"},
        {typed, "typed_z", "0", "断面係数Zは0.01～1e12の値を入力してください"},
        {typed, "typed_a", "x", "断面積Aは0.01～1e8の値を入力してください"},
        {typed, "typed_kappa", "-1", "せん断応力度の係数κは1～10の値を入力してください"},
        {rectangle, "fb", "", "許容曲げ応力度fbは0.01～10000の値を入力してください"},
        {rectangle, "fb", "1e-308", "許容曲げ応力度fbは0.01～10000の値を入力してください"},
        {circle, "fs", "0", "許容せん断応力度fsは0.01～10000の値を入力してください"},
        {i_shape, "span_ratio", "-300", "たわみ制限L/nのnは1～10000の値を入力してください"},
        {i_shape, "span_ratio", "1e300", "たわみ制限L/nのnは1～10000の値を入力してください"},
        {typed, "limit_mm", "0", "たわみ制限値(mm)は0.01～10000の値を入力してください"},
        {rectangle, "creep", "0.9", "変形増大係数αは1～10の値を入力してください"},
    };
    calculate();
    for (const Case& c : cases) {
        auto d = open_dialog();
        SCOPED_TRACE(c.field);
        // A valid member of every shape, then the one field broken.
        d->rect_b->setText(QStringLiteral("90"));
        d->rect_h->setText(QStringLiteral("180"));
        d->circle_d->setText(QStringLiteral("120"));
        d->i_b->setText(QStringLiteral("50"));
        d->i_h->setText(QStringLiteral("180"));
        d->i_t1->setText(QStringLiteral("5"));
        d->i_t2->setText(QStringLiteral("8"));
        d->typed_z->setText(QStringLiteral("486000"));
        d->typed_a->setText(QStringLiteral("16200"));
        fill_passing_limits(*d);
        d->section_shape->setCurrentIndex(int(c.shape));
        auto* field = d->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromUtf8(c.text));
        d->close_button->setFocus();

        const auto boxes = closing_modals([&] { d->check_button->click(); });

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes[0].title, QStringLiteral("単純梁計算"));
        EXPECT_EQ(d->focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 －"));
        EXPECT_FALSE(d->checked().has_value());
    }
}

// Dimensions take tenths of a millimetre as typed, half- or full-width; what a field cannot
// use stays in it for the model to name, never dropped into another number.
TEST_F(CheckDialogs, DimensionsAreTypedWithTheirDecimals) {
    const struct {
        const char* typed;
        const char* shown; // the field's text afterwards
        const char* read;  // the dimension the checks take, or nothing when refused
    } cases[] = {
        {"6.5", "6.5", "6.5"},
        {"６．５", "６．５", "6.5"},
        {"6,5", "6,5", nullptr},
        {"6.55", "6.55", nullptr},
    };
    calculate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto d = open_dialog(beam::SectionTexts{
            .shape = beam::SectionShape::i_shape, .b = "150", .h = "300", .t1 = "", .t2 = "9"});
        fill_passing_limits(*d);
        d->fb->setText(QStringLiteral("156"));
        d->fs->setText(QStringLiteral("90"));
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        d->i_t1->setFocus();
        const QString typed = QString::fromUtf8(c.typed);
        if (typed.front().unicode() < 0x80) {
            QTest::keyClicks(d->i_t1, typed);
        } else { // as an input method commits full-width text
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(d->i_t1, &commit);
        }
        EXPECT_EQ(d->i_t1->text(), QString::fromUtf8(c.shown));
        if (!c.read) {
            EXPECT_EQ(closing_modals([&] { d->run_checks(); }).size(), 1u);
            EXPECT_EQ(d->focusWidget(), d->i_t1);
            continue;
        }
        ASSERT_TRUE(run_valid(*d));
        beam::CheckTexts texts = d->texts();
        texts.section.t1 = c.read;
        const auto cells = model_cells(texts);
        EXPECT_EQ(label_text(*d, "bending_value"), cells[2] + QStringLiteral(" N/mm²"));
        EXPECT_EQ(label_text(*d, "shear_value"), cells[4] + QStringLiteral(" N/mm²"));
        // H-300x150x6.5x9: Z = 69,325,191 / 150.
        EXPECT_TRUE(label_text(*d, "section_figures").startsWith(QStringLiteral("Z = 462167.94")))
            << label_text(*d, "section_figures").toStdString();
    }
}

// A section whose I is not the calculation's is told, with both, beside the figures; a
// section that agrees, or a typed one, is not; an edit clears it with the figures.
TEST_F(CheckDialogs, TellsASectionWhoseIIsNotTheCalculations) {
    const struct {
        beam::SectionTexts section;
        const char* told;
    } cases[] = {
        {{.shape = beam::SectionShape::circle, .d = "150"},
         "断面のI（24850488 mm4）が\n計算のI（43740000 mm4）と0.5%を超えて異なります"},
        {{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"}, ""},
        {{.shape = beam::SectionShape::typed, .z = "1000", .a = "1000"}, ""},
    };
    rectangle_helper("90", "180");
    calculate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        auto d = open_dialog(c.section);
        fill_passing_limits(*d);
        ASSERT_TRUE(run_valid(*d));
        EXPECT_EQ(label_text(*d, "section_warning"), QString::fromUtf8(c.told));
        EXPECT_EQ(d->section_warning->isVisible(), *c.told != 0);
        EXPECT_NE(label_text(*d, "verdict"), QStringLiteral("判定 －"));
        d->fb->setText(QStringLiteral("11"));
        EXPECT_EQ(label_text(*d, "section_warning"), QString());
        EXPECT_FALSE(d->section_warning->isVisible());
    }
}

// Closing the dialog keeps every field for the next one, in this run and the next; a
// helper of this run still decides the section, and the limits stay as remembered.
TEST_F(CheckDialogs, RemembersItsFieldsAndTheHelperWinsForTheSection) {
    calculate();
    {
        auto d = open_dialog();
        d->section_shape->setCurrentIndex(int(beam::SectionShape::i_shape));
        d->i_b->setText(QStringLiteral("100"));
        d->i_h->setText(QStringLiteral("200"));
        d->i_t1->setText(QStringLiteral("6"));
        d->i_t2->setText(QStringLiteral("9"));
        d->typed_z->setText(QStringLiteral("1234.5"));
        d->fb->setText(QStringLiteral("156"));
        d->fs->setText(QStringLiteral("90"));
        d->span_ratio->setText(QStringLiteral("250"));
        d->limit_mm->setText(QStringLiteral("20"));
        d->creep->setText(QStringLiteral("1.5"));
        d->close();
    }
    auto again = open_dialog();
    EXPECT_EQ(again->section_shape->currentIndex(), int(beam::SectionShape::i_shape));
    const std::pair<QLineEdit*, const char*> kept[] = {
        {again->i_b, "100"},   {again->i_h, "200"},        {again->i_t1, "6"},
        {again->i_t2, "9"},    {again->typed_z, "1234.5"}, {again->fb, "156"},
        {again->fs, "90"},     {again->span_ratio, "250"}, {again->limit_mm, "20"},
        {again->creep, "1.5"},
    };
    for (const auto& [field, text] : kept)
        EXPECT_EQ(field->text(), QString::fromLatin1(text)) << field->objectName().toStdString();
    again->close();

    auto helped = open_dialog(
        beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
    EXPECT_EQ(helped->section_shape->currentIndex(), int(beam::SectionShape::rectangle));
    EXPECT_EQ(helped->rect_h->text(), QStringLiteral("180"));
    EXPECT_EQ(helped->i_h->text(), QStringLiteral("200"));
    EXPECT_EQ(helped->fb->text(), QStringLiteral("156"));
}

// Settings are a file anyone may edit: what no field could hold is left out.
TEST_F(CheckDialogs, IgnoresRememberedTextsNoFieldCouldHold) {
    calculate();
    {
        QSettings s = program_settings();
        s.beginGroup(QStringLiteral("checks"));
        s.setValue(QStringLiteral("shape"), QStringLiteral("hexagon"));
        s.setValue(QStringLiteral("rect_b"), QStringLiteral("12345"));
        s.setValue(QStringLiteral("rect_h"), QStringLiteral("1a"));
        s.setValue(QStringLiteral("i_t1"), QStringLiteral("7"));
        s.setValue(QStringLiteral("fb"), QString(1000, u'9'));
    }
    auto d = open_dialog();
    EXPECT_EQ(d->section_shape->currentIndex(), int(beam::SectionShape::typed));
    EXPECT_EQ(d->rect_b->text(), QString());
    EXPECT_EQ(d->rect_h->text(), QString());
    EXPECT_EQ(d->i_t1->text(), QStringLiteral("7"));
    EXPECT_LT(d->fb->text().size(), 100);
}

// The sheet carries the checks of the fields as the dialog left them, run or not, once the
// dialog closed over the window's beam; fields remembered from an earlier run put none on the
// sheets of a new one.
TEST_F(CheckDialogs, TheSheetCarriesTheFieldsAsTheDialogLeftThem) {
    rectangle_helper("90", "180");
    calculate();
    EXPECT_FALSE(actions->sheet().checks().has_value());

    EXPECT_TRUE(through_action([](CheckDialog& d) { fill_passing_limits(d); }));
    auto carried = actions->sheet().checks();
    ASSERT_TRUE(carried.has_value()) << "closed without running the checks";
    EXPECT_EQ(carried->section.shape, beam::SectionShape::rectangle);
    EXPECT_EQ(carried->section.b, "90");
    EXPECT_EQ(carried->section.h, "180");
    EXPECT_EQ(carried->limits.fb, "10.3");
    EXPECT_EQ(carried->limits.creep, "2.0");

    EXPECT_TRUE(through_action([](CheckDialog& d) {
        d.fb->setText(QStringLiteral("12"));
        ASSERT_TRUE(run_valid(d));
        d.fb->setText(QStringLiteral("0"));
        closing_modals([&d] { d.run_checks(); });
    }));
    carried = actions->sheet().checks();
    ASSERT_TRUE(carried.has_value());
    EXPECT_EQ(carried->limits.fb, "0") << "not the last checks that ran";

    auto next_run = create_windows();
    const auto* next_actions = next_run->FResult->findChild<SheetActions*>();
    ASSERT_NE(next_actions, nullptr);
    EXPECT_FALSE(next_actions->sheet().checks().has_value());
}

// A section chosen in the dialog stays for the next time it opens, though a section helper
// was used before it; a helper used since fills the dialog again.
TEST_F(CheckDialogs, TheSectionChosenStaysUntilAHelperIsUsedAgain) {
    rectangle_helper("90", "180");
    calculate();
    EXPECT_TRUE(through_action([](CheckDialog& d) {
        d.section_shape->setCurrentIndex(int(beam::SectionShape::i_shape));
        const int index = d.rolled_shape->findText(QStringLiteral("H-300×150×6.5×9"));
        d.rolled_shape->setCurrentIndex(index);
        emit d.rolled_shape->activated(index);
        fill_passing_limits(d);
        closing_modals([&d] { d.run_checks(); });
    }));
    const auto section = [this] {
        beam::SectionTexts seen;
        EXPECT_TRUE(through_action([&seen](CheckDialog& d) { seen = d.texts().section; }));
        return seen;
    };
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        const beam::SectionTexts chosen = section();
        EXPECT_EQ(chosen.shape, beam::SectionShape::i_shape);
        EXPECT_EQ(chosen.rolled, "H-300×150×6.5×9");
        EXPECT_EQ(chosen.h, "300");
    }
    rectangle_helper("105", "240");
    const beam::SectionTexts helped = section();
    EXPECT_EQ(helped.shape, beam::SectionShape::rectangle);
    EXPECT_EQ(helped.b, "105");
    EXPECT_EQ(helped.h, "240");
}

// The hints beside n and c say what a blank one stands for with the material chosen, as the
// notice on deflection has it; lb is read with a steel material only.
TEST_F(CheckDialogs, HintsAndLbFollowTheMaterial) {
    struct Case {
        const char* material;
        const char* n_hint;
        const char* creep_hint;
        bool reads_lb;
    };
    const Case cases[] = {
        {"", "(空欄: 300)", "(空欄: 1.0)", false},
        {"SS400", "(空欄: 250)", "(空欄: 1.0)", true},
        {"すぎ", "(空欄: 250)", "(空欄: 2.0)", false},
        {"SN490B", "(空欄: 250)", "(空欄: 1.0)", true},
        {"べいまつ", "(空欄: 250)", "(空欄: 2.0)", false},
    };
    calculate();
    auto d = open_dialog();
    d->lb->setText(QStringLiteral("3000"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        d->material->setCurrentText(QString::fromUtf8(c.material));
        ASSERT_EQ(d->material->currentText(), QString::fromUtf8(c.material));
        EXPECT_EQ(d->span_ratio_hint->text(), QString::fromUtf8(c.n_hint));
        EXPECT_EQ(d->creep_hint->text(), QString::fromUtf8(c.creep_hint));
        EXPECT_EQ(d->lb->isEnabled(), c.reads_lb);
        EXPECT_EQ(d->texts().lb, c.reads_lb ? "3000" : "");
    }
    // Kept with a timber material, lb is read by nothing outside the dialog either.
    d->close();
    ASSERT_TRUE(check_settings::kept().has_value());
    EXPECT_EQ(check_settings::kept()->lb, "");
}

// Qt's own texts are Japanese once the windows are built, whatever the locale; the locale
// still decides the numbers.
TEST_F(CheckDialogs, QtsOwnTextsAreJapanese) {
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("保存(&S)"));
    DigitEdit edit(4);
    std::unique_ptr<QMenu> menu(edit.create_context_menu());
    const auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->text().startsWith(QStringLiteral("貼り付け")))
        << paste->text().toStdString();
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1.5"));
}

} // namespace

// A member named by its material: a blank fb or fs comes from the material with its
// derivation, a typed one wins and is told as typed; a rolled shape stands for the I-section
// with its fillets.
TEST_F(CheckDialogs, AMaterialGivesTheBlankAllowableStresses) {
    struct Case {
        const char* what;
        beam::SectionShape shape;
        const char* rolled;
        const char* material;
        const char* duration;
        const char* lb;
        const char* fb;
        const char* fs;
        const char* bending_limit;
        const char* shear_limit;
        const char* derivation;
    };
    using enum beam::SectionShape;
    const Case cases[] = {
        {"timber, long", rectangle, "", "すぎ", "長期", "", "", "", "8.14 N/mm²", "0.66 N/mm²",
         "fb = 1.1/3 × 22.2 = 8.14\nfs = 1.1/3 × 1.8 = 0.66"},
        {"typed fb wins", rectangle, "", "すぎ", "短期", "", "10.3", "", "10.30 N/mm²",
         "1.20 N/mm²", "fb = 入力値\nfs = 2/3 × 1.8 = 1.20"},
        {"steel, rolled, unbraced", i_shape, "H-200×100×5.5×8", "SS400", "長期", "3000", "", "",
         "118.67 N/mm²", "90.45 N/mm²", nullptr},
    };
    calculate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = open_dialog();
        d->rect_b->setText(QStringLiteral("90"));
        d->rect_h->setText(QStringLiteral("180"));
        d->section_shape->setCurrentIndex(int(c.shape));
        d->rolled_shape->setCurrentText(QString::fromUtf8(c.rolled));
        d->material->setCurrentText(QString::fromUtf8(c.material));
        d->duration->setCurrentText(QString::fromUtf8(c.duration));
        d->lb->setText(QString::fromUtf8(c.lb));
        d->fb->setText(QString::fromUtf8(c.fb));
        d->fs->setText(QString::fromUtf8(c.fs));
        ASSERT_TRUE(run_valid(*d));
        EXPECT_EQ(label_text(*d, "bending_limit"), QString::fromUtf8(c.bending_limit));
        EXPECT_EQ(label_text(*d, "shear_limit"), QString::fromUtf8(c.shear_limit));
        if (c.derivation) {
            EXPECT_EQ(label_text(*d, "allowable_derivation"), QString::fromUtf8(c.derivation));
        }
        EXPECT_TRUE(d->allowable_derivation->isVisible());
        ASSERT_TRUE(d->checked().has_value());
        EXPECT_EQ(d->checked()->material, c.material);
        EXPECT_EQ(d->checked()->section.rolled, c.rolled);
    }
}

// The user's choice of a material brings the notice's deflection rule into n and c where
// they hold the defaults or another material's rule; figures typed stay.
TEST_F(CheckDialogs, ChoosingAMaterialBringsTheNoticesDeflectionRule) {
    struct Case {
        const char* what;
        const char* n;
        const char* creep;
        std::vector<const char*> chosen; // in turn
        const char* n_after;
        const char* creep_after;
    };
    const Case cases[] = {
        {"defaults, timber", "300", "1.0", {"すぎ"}, "250", "2.0"},
        {"defaults, steel", "300", "1.0", {"SS400"}, "250", "1.0"},
        {"blank, timber", "", "", {"ひのき"}, "250", "2.0"},
        {"timber, then steel", "300", "1.0", {"すぎ", "SN490B"}, "250", "1.0"},
        {"typed figures stay", "200", "1.5", {"すぎ"}, "200", "1.5"},
        {"no material", "300", "1.0", {""}, "300", "1.0"},
    };
    calculate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = open_dialog();
        d->span_ratio->setText(QString::fromLatin1(c.n));
        d->creep->setText(QString::fromLatin1(c.creep));
        for (const char* name : c.chosen) {
            const int index = d->material->findText(QString::fromUtf8(name));
            ASSERT_GE(index, 0) << name;
            d->material->setCurrentIndex(index);
            emit d->material->activated(index);
        }
        EXPECT_EQ(d->span_ratio->text(), QString::fromLatin1(c.n_after));
        EXPECT_EQ(d->creep->text(), QString::fromLatin1(c.creep_after));
    }
}

// Without a material the duration and lb are not read: the checks are those of every member.
TEST_F(CheckDialogs, WithoutAMaterialTheDurationAndLbSayNothing) {
    calculate();
    auto d = open_dialog(
        beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
    fill_passing_limits(*d);
    d->duration->setCurrentIndex(1);
    d->lb->setText(QStringLiteral("3000"));
    EXPECT_FALSE(d->lb->isEnabled());
    ASSERT_TRUE(run_valid(*d));
    EXPECT_EQ(label_text(*d, "bending_limit"), QStringLiteral("10.30 N/mm²"));
    EXPECT_FALSE(d->allowable_derivation->isVisible());
    EXPECT_EQ(d->checked()->duration, "");
    EXPECT_EQ(d->checked()->lb, "");
}

// Choosing a rolled shape fills the I-section's dimensions; editing one of them, or choosing
// the empty entry, returns to the dimensions typed.
TEST_F(CheckDialogs, ARolledShapeFillsTheDimensionsUntilOneIsEdited) {
    calculate();
    auto d = open_dialog(beam::SectionTexts{.shape = beam::SectionShape::i_shape});
    const int index = d->rolled_shape->findText(QStringLiteral("H-300×150×6.5×9"));
    ASSERT_GT(index, 0);
    d->rolled_shape->setCurrentIndex(index);
    emit d->rolled_shape->activated(index);
    const std::pair<QLineEdit*, const char*> filled[] = {
        {d->i_b, "150"}, {d->i_h, "300"}, {d->i_t1, "6.5"}, {d->i_t2, "9"}};
    for (const auto& [field, text] : filled)
        EXPECT_EQ(field->text(), QString::fromLatin1(text)) << field->objectName().toStdString();
    EXPECT_EQ(d->texts().section.rolled, "H-300×150×6.5×9");

    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->i_t2->setFocus();
    QTest::keyClick(d->i_t2, Qt::Key_Backspace);
    QTest::keyClicks(d->i_t2, QStringLiteral("8"));
    EXPECT_EQ(d->rolled_shape->currentText(), QString());
    EXPECT_EQ(d->texts().section.rolled, "");
    EXPECT_EQ(d->texts().section.t2, "8");
}

// A refusal that names the material's controls or the section puts the focus on them.
TEST_F(CheckDialogs, RefusalsOfTheMaterialFocusItsControls) {
    struct Case {
        beam::SectionShape shape;
        const char* rolled;
        const char* material;
        const char* lb;
        const char* control;
    };
    using enum beam::SectionShape;
    const Case cases[] = {
        {rectangle, "", "SS400", "abc", "lb"},
        {i_shape, "", "SS400", "1e9", "lb"},
        {typed, "", "SS400", "", "section_shape"},
    };
    calculate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        auto d = open_dialog();
        fill_passing_limits(*d);
        d->rect_b->setText(QStringLiteral("90"));
        d->rect_h->setText(QStringLiteral("180"));
        d->i_b->setText(QStringLiteral("100"));
        d->i_h->setText(QStringLiteral("200"));
        d->i_t1->setText(QStringLiteral("5.5"));
        d->i_t2->setText(QStringLiteral("8"));
        d->typed_z->setText(QStringLiteral("486000"));
        d->typed_a->setText(QStringLiteral("16200"));
        d->section_shape->setCurrentIndex(int(c.shape));
        d->material->setCurrentText(QString::fromUtf8(c.material));
        d->lb->setText(QString::fromUtf8(c.lb));
        d->close_button->setFocus();
        const auto boxes = closing_modals([&] { d->check_button->click(); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(d->focusWidget()->objectName(), QString::fromLatin1(c.control));
        EXPECT_FALSE(d->checked().has_value());
    }
}

// The material, duration, lb and rolled shape are remembered; a remembered name the lists
// do not hold is left out.
TEST_F(CheckDialogs, RemembersTheMaterialAndTheRolledShape) {
    calculate();
    {
        auto d = open_dialog();
        d->section_shape->setCurrentIndex(int(beam::SectionShape::i_shape));
        d->rolled_shape->setCurrentText(QStringLiteral("H-200×100×5.5×8"));
        d->material->setCurrentText(QStringLiteral("SS400"));
        d->duration->setCurrentText(QStringLiteral("短期積雪"));
        d->lb->setText(QStringLiteral("3000"));
        d->close();
    }
    {
        auto again = open_dialog();
        EXPECT_EQ(again->material->currentText(), QStringLiteral("SS400"));
        EXPECT_EQ(again->duration->currentText(), QStringLiteral("短期積雪"));
        EXPECT_EQ(again->lb->text(), QStringLiteral("3000"));
        EXPECT_TRUE(again->lb->isEnabled());
        EXPECT_EQ(again->rolled_shape->currentText(), QStringLiteral("H-200×100×5.5×8"));
        EXPECT_EQ(again->i_h->text(), QStringLiteral("200"));
        again->close();
    }
    {
        QSettings s = program_settings();
        s.beginGroup(QStringLiteral("checks"));
        s.setValue(QStringLiteral("material"), QStringLiteral("鉄"));
        s.setValue(QStringLiteral("rolled_shape"), QStringLiteral("H-1×1×1×1"));
    }
    auto odd = open_dialog();
    EXPECT_EQ(odd->material->currentText(), QString());
    EXPECT_EQ(odd->rolled_shape->currentText(), QString());
    EXPECT_FALSE(odd->lb->isEnabled());
}

// Every field of the checks, named, so that a difference says which.
std::string described(const beam::CheckTexts& t) {
    const beam::SectionTexts& s = t.section;
    const beam::LimitTexts& l = t.limits;
    return "shape " + std::to_string(int(s.shape)) + " b " + s.b + " h " + s.h + " d " + s.d +
           " t1 " + s.t1 + " t2 " + s.t2 + " z " + s.z + " a " + s.a + " kappa " + s.kappa +
           " rolled " + s.rolled + " fb " + l.fb + " fs " + l.fs + " n " + l.n + " limit_mm " +
           l.limit_mm + " creep " + l.creep + " material " + t.material + " duration " +
           t.duration + " lb " + t.lb;
}

TEST_F(CheckDialogs, WhatIsKeptOutsideTheDialogIsWhatItOpensWithAndSaves) {
    calculate();
    EXPECT_FALSE(check_settings::kept().has_value());
    const beam::LimitTexts limits{
        .fb = "8.14", .fs = "0.66", .n = "250", .limit_mm = "20", .creep = "2.0"};
    const beam::CheckTexts cases[] = {
        {.section = {.shape = beam::SectionShape::rectangle, .b = "105", .h = "240"},
         .limits = limits},
        {.section = {.shape = beam::SectionShape::circle, .d = "150.5"}, .limits = limits},
        {.section =
             {.shape = beam::SectionShape::typed, .z = "1000000", .a = "20000", .kappa = "1.5"},
         .limits = limits},
        {.section =
             {.shape = beam::SectionShape::i_shape, .b = "100", .h = "200", .t1 = "5.5", .t2 = "8"},
         .limits = {.n = "250", .creep = "1.0"},
         .material = "SS400",
         .duration = "短期",
         .lb = "3000"},
    };
    for (const beam::CheckTexts& texts : cases) {
        check_settings::keep(texts);
        auto d = open_dialog();
        EXPECT_EQ(described(d->texts()), described(texts));
        d->close();
        const auto kept = check_settings::kept();
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(described(*kept), described(texts));
    }
}

// The heading typed into the dialog is kept when it closes, checked or not, opens it again,
// and heads every sheet of the result window after it; a new run keeps the project and the
// designer, and starts without a member, which belonged to the last run's beam.
TEST_F(CheckDialogs, TheHeadingIsKeptAndHeadsTheSheets) {
    struct Case {
        const char* what;
        beam::MemberHeading heading;
    };
    const Case cases[] = {
        {"all three", {"○○邸新築工事", "2階床梁 B1", "山田 太郎"}},
        {"the member changed", {"○○邸新築工事", "G2", "山田 太郎"}},
        {"blank", {"", "", ""}},
        {"a designer alone", {"", "", "Suzuki"}},
    };
    rectangle_helper("90", "180");
    calculate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(through_action([&c](CheckDialog& d) {
            d.project->setText(from_utf8(c.heading.project));
            d.member->setText(from_utf8(c.heading.member));
            d.designer->setText(from_utf8(c.heading.designer));
        }));
        EXPECT_FALSE(actions->sheet().checks().has_value());
        const QStringList expected = {QStringLiteral("工事名\t") + from_utf8(c.heading.project),
                                      QStringLiteral("部材\t") + from_utf8(c.heading.member),
                                      QStringLiteral("設計者\t") + from_utf8(c.heading.designer)};
        EXPECT_EQ(actions->sheet().text().split(u'\n').mid(1, 3), expected);
        const beam::MemberHeading kept = check_settings::kept_heading();
        EXPECT_EQ(kept.project + '|' + kept.member + '|' + kept.designer,
                  c.heading.project + '|' + c.heading.member + '|' + c.heading.designer);

        auto again = open_dialog();
        EXPECT_EQ(again->heading().project, c.heading.project);
        EXPECT_EQ(again->heading().member, c.heading.member);
        EXPECT_EQ(again->heading().designer, c.heading.designer);
        again->close();

        auto next_run = create_windows();
        ASSERT_TRUE(next_run->calculate());
        const auto* next_actions = next_run->FResult->findChild<SheetActions*>();
        ASSERT_NE(next_actions, nullptr);
        QStringList next_expected = expected;
        next_expected[1] = QStringLiteral("部材\t");
        EXPECT_EQ(next_actions->sheet().text().split(u'\n').mid(1, 3), next_expected);
        EXPECT_EQ(check_settings::kept_heading().member, "");
    }
}

// The heading is no part of the checks: editing it leaves their figures, and the checks
// carried to the sheet, as they were.
TEST_F(CheckDialogs, EditingTheHeadingLeavesTheFigures) {
    rectangle_helper("90", "180");
    calculate();
    auto d = open_dialog(
        beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
    fill_passing_limits(*d);
    ASSERT_TRUE(run_valid(*d));
    const QString verdict = label_text(*d, "verdict");
    for (QLineEdit* field : {d->project, d->member, d->designer})
        QTest::keyClicks(field, QStringLiteral("B1"));
    EXPECT_EQ(label_text(*d, "verdict"), verdict);
    EXPECT_TRUE(d->checked().has_value());
}

// Every field and list of the checks, in whichever part of the dialog, clears the figures when
// it changes, so that the figures always belong to the fields shown.
TEST_F(CheckDialogs, EveryFieldOfTheChecksClearsTheFigures) {
    rectangle_helper("90", "180");
    calculate();
    const char* const fields[] = {"rect_b", "rect_h",     "circle_d", "i_b",         "i_h", "i_t1",
                                  "i_t2",   "typed_z",    "typed_a",  "typed_kappa", "lb",  "fb",
                                  "fs",     "span_ratio", "limit_mm", "creep"};
    const char* const lists[] = {"section_shape", "rolled_shape", "material", "duration"};
    const auto checked_dialog = [this] {
        auto d = open_dialog(
            beam::SectionTexts{.shape = beam::SectionShape::rectangle, .b = "90", .h = "180"});
        fill_passing_limits(*d);
        EXPECT_TRUE(run_valid(*d));
        return d;
    };
    for (const char* name : fields) {
        auto d = checked_dialog();
        auto* field = d->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setText(field->text() + u'1');
        EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 －")) << name;
    }
    for (const char* name : lists) {
        auto d = checked_dialog();
        auto* list = d->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        list->setCurrentIndex(list->count() - 1);
        EXPECT_EQ(label_text(*d, "verdict"), QStringLiteral("判定 －")) << name;
    }
}
