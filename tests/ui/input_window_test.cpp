#include "tests/support/windows_test.h"
#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/startup.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/find_control.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/image.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/shape.h"
#include "ui/widgets/tag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class InputWindow : public WindowsTest {
  protected:
    template <class Control = QWidget> Control* control(const QString& name) const {
        auto* found = qobject_cast<Control*>(find_control(F_Main.get(), name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
};

struct EditDefault {
    const char* name;
    int page;
    QRect place;
    const char* text;
    int typing_limit;
    bool decimals = false; // takes millimetres to the tenth
};

const EditDefault edit_defaults[] = {
    {"E_l", 0, {266, 109, 61, 21}, "3000", 4},
    {"E_b", 1, {42, 54, 43, 21}, "90", 5, true},
    {"E_h", 1, {78, 104, 43, 21}, "180", 5, true},
    {"E_D", 1, {78, 168, 43, 21}, "180", 5, true},
    {"E_b3", 1, {155, 207, 43, 21}, "90", 5, true},
    {"E_h3", 1, {3, 253, 43, 21}, "180", 5, true},
    {"E_t2", 1, {184, 288, 43, 21}, "10", 4, true},
    {"E_t1", 1, {135, 315, 43, 21}, "10", 4, true},
    {"E_i", 1, {476, 168, 165, 21}, "43740000", 16},
    {"E_e", 1, {476, 456, 165, 21}, "90000", 8},
};

TEST_F(InputWindow, EditsStartWithTheirDefaults) {
    for (const EditDefault& row : edit_defaults) {
        SCOPED_TRACE(row.name);
        auto* edit = control<DigitEdit>(row.name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->geometry(), row.place);
        EXPECT_EQ(edit->text(), QLatin1String(row.text));
        EXPECT_EQ(edit->typing_limit(), row.typing_limit);
        EXPECT_EQ(edit->takes_decimals(), row.decimals);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(F_Main->PageControl1->widget(row.page)->isAncestorOf(edit), true);
    }
}

struct LabelDefault {
    const char* name;
    QPoint place;
    const char* text;
    int pixels;
    bool bold;
};

const LabelDefault label_defaults[] = {
    {"Label11", {16, 3}, "両端ピン構造単純梁の長さ設定", 21, true},
    {"Label1", {190, 112}, "梁長（Ｌ）", 13, false},
    {"Label2", {333, 112}, "mm", 13, false},
    {"Label22", {20, 3}, "断面二次モーメント、ヤング率の設定", 21, true},
    {"Label5", {22, 38}, "梁巾（Ｂ）", 13, false},
    {"Label4", {91, 57}, "mm", 13, false},
    {"Label6", {78, 85}, "梁成（Ｈ）", 13, false},
    {"Label7", {127, 112}, "mm", 13, false},
    {"Label12", {78, 149}, "直径（D）", 13, false},
    {"Label13", {127, 171}, "mm", 13, false},
    {"Label15", {142, 210}, "Ｂ", 13, false},
    {"Label14", {208, 210}, "mm", 13, false},
    {"Label16", {3, 234}, "Ｈ", 13, false},
    {"Label17", {3, 280}, "mm", 13, false},
    {"Label19", {164, 291}, "t2", 13, false},
    {"Label21", {233, 291}, "mm", 13, false},
    {"Label18", {115, 318}, "t1", 13, false},
    {"Label20", {184, 318}, "mm", 13, false},
    {"Label3", {476, 149}, "断面二次モーメント（Ｉ）", 13, false},
    {"Label8", {647, 171}, "mm4", 13, false},
    {"Label9", {476, 437}, "ヤング率", 13, false},
    {"Label10", {647, 459}, "Kgf/cm2", 13, false},
    {"Label34", {20, 3}, "荷重設定", 21, true},
    {"Label32", {165, 24}, "梁長Ｌ＝", 13, false},
    {"L_LL", {237, 24}, "3000", 13, false},
    {"Label33", {292, 24}, "mm", 13, false},
};

TEST_F(InputWindow, LabelsShowTheirCaptionsSizedToTheText) {
    for (const LabelDefault& row : label_defaults) {
        SCOPED_TRACE(row.name);
        auto* label = control<QLabel>(row.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), row.place);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(label->font().pixelSize(), row.pixels);
        EXPECT_EQ(label->font().bold(), row.bold);
        EXPECT_EQ(label->size(), label->sizeHint());
    }
}

struct ButtonDefault {
    const char* name;
    QRect place;
    const char* caption;
    int tag;
};

const ButtonDefault button_defaults[] = {
    {"B_Next1", {675, 3, 75, 41}, "次へ(&N)", 0},
    {"B_Calc_i1", {199, 72, 195, 41}, "⇒断面二次モーメント計算", 0},
    {"B_Calc_i2", {199, 148, 195, 41}, "⇒断面二次モーメント計算", 0},
    {"B_Calc_i3", {199, 234, 195, 41}, "⇒断面二次モーメント計算", 0},
    {"B_Calc_e1", {135, 362, 140, 25}, "⇒ヤング率入力", 90000},
    {"B_Calc_e2", {135, 390, 140, 25}, "⇒ヤング率入力", 80000},
    {"B_Calc_e3", {135, 418, 140, 25}, "⇒ヤング率入力", 115000},
    {"B_Calc_e4", {135, 446, 140, 25}, "⇒ヤング率入力", 130000},
    {"B_Calc_e5", {135, 474, 140, 25}, "⇒ヤング率入力", 80000},
    {"B_Calc_e6", {135, 502, 140, 25}, "⇒ヤング率入力", 2100000},
    {"B_Next2", {676, 3, 75, 41}, "次へ(&N)", 0},
    {"B_Next3", {675, 2, 94, 41}, "計算開始(C)", 0},
};

TEST_F(InputWindow, ButtonsCarryCaptionAndTag) {
    for (const ButtonDefault& row : button_defaults) {
        SCOPED_TRACE(row.name);
        auto* button = control<QPushButton>(row.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), row.place);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(tag_of(button), row.tag);
    }
}

