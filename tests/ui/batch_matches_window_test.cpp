#include <QLabel>
#include <QRegularExpression>

#include "tests/batch/batch_in_memory.h"
#include "tests/support/batch_header.h"
#include "tests/support/windows_test.h"
#include "tests/ui/random_beam.h"

namespace {

// The batch's output cells for one row: name, twelve values, the ratio and the message.
std::vector<QString> batch_cells(const Beam& beam) {
    std::string table = batch_header() + '\n';
    table += csv_row(beam);
    table += '\n';
    const auto records = csv_records(run_in_memory(table).output);
    return records.size() == 2 ? records[1] : std::vector<QString>{};
}

class BatchAndWindow : public WindowsTest {};

// The numbers of the eight labels, in the order of the batch's columns, come out of the
// batch as the labels show them; a beam the window refuses gets the window's message.
TEST_F(BatchAndWindow, GiveTheSameNumbersAndMessages) {
    std::mt19937 rng(8);
    int computed = 0, refused = 0;
    for (int round = 0; round < 60; ++round) {
        const Beam beam = random_beam(rng);
        SCOPED_TRACE(csv_row(beam));
        F_Main = create_windows();
        type_beam(*F_Main, beam);
        const auto page_change = closing_modals([&] { F_Main->B_Next1->click(); });
        const std::vector<QString> cells = batch_cells(beam);
        ASSERT_EQ(cells.size(), 15u);
        if (!page_change.empty()) { // E or I refused: the batch stops there too
            ++refused;
            EXPECT_EQ(cells[14].toStdString(), page_change[0].text.toStdString());
            continue;
        }
        type_loads(*F_Main, beam);
        ASSERT_TRUE(rows_as_typed(*F_Main, beam));
        const auto closed = request_calculation();

        if (!result_shown(closed)) {
            ++refused;
            ASSERT_FALSE(closed.empty());
            EXPECT_EQ(cells[14].toStdString(), closed.back().text.toStdString());
            continue;
        }
        ++computed;
        EXPECT_EQ(cells[14].toStdString(), "");
        const QStringList shown = shown_figures(*F_Main->FResult);
        ASSERT_EQ(shown.size(), 12);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(cells[1 + k].toStdString(), shown[k].toStdString()) << "value " << k;
    }
    // Both ways through the window were taken.
    EXPECT_GT(computed, 10);
    EXPECT_GT(refused, 3);
}

} // namespace
