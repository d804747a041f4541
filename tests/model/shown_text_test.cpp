#include <gtest/gtest.h>

#include <string>

#include "model/shown_text.h"

namespace {

// Bytes that are no UTF-8 reach a terminal as they are unless escaped: a lone 0x9b is the
// control sequence introducer of an 8-bit terminal, as U+009B is of a UTF-8 one.
TEST(ShownText, BytesThatAreNoUtf8AreEscapedLikeControls) {
    const std::pair<std::string, std::string> cases[] = {
        {"B1.pdf", "B1.pdf"},
        {"\xc2\x9b"
         "2J",
         "\\u009b2J"},
        {"\x9b"
         "2J",
         "\\x9b2J"},
        {"\xc0\xaf", "\\xc0\\xaf"},               // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},      // a surrogate
        {"\xe5\xb1\x85", "\xe5\xb1\x85"},         // 居
        {"\xf0\xa0\xae\xb7", "\xf0\xa0\xae\xb7"}, // 𠮷
        {"a\xe5\xb1", "a\\xe5\\xb1"},             // cut short
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(beam::escaped_controls(text), shown) << shown;
}

} // namespace