TEST_F(InputWindow, SpeciesFieldsAreFlatAndReadOnly) {
    const char* species[] = {"ヒノキ", "スギ", "アカマツ", "ダグラスファー", "ベイヒ", "鋼材"};
    for (int k = 0; k < 6; ++k) {
        auto* field = control<QLineEdit>(QStringLiteral("Edit%1").arg(k + 1));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString::fromUtf8(species[k]));
        EXPECT_EQ(field->geometry(), QRect(8, 365 + 28 * k, 121, 19));
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_FALSE(field->hasFrame());
    }
}

TEST_F(InputWindow, StartsOnTheSpanPageWithPinnedEnds) {
    EXPECT_EQ(F_Main->windowTitle(), QStringLiteral("単純梁計算"));
    EXPECT_EQ(F_Main->size(), QSize(804, 562));
    const QStringList captions{QStringLiteral("長さ設定"),
                               QStringLiteral("断面二次モーメント、ヤング率設定"),
                               QStringLiteral("荷重設定")};
    ASSERT_EQ(F_Main->PageControl1->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(F_Main->PageControl1->tabText(i), captions[i]);
    EXPECT_EQ(F_Main->PageControl1->currentIndex(), 0);
    EXPECT_EQ(F_Main->RG_Fix->title(), QStringLiteral("梁タイプ"));
    EXPECT_EQ(F_Main->RG_Fix->item_index(), 0);
    EXPECT_EQ(F_Main->RG_Fix->geometry(), QRect(32, 165, 512, 60));
    EXPECT_EQ(F_Main->Image1->geometry(), QRect(32, 64, 512, 32));
    EXPECT_EQ(F_Main->Image1->bitmap(), F_Main->template_picture(QStringLiteral("Im_beam_kind0")));
}

TEST_F(InputWindow, FiguresOfTheSections) {
    EXPECT_EQ(F_Main->Image2->geometry(), QRect(40, 216, 130, 106));
    EXPECT_TRUE(F_Main->Image2->stretch());
    EXPECT_EQ(F_Main->Image2->bitmap().size(), QSize(134, 138));
    EXPECT_EQ(F_Main->Shape1->geometry(), QRect(42, 81, 30, 49));
    EXPECT_EQ(F_Main->Shape1->kind(), Shape::Kind::Rectangle);
    EXPECT_EQ(F_Main->Shape2->geometry(), QRect(20, 149, 52, 49));
    EXPECT_EQ(F_Main->Shape2->kind(), Shape::Kind::Circle);
    EXPECT_EQ(F_Main->Shape3->geometry(), QRect(20, 174, 52, 1));
    EXPECT_EQ(F_Main->Shape3->kind(), Shape::Kind::HorizontalLine);
}

TEST_F(InputWindow, TemplatePicturesAreHiddenAndFoundByName) {
    const std::pair<const char*, int> templates[] = {
        {"Im_beam_kind0", 32}, {"Im_beam_kind1", 32}, {"IM_ka0", 64},  {"IM_ka1", 64},
        {"IM_ka2", 64},        {"IM_ka01", 64},       {"IM_ka11", 64}, {"IM_ka21", 64},
    };
    QList<QImage> seen;
    for (const auto& [name, height] : templates) {
        SCOPED_TRACE(name);
        auto* image = control<Image>(name);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->isHidden());
        const QImage& picture = F_Main->template_picture(QLatin1String(name));
        EXPECT_EQ(&picture, &image->bitmap());
        EXPECT_EQ(picture.size(), QSize(512, height));
        EXPECT_FALSE(seen.contains(picture)) << "two templates show the same picture";
        seen.append(picture);
    }
}

