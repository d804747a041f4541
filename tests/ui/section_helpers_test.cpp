#include "tests/support/modal_closer.h"
#include "ui/U_Main.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/page_control.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fields a case fills in, in the order of the section's edits; "-" leaves one as it is.
struct SectionCase {
    const char* name;
    QPushButton* TF_Main::*button;
    std::vector<const char*> fields;
    const char* written; // the new text of E_i, or nullptr when it must stay
    const char* message; // the message shown, or nullptr
};

const SectionCase section_cases[] = {
    {"RectangleDefaults", &TF_Main::B_Calc_i1, {"90", "180"}, "43740000", nullptr},
    {"RectangleFraction", &TF_Main::B_Calc_i1, {"100", "200"}, "66666666.6666667", nullptr},
    {"RectangleSmallest", &TF_Main::B_Calc_i1, {"1", "1"}, "0.0833333333333333", nullptr},
    {"RectangleLargest", &TF_Main::B_Calc_i1, {"999", "999"}, "83000499666.75", nullptr},
    {"RectangleBothEmpty", &TF_Main::B_Calc_i1, {"", ""}, nullptr, "Bの値が0又は不正です"},
    {"RectangleBZero", &TF_Main::B_Calc_i1, {"0", "180"}, nullptr, "Bの値が0又は不正です"},
    {"RectangleHEmpty", &TF_Main::B_Calc_i1, {"90", ""}, nullptr, "Hの値が0又は不正です"},
    {"CircleDefault", &TF_Main::B_Calc_i2, {"180"}, "51529973", nullptr},
    {"CircleLargest", &TF_Main::B_Calc_i2, {"999"}, "48891329999", nullptr},
    {"CircleEmpty", &TF_Main::B_Calc_i2, {""}, nullptr, "dの値が0又は不正です"},
    {"CircleZero", &TF_Main::B_Calc_i2, {"000"}, nullptr, "dの値が0又は不正です"},
    {"ISectionDefaults", &TF_Main::B_Calc_i3, {"90", "180", "10", "10"}, "16433333", nullptr},
    {"ISectionAllEmpty", &TF_Main::B_Calc_i3, {"", "", "", ""}, "0", nullptr},
    // Web wider than the flange and flanges thicker than the depth: a negative quotient,
    // truncated toward zero (-62437212.75).
    {"ISectionNegative", &TF_Main::B_Calc_i3, {"1", "1", "99", "99"}, "-62437212", nullptr},
    // Millimetres to the tenth: H-300×150×6.5×9, and its web misread as 65 mm.
    {"ISectionTenths", &TF_Main::B_Calc_i3, {"150", "300", "6.5", "9"}, "69325191", nullptr},
    {"ISectionWholeWeb", &TF_Main::B_Calc_i3, {"150", "300", "65", "9"}, "178650810", nullptr},
    {"RectangleTenths", &TF_Main::B_Calc_i1, {"90.5", "180"}, "43983000", nullptr},
    {"CircleTenths", &TF_Main::B_Calc_i2, {"180.5"}, "52104918", nullptr},
    {"ISectionTooFine", &TF_Main::B_Calc_i3, {"150", "300", "6.55", "9"}, nullptr,
     "t1は小数1桁（0.1 mm）までで入力してください"},
    {"ISectionNoNumber", &TF_Main::B_Calc_i3, {"150", "300", "6.5", "."}, nullptr,
     "t2の値が0又は不正です"},
    {"RectangleTooLong", &TF_Main::B_Calc_i1, {"90", "1000"}, nullptr,
     "Hは1～999.9 mmの値を入力してください"},
};

void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << c.name;
}

class SectionHelpers : public testing::TestWithParam<SectionCase> {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    std::vector<DigitEdit*> fields_of(QPushButton* TF_Main::*button) {
        if (button == &TF_Main::B_Calc_i1)
            return {window.E_b, window.E_h};
        if (button == &TF_Main::B_Calc_i2)
            return {window.E_D};
        return {window.E_b3, window.E_h3, window.E_t1, window.E_t2};
    }

    TF_Main window;
};

TEST_P(SectionHelpers, WritesIOrShowsWhyNot) {
    const SectionCase& c = GetParam();
    const std::vector<DigitEdit*> fields = fields_of(c.button);
    ASSERT_EQ(fields.size(), c.fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k]->setText(QString::fromLatin1(c.fields[k]));
    window.E_i->setText(QStringLiteral("12345"));
    window.PageControl1->setCurrentIndex(1);
    window.show();

    const auto boxes = closing_modals([&] { QTest::mouseClick(window.*c.button, Qt::LeftButton); });

    EXPECT_EQ(window.E_i->text(), QString::fromLatin1(c.written ? c.written : "12345"));
    if (c.message) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes[0].title, QStringLiteral("単純梁計算"));
        EXPECT_EQ(boxes[0].buttons, int(QMessageBox::Ok));
    } else {
        EXPECT_TRUE(boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionHelpers, testing::ValuesIn(section_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user types, as an input method in full-width mode too, is what the helper reads
// and what it hands on to the checks.
TEST(SectionHelpersTyping, TenthsTypedReachIAndTheChecks) {
    QLocale::setDefault(QLocale::c());
    for (const QString& typed : {QStringLiteral("6.5"), QStringLiteral("６．５")}) {
        SCOPED_TRACE(typed.toStdString());
        TF_Main window;
        window.PageControl1->setCurrentIndex(1);
        window.show();
        const std::pair<DigitEdit*, QString> fields[] = {{window.E_b3, QStringLiteral("150")},
                                                         {window.E_h3, QStringLiteral("300")},
                                                         {window.E_t1, typed},
                                                         {window.E_t2, QStringLiteral("9")}};
        for (const auto& [field, text] : fields) {
            field->setFocus();
            field->selectAll();
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
        }
        EXPECT_TRUE(
            closing_modals([&] { QTest::mouseClick(window.B_Calc_i3, Qt::LeftButton); }).empty());
        EXPECT_EQ(window.E_i->text(), QStringLiteral("69325191"));
        ASSERT_TRUE(window.helper_section);
        EXPECT_EQ(window.helper_section->t1, "6.5");
    }
    QLocale::setDefault(QLocale::system());
}

TEST(SectionHelpersLocale, RectangleWritesTheLocalesDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TF_Main window;
    window.E_b->setText(QStringLiteral("100"));
    window.E_h->setText(QStringLiteral("200"));
    window.B_Calc_i1Click(window.B_Calc_i1);
    EXPECT_EQ(window.E_i->text(), QStringLiteral("66666666,6666667"));
    window.E_b->setText(QStringLiteral("90,5"));
    window.E_h->setText(QStringLiteral("100"));
    EXPECT_TRUE(closing_modals([&] { window.B_Calc_i1Click(window.B_Calc_i1); }).empty());
    EXPECT_EQ(window.E_i->text(), QStringLiteral("7541666,66666667"));
    QLocale::setDefault(QLocale::system());
}

TEST(MaterialPresets, EachButtonWritesItsValueIntoE) {
    TF_Main window;
    window.PageControl1->setCurrentIndex(1);
    window.show();
    const std::pair<QPushButton*, const char*> presets[] = {
        {window.B_Calc_e6, "2100000"}, {window.B_Calc_e1, "90000"},  {window.B_Calc_e2, "80000"},
        {window.B_Calc_e3, "115000"},  {window.B_Calc_e4, "130000"}, {window.B_Calc_e5, "80000"},
    };
    for (const auto& [button, value] : presets) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(window.E_e->text(), QLatin1String(value)) << button->objectName().toStdString();
    }
}

} // namespace
