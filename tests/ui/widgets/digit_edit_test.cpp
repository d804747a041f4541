#include "ui/U_Main.h"
#include "ui/widgets/digit_edit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DigitTyping : public testing::Test {
  protected:
    void SetUp() override {
        edit.show();
        edit.setFocus();
    }

    void type(const QString& keys) { QTest::keyClicks(&edit, keys); }

    DigitEdit edit{4};
};

struct TypingCase {
    const char* start; // set by the program
    int cursor;        // where the user starts typing
    const char* typed; // keys, "\b" for Backspace
    const char* result;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << '"' << c.start << "\" + \"" << c.typed << '"';
}

class DigitTypingCases : public DigitTyping, public testing::WithParamInterface<TypingCase> {};

TEST_P(DigitTypingCases, TakesDigitsUpToTheLimit) {
    const TypingCase& c = GetParam();
    edit.setText(QString::fromUtf8(c.start));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.start)) << "the program's text is kept whole";
    edit.setCursorPosition(c.cursor);
    for (QChar key : QString::fromUtf8(c.typed)) {
        if (key == u'\b')
            QTest::keyClick(&edit, Qt::Key_Backspace);
        else
            type(key);
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitTypingCases,
    testing::Values(TypingCase{"", 0, "12a3", "123"},            // letters are dropped
                    TypingCase{"", 0, "-1.5 +", "15"},           // so are signs, points and blanks
                    TypingCase{"", 0, "123456", "1234"},         // the limit counts typed text
                    TypingCase{"123456", 6, "7", "123456"},      // a longer text grows no more
                    TypingCase{"123456", 6, "\b", "12345"},      // but can be shortened
                    TypingCase{"123456", 6, "\b\b\b9", "1239"},  // and refilled to the limit
                    TypingCase{"123456", 6, "\b\b\b99", "1239"}, // but not beyond it
                    TypingCase{"1.5", 3, "x", "1.5"},            // a program's point stays
                    TypingCase{"1.5", 3, "7\b\b\b", "1"},        // and can be deleted
                    TypingCase{"12.5", 2, "9", "12.5"}));        // limit reached

TEST_F(DigitTyping, ReplacingASelectionIsTyping) {
    edit.setText(QStringLiteral("123456"));
    edit.selectAll();
    type(QStringLiteral("98"));
    EXPECT_EQ(edit.text(), QStringLiteral("98"));
}

TEST_F(DigitTyping, PasteFollowsTheTypingRule) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "5678", "5678"}, {"", "56789", ""},   {"", "12ab", ""},
        {"12", "34", "1234"}, {"12", "345", "12"},
    };
    for (const auto& [start, clip, result] : cases) {
        edit.setText(QString::fromLatin1(start));
        edit.end(false);
        QApplication::clipboard()->setText(QString::fromLatin1(clip));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString::fromLatin1(result)) << start << " + " << clip;
    }
}

TEST_F(DigitTyping, ContextMenuPasteFollowsTheTypingRule) {
    for (const auto& [clip, result] : {std::pair{"12ab", ""}, std::pair{"42", "42"}}) {
        edit.clear();
        QApplication::clipboard()->setText(QString::fromLatin1(clip));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        EXPECT_EQ(edit.text(), QString::fromLatin1(result)) << clip;
        QTest::qWait(10); // the menu lets go
        edit.setText(QStringLiteral("1.5"));
        EXPECT_EQ(edit.text(), QStringLiteral("1.5")) << "the program's text after the menu";
        type(QStringLiteral("x"));
        EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
    }
}

// An input method commits full-width digits: they arrive as ASCII digits, and everything
// else it commits is refused as typing is.
TEST_F(DigitTyping, InputMethodCommitsFollowTheTypingRule) {
    const std::tuple<const char16_t*, const char16_t*, const char16_t*> cases[] = {
        {u"", u"７", u"7"},    {u"", u"１２３４", u"1234"}, {u"12", u"３", u"123"},
        {u"", u"7", u"7"},     {u"", u"１２３４５", u""},   {u"", u"１a", u""},
        {u"", u"ｘ", u""},     {u"", u"１．５", u""},       {u"123", u"４５", u"123"},
        {u"", u"\u0661", u""}, // an Arabic-Indic one is no digit here
    };
    for (const auto& [start, commit, result] : cases) {
        edit.setText(QString::fromUtf16(start));
        edit.end(false);
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf16(commit));
        QApplication::sendEvent(&edit, &event);
        EXPECT_EQ(edit.text(), QString::fromUtf16(result))
            << QString::fromUtf16(commit).toStdString();
    }
}

// An edit of decimals with room for "99.9": keys and input-method commits alike.
struct DecimalCase {
    const char* locale;
    const char16_t* start;
    const char16_t* typed;
    bool committed; // by an input method, else typed key by key
    const char16_t* result;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << c.locale << " \"" << QString::fromUtf16(c.typed).toStdString() << '"';
}

class DecimalTyping : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTyping, TakesDigitsAndOnePointOfTheLocale) {
    const DecimalCase& c = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    DigitEdit edit(4);
    edit.take_decimals();
    edit.show();
    edit.setFocus();
    edit.setText(QString::fromUtf16(c.start));
    edit.end(false);
    if (c.committed) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf16(c.typed));
        QApplication::sendEvent(&edit, &event);
    } else {
        QTest::keyClicks(&edit, QString::fromUtf16(c.typed));
    }
    EXPECT_EQ(edit.text(), QString::fromUtf16(c.result));
    QLocale::setDefault(QLocale::system());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTyping,
    testing::Values(DecimalCase{"C", u"", u"6.5", false, u"6.5"},
                    DecimalCase{"C", u"", u"６．５", true, u"6.5"},
                    DecimalCase{"C", u"", u"6.5.5", false, u"6.55"}, // one point only
                    DecimalCase{"C", u"", u"99.99", false, u"99.9"}, // the room
                    DecimalCase{"C", u"", u"-1,5 x", false, u"15"},
                    DecimalCase{"C", u"6.5", u"．", true, u"6.5"},
                    DecimalCase{"de_DE", u"", u"6,5", false, u"6,5"},
                    DecimalCase{"de_DE", u"", u"6.5", false, u"65"}));

TEST_F(DigitTyping, ContextMenuActionsAreNamed) {
    edit.setText(QStringLiteral("12"));
    std::unique_ptr<QMenu> menu(edit.create_context_menu());
    QStringList names;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            names << action->objectName();
    EXPECT_EQ(names, QStringList({"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                                  "edit-delete", "select-all"}));
}

TEST(WindowEdits, EachTakesAsManyDigitsAsDesigned) {
    TF_Main window;
    window.show();
    for (const TKajuRow& row : window.kaju)
        row.ch->setChecked(true);
    std::vector<std::pair<DigitEdit*, int>> edits = {
        {window.E_l, 4},  {window.E_b, 5},  {window.E_h, 5},  {window.E_D, 5},  {window.E_b3, 5},
        {window.E_h3, 5}, {window.E_t1, 4}, {window.E_t2, 4}, {window.E_i, 16}, {window.E_e, 8},
    };
    for (const TKajuRow& row : window.kaju)
        for (DigitEdit* edit : {row.ea, row.eb, row.ew})
            edits.emplace_back(edit, 4);
    for (const auto& [edit, limit] : edits) {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("x98765432109876543210"));
        EXPECT_EQ(edit->text(), QStringLiteral("98765432109876543210").left(limit))
            << edit->objectName().toStdString();
    }
}

} // namespace