TEST_F(InputWindow, JapaneseTextHasAFace) {
    const QFontMetrics metrics(ui_font(13));
    for (QChar c : QStringLiteral("梁長両端ピン荷重有効⇒←→（Ｌ）ｂ"))
        EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
}

class LoadRow : public InputWindow, public testing::WithParamInterface<int> {};

TEST_P(LoadRow, StartsSwitchedOffWithEveryControlShown) {
    const int i = GetParam();
    const int n = i + 1;
    const TKajuRow& row = F_Main->kaju[i];
    EXPECT_EQ(F_Main->ka[i].index, i);

    EXPECT_EQ(row.p->objectName(), QStringLiteral("P%1").arg(n));
    EXPECT_EQ(row.p->geometry(), QRect(3, 3 + 74 * i, 720, 72));
    EXPECT_TRUE(F_Main->ScrollBox1->widget()->isAncestorOf(row.p));

    EXPECT_EQ(row.ch->text(), QStringLiteral("荷重有効"));
    EXPECT_FALSE(row.ch->isChecked());
    EXPECT_EQ(row.ch->geometry(), QRect(9, 9, 80, 20));

    ASSERT_EQ(row.cb->count(), 3);
    EXPECT_EQ(row.cb->itemText(0), QStringLiteral("等分布荷重"));
    EXPECT_EQ(row.cb->itemText(1), QStringLiteral("集中荷重"));
    EXPECT_EQ(row.cb->itemText(2), QStringLiteral("一部分等分布荷重"));
    EXPECT_EQ(row.cb->currentIndex(), 0);
    EXPECT_FALSE(row.cb->isEditable());
    EXPECT_EQ(row.cb->geometry(), QRect(9, 35, 145, 21));

    EXPECT_EQ(row.imm->geometry(), QRect(160, 4, 512, 64));
    EXPECT_EQ(row.imm->bitmap(), F_Main->template_picture(QStringLiteral("IM_ka2")));

    const std::tuple<QLabel*, QPoint, QString> captions[] = {
        {row.la, {176, 4}, QStringLiteral("←\u3000a\u3000\u3000\u3000\u3000\u3000mm→")},
        {row.lb, {329, 4}, QStringLiteral("←ｂ\u3000\u3000\u3000mm→")},
        {row.lc, {575, 4}, QStringLiteral("kgf/m")},
    };
    for (const auto& [label, place, text] : captions) {
        EXPECT_EQ(label->pos(), place);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font().pixelSize(), 16);
        EXPECT_EQ(label->size(), label->sizeHint()) << "as large as its text";
    }
    const std::pair<DigitEdit*, QRect> edits[] = {
        {row.ea, {232, 4, 57, 21}}, {row.eb, {360, 4, 44, 21}}, {row.ew, {488, 4, 81, 21}}};
    for (const auto& [edit, place] : edits) {
        EXPECT_EQ(edit->geometry(), place);
        EXPECT_EQ(edit->text(), QStringLiteral("500"));
        EXPECT_EQ(edit->typing_limit(), 4);
        EXPECT_FALSE(edit->isEnabled());
    }

    auto* w_label = control<QLabel>(QStringLiteral("Label%1").arg(n < 10 ? n + 22 : 35));
    ASSERT_NE(w_label, nullptr);
    EXPECT_EQ(w_label->text(), QStringLiteral("w="));
    EXPECT_EQ(w_label->parentWidget(), row.p);
    EXPECT_EQ(w_label->pos(), QPoint(468, 4));
    // Measured as it is made, before its row joins the window and takes the window's font.
    EXPECT_EQ(w_label->size(), control<QLabel>(QStringLiteral("Label23"))->size());
    EXPECT_EQ(w_label->font(), F_Main->font());

    // Captions and edits lie over the picture, not under it.
    const QObjectList& stack = row.p->children();
    for (QWidget* over :
         std::initializer_list<QWidget*>{row.la, row.lb, row.lc, row.ea, row.eb, row.ew, w_label})
        EXPECT_GT(stack.indexOf(over), stack.indexOf(row.imm));
}

