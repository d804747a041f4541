#include <gtest/gtest.h>

#include "batch/batch_messages.h"
#include "files/failure_text.h"
#include "tests/batch/batch_in_memory.h"

namespace {

bool has_control(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            return true;
    return false;
}

// Neither the messages told nor the output's message column carry a cell's controls.
TEST(QuotedCells, NoRefusalCarriesARawControlCharacter) {
    const std::string table = "name,span,support,I,E,type1,a1,b1,w1\n"
                              "a,\"30\nx.csv:9: forged\",pin,1,1,,,,\n"
                              "b,3000,\x1b]0;owned\x07,1,1,,,,\n"
                              "c,3000,pin,1,1,\xe2\x80\xaeuniform,,,\n"
                              "\x1b[2J,3000,pin,1,\"1\x01\",,,,\n";
    QStringList messages;
    BatchOptions options;
    options.report_refused = [&](const beam::Failure& told) {
        const QString message = shown_why(told);
        messages << message;
    };
    const BatchInMemory r = run_in_memory(table, options);
    ASSERT_EQ(messages.size(), 4);
    for (const QString& message : messages)
        EXPECT_FALSE(has_control(message)) << message.toStdString();
    const auto records = csv_records(r.output);
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t k = 1; k < records.size(); ++k)
        EXPECT_EQ(records[k].back(), messages[qsizetype(k) - 1]);
}

} // namespace
