#include <gtest/gtest.h>

#include "tables/table_messages.h"

namespace {

TEST(QuotedCells, ShowControlCharactersEscaped) {
    const struct {
        QString cell;
        QString shown;
    } cases[] = {
        {QStringLiteral("30\n/tmp/fake.csv:99: forged"),
         QStringLiteral("「30\\n/tmp/fake.csv:99: forged」")},
        {QStringLiteral("a\r\tb"), QStringLiteral("「a\\r\\tb」")},
        {QStringLiteral("\x1b]0;owned\x07"), QStringLiteral("「\\x1b]0;owned\\x07」")},
        {QString(QChar(0)) + QStringLiteral("\x7f"), QStringLiteral("「\\x00\\x7f」")},
        {QString(QChar(0x85)) + QChar(0x9b), QStringLiteral("「\\u0085\\u009b」")},
        {QString(QChar(0x202e)) + QStringLiteral("txt.exe"), QStringLiteral("「\\u202etxt.exe」")},
        {QString(QChar(0x2028)) + QChar(0x2066) + QChar(0x200f),
         QStringLiteral("「\\u2028\\u2066\\u200f」")},
        // A backslash doubled, so that an escape cannot be typed into a cell.
        {QStringLiteral("a\\nb"), QStringLiteral("「a\\\\nb」")},
        {QStringLiteral("居間の梁 ①～"), QStringLiteral("「居間の梁 ①～」")},
        // Cut to forty characters first, a surrogate pair kept whole.
        {QString(39, u'x') + QStringLiteral("𠮷y"),
         QStringLiteral("「") + QString(39, u'x') + QStringLiteral("𠮷…」")},
        {QString(50, u'\n'),
         QStringLiteral("「") + QStringLiteral("\\n").repeated(40) + QStringLiteral("…」")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table_message::quoted(c.cell), c.shown) << c.shown.toStdString();
}

} // namespace