TEST_P(LoadRow, ControlsAreBoundByNameAndTagged) {
    const int i = GetParam();
    const int n = i + 1;
    const TKajuRow& row = F_Main->kaju[i];
    const std::pair<QWidget*, const char*> members[] = {
        {row.p, "P"},   {row.ch, "ch"}, {row.cb, "cb"}, {row.imm, "imm"}, {row.la, "la"},
        {row.lb, "lb"}, {row.lc, "lc"}, {row.ea, "ea"}, {row.eb, "eb"},   {row.ew, "ew"},
    };
    for (const auto& [member, prefix] : members) {
        ASSERT_NE(member, nullptr) << prefix;
        EXPECT_EQ(member->objectName(), QLatin1String(prefix) + QString::number(n));
        EXPECT_EQ(tag_of(member), i) << prefix;
    }
}

TEST_P(LoadRow, CheckingTheRowEnablesItsInputs) {
    const TKajuRow& row = F_Main->kaju[GetParam()];
    for (bool on : {true, false}) {
        row.ch->setChecked(on);
        for (QWidget* input : std::initializer_list<QWidget*>{row.cb, row.ea, row.eb, row.ew})
            EXPECT_EQ(input->isEnabled(), on);
        EXPECT_EQ(row.ea->text(), QStringLiteral("500"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LoadRow, testing::Range(0, 10));

TEST(FindControl, ComparesWholeNamesFoldingAsciiCaseOnly) {
    QWidget root;
    const QStringList names{QStringLiteral("P1"), QStringLiteral("ch1"), QStringLiteral("ch10"),
                            QStringLiteral("Ärger")};
    for (const QString& name : names)
        (new QWidget(new QWidget(&root)))->setObjectName(name);
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"p1", u"P1"},   {u"P1", u"P1"},      {u"ch10", u"ch10"},  {u"CH1", u"ch1"},
        {u"ch", nullptr}, {u"ch100", nullptr}, {u"ärger", nullptr}, {u"Ärger", u"Ärger"},
    };
    for (const auto& [asked, found] : cases) {
        const QWidget* w = find_control(&root, QStringView(asked));
        if (found) {
            ASSERT_NE(w, nullptr) << QStringView(asked).toString().toStdString();
            EXPECT_EQ(w->objectName(), QStringView(found));
        } else {
            EXPECT_EQ(w, nullptr) << QStringView(asked).toString().toStdString();
        }
    }
}

// Of several controls whose names match, the first that findChildren lists: a child's own
// descendants come before its later siblings, however deep they lie.
TEST(FindControl, FindsTheFirstMatchInTheOrderOfFindChildren) {
    QWidget root;
    auto* first = new QWidget(&root);
    auto* deep = new QWidget(new QWidget(first));
    deep->setObjectName(QStringLiteral("label1"));
    auto* shallow = new QWidget(&root);
    shallow->setObjectName(QStringLiteral("Label1"));
    first->setObjectName(QStringLiteral("LABEL2"));
    (new QWidget(shallow))->setObjectName(QStringLiteral("label2"));
    for (const char16_t* name : {u"Label1", u"label2"}) {
        QWidget* expected = nullptr;
        for (QWidget* w : root.findChildren<QWidget*>())
            if (!expected && w->objectName().compare(QStringView(name), Qt::CaseInsensitive) == 0)
                expected = w;
        EXPECT_EQ(find_control(&root, QStringView(name)), expected);
    }
    EXPECT_EQ(find_control(&root, u"label1"), deep);
    EXPECT_EQ(find_control(&root, u"label2"), first);
}

// The widgets that Tab reaches on `page`, in order, starting from `first`.
QList<QWidget*> tab_chain(QWidget* page, QWidget* first) {
    QList<QWidget*> chain{first};
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(page))
            chain.append(w);
    return chain;
}

TEST_F(InputWindow, TabOrderFollowsTheDesign) {
    auto names = [](const QList<QWidget*>& widgets) {
        QStringList out;
        for (QWidget* w : widgets) {
            const auto* button = qobject_cast<QAbstractButton*>(w);
            out.append(w->objectName().isEmpty() && button ? button->text() : w->objectName());
        }
        return out.join(u' ');
    };
    EXPECT_EQ(names(tab_chain(F_Main->TabSheet1, F_Main->E_l)).toStdString(),
              "E_l B_Next1 両端ピン 両端固定");
    EXPECT_EQ(names(tab_chain(F_Main->TabSheet2, F_Main->E_i)).toStdString(),
              "E_i E_b E_h B_Calc_i1 E_e B_Calc_i2 E_D B_Calc_i3 E_b3 E_h3 E_t1 E_t2 B_Calc_e1 "
              "Edit1 Edit2 B_Calc_e2 B_Calc_e3 Edit3 B_Calc_e4 Edit4 B_Calc_e5 B_Calc_e6 Edit5 "
              "Edit6 B_Next2");
    for (const TKajuRow& row : F_Main->kaju)
        row.ch->setChecked(true);
    QStringList page3;
    for (int n = 1; n <= 10; ++n)
        page3 << QStringLiteral("ch%1 cb%1 ea%1 eb%1 ew%1").arg(n);
    page3 << QStringLiteral("B_Next3");
    EXPECT_EQ(names(tab_chain(F_Main->TabSheet3, F_Main->kaju[0].ch)).toStdString(),
              page3.join(u' ').toStdString());
}

// Start-up does not make the result window; the first use makes it, once, and every
// calculation shows that one.
TEST_F(InputWindow, ResultWindowIsMadeOnceOnFirstUse) {
    EXPECT_TRUE(F_Main->findChildren<TFResult*>().isEmpty()) << "made at start";
    const TFResult* first = F_Main->FResult;
    load_row(1, 0, "0", "0", "100");
    for (int k = 0; k < 2; ++k) {
        const auto closed = request_calculation();
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].title, first->windowTitle());
    }
    EXPECT_EQ(F_Main->FResult, first);
    EXPECT_EQ(F_Main->findChildren<TFResult*>(), QList<TFResult*>{F_Main->FResult});
}

TEST_F(InputWindow, ResultWindowIsHiddenAndOwned) {
    ASSERT_NE(F_Main->FResult, nullptr);
    EXPECT_EQ(F_Main->FResult->parent(), F_Main.get());
    EXPECT_FALSE(F_Main->FResult->isVisible());
    EXPECT_TRUE(F_Main->FResult->isWindow());
}

TEST_F(InputWindow, ClosingTheInputWindowEndsTheProgramButClosingResultsDoesNot) {
    QSignalSpy last_closed(qApp, &QGuiApplication::lastWindowClosed);
    bool result_closed_alone = false;
    F_Main->show();
    QTimer::singleShot(0, F_Main.get(), [&] {
        F_Main->FResult->show();
        F_Main->FResult->close();
        result_closed_alone = last_closed.isEmpty() && F_Main->isVisible();
        F_Main->close();
    });
    // A watchdog that dies with the test: left pending, it would end the loop of whatever
    // runs five seconds later and make every later exec() return at once.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "the loop did not end with the input window";
    EXPECT_TRUE(result_closed_alone);
    EXPECT_EQ(last_closed.count(), 1);
}

} // namespace
