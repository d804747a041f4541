/*
 * Types beams and their members into the program's windows, runs the dialog's check under load
 * combinations, and holds the figures shown against those the batch computes from the same beam
 * saved to a file. The members table feeds the tests: computed() must succeed first, because
 * with_dialog() opens the dialog from the result window, and inside it fill_dialog() writes a
 * member and read_dialog() clicks the check and gathers either messages or figures. The fixture's
 * F_Main holds the windows in use and is replaced whenever fresh ones are needed. Settings under
 * "checks" outlive the windows, so they are removed around each test and before a saved beam is
 * opened again.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "batch/beam_file_reader.h"
#include "design/combination_checks.h"
#include "design/load_combinations.h"
#include "tests/support/windows_test.h"
#include "tests/ui/check_dialog_driver.h"
#include "tests/ui/dialog_label.h"
#include "tests/ui/saved_beam.h"
#include "ui/beam_file_open.h"
#include "ui/beam_file_save.h"
#include "ui/check_settings.h"
#include "ui/program_settings.h"
#include "ui/widgets/number_text.h"

namespace check_combinations_test {
namespace {

struct Load {
    // Passed unchanged to load_row as 0, 1 or 2, in the order named here.
    int type; // uniform, point, partial
    const char *a, *b, *w;
    // Matched against the item data of the dialog's list, not against the text the list displays.
    const char* load_case; // G, P or S
};

// A beam and its member checked under combinations, typed into the windows.
struct Member {
    const char* what;
    const char *span, *i, *e;
    // The load at index k is typed into load row k + 1.
    std::vector<Load> loads;
    // A rectangle B × H, or a rolled shape with its dimensions left to the list.
    const char *b, *h, *rolled;
    const char *material, *fb, *fs, *lb;
    bool heavy_snow;
    // A steel member leaves this nullptr and sets steel_self_weight instead; either of them ticks
    // the dialog's self-weight box.
    const char* unit_weight; // timber's self-weight; nullptr: none (steel: "yes")
    bool steel_self_weight;
    // Compared by position with the table's rows, each written as duration, blank, formula. Loads
    // of G and P give one row, a snow load adds 短期積雪, and heavy_snow puts 長期積雪 between the two.
    std::vector<const char*> combinations; // as the dialog names them, in order
};

// すぎ 105×240 (I 120,960,000 mm4) and H-300×150×6.5×9 of SS400 under loads of each case.
const Member members[] = {
    {"timber floor beam, G+P",
     "4000", "120960000", "70000",
     {{0, "0", "0", "200", "G"}, {0, "0", "0", "150", "P"}},
     "105", "240", "",
     "すぎ", "", "", "",
     false, nullptr, false,
     {"長期 G+P"}},
    {"timber roof beam in 一般, point and uniform loads mixed",
     "4000", "120960000", "70000",
     {{0, "0", "0", "150", "G"}, {1, "1500", "0", "300", "P"}, {2, "1000", "2000", "120", "S"}},
     "105", "240", "",
     "すぎ", "", "", "",
     false, "4.0", false,
     {"長期 G+P", "短期積雪 G+P+S"}},
    {"timber roof beam in 多雪",
     "4000", "120960000", "70000",
     {{0, "0", "0", "200", "G"}, {0, "0", "0", "100", "S"}},
     "105", "240", "",
     "すぎ", "", "", "",
     true, nullptr, false,
     {"長期 G+P", "長期積雪 G+P+0.7S", "短期積雪 G+P+S"}},
    {"typed fb and fs, long-term, scaled in 多雪",
     "3600", "120960000", "70000",
     {{0, "0", "0", "180", "G"}, {1, "1800", "0", "250", "P"}, {0, "0", "0", "300", "S"}},
     "105", "240", "",
     "すぎ", "9.5", "0.7", "",
     true, "3.5", false,
     {"長期 G+P", "長期積雪 G+P+0.7S", "短期積雪 G+P+S"}},
    {"steel rolled shape with its own weight",
     "6000", "72100000", "2050000",
     {{0, "0", "0", "800", "G"}, {0, "0", "0", "600", "P"}, {1, "2000", "0", "1500", "S"}},
     "", "", "H-300×150×6.5×9",
     "SS400", "", "", "3000",
     false, nullptr, true,
     {"長期 G+P", "短期積雪 G+P+S"}},
};

// What the dialog shows after "検定" under combinations.
struct Shown {
    // When there is any message, the other fields stay empty, because read_dialog returns before
    // it reads a figure.
    std::vector<QString> messages;
    std::vector<std::vector<QString>> rows; // the table of combinations, cell by cell
    QString governing, moment, shear;       // the line above the rows
    QString self_weight;                    // kgf/m; empty when none
    // The keys are column names of the batch's header, so a test can look up both sides with one
    // name.
    std::map<std::string, QString> checks;  // the batch's check column of each figure shown
};

// A fatal assertion leaves this helper alone and its caller goes on; fill_dialog therefore tests
// the pointer before it calls.
void set_case(CheckDialog& d, int row, const char* letter) {
    QComboBox* list = d.cases.at(std::size_t(row));
    ASSERT_NE(list, nullptr) << "no case for row " << row + 1;
    list->setCurrentIndex(list->findData(QString::fromLatin1(letter)));
}

// Writes the material, strengths, cases and weights even where the member's text is empty, so a
// dialog filled before is brought back to the member. The test of refusals relies on this to undo
// one change before it makes the next.
void fill_dialog(CheckDialog& d, const Member& m) {
    if (*m.rolled) {
        // The enum's value serves as the index in the list, so the list must keep the order of the
        // enum.
        d.section_shape->setCurrentIndex(int(beam::SectionShape::i_shape));
        const int index = d.rolled_shape->findText(QString::fromUtf8(m.rolled));
        d.rolled_shape->setCurrentIndex(index);
        // Setting an index from code does not send activated, which Qt keeps for a choice by the
        // user. It is sent by hand so that whatever is connected to it runs as after a real
        // choice.
        emit d.rolled_shape->activated(index);
    } else {
        d.section_shape->setCurrentIndex(int(beam::SectionShape::rectangle));
        d.rect_b->setText(QString::fromLatin1(m.b));
        d.rect_h->setText(QString::fromLatin1(m.h));
    }
    d.material->setCurrentText(QString::fromUtf8(m.material));
    emit d.material->activated(d.material->currentIndex());
    // Typed after the material's signal, so these texts stand whatever that signal's handlers put
    // into the fields.
    d.fb->setText(QString::fromLatin1(m.fb));
    d.fs->setText(QString::fromLatin1(m.fs));
    d.lb->setText(QString::fromLatin1(m.lb));
    d.use_cases->setChecked(true);
    // A load that is off has no case to set.
    for (std::size_t row = 0; row < m.loads.size(); ++row)
        if (d.cases.at(row))
            set_case(d, int(row), m.loads[row].load_case);
    d.heavy_snow->setChecked(m.heavy_snow);
    // The pointer is tested, not the text behind it: nullptr means the member has no typed unit
    // weight.
    d.self_weight->setChecked(m.unit_weight || m.steel_self_weight);
    d.unit_weight->setText(m.unit_weight ? QString::fromLatin1(m.unit_weight) : QString());
}

// The one figure of a label that reads "<figure> <unit>".
QString figure_before(const CheckDialog& d, const char* name, const char* unit) {
    QString text = label_text(d, name);
    // The blank belongs to the tail, so "12.3 N/mm²" gives "12.3" and not "12.3 " with a blank
    // that would break the comparison with the batch's cell.
    const QString tail = u' ' + QString::fromUtf8(unit);
    EXPECT_TRUE(text.endsWith(tail)) << name << " reads " << text.toStdString();
    return text.chopped(tail.size());
}

Shown read_dialog(CheckDialog& d) {
    Shown shown;
    // The click runs inside closing_modals because a message box would otherwise block the test
    // until someone closed it.
    for (const ClosedModal& box : closing_modals([&d] { d.check_button->click(); }))
        shown.messages.push_back(box.text);
    if (!shown.messages.empty())
        return shown;
    const QTableWidget* table = d.combination_table;
    // Asks about the table relative to the dialog, so the answer does not depend on whether the
    // dialog itself is on the screen.
    EXPECT_TRUE(table->isVisibleTo(&d));
    for (int row = 0; row < table->rowCount(); ++row) {
        std::vector<QString> cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.push_back(table->item(row, column)->text());
        shown.rows.push_back(cells);
    }
    // The parts are separated by full-width spaces, while the name has an ordinary blank inside:
    // the first group takes "長期 G+P" whole. Without a match the captures are empty, and the
    // comparisons that follow fail as well.
    const auto above = QRegularExpression(
                           QStringLiteral("^◎比が最大の組合せ (.+)　M = (\\S+) kN·m　Q = (\\S+) kN$"))
                           .match(label_text(d, "forces"));
    EXPECT_TRUE(above.hasMatch()) << label_text(d, "forces").toStdString();
    shown.governing = above.captured(1);
    shown.moment = above.captured(2);
    shown.shear = above.captured(3);
    // Not anchored, since the label may hold other figures around the weight. Without a match the
    // text stays empty, which is what the batch's column must then hold too.
    const auto weight = QRegularExpression(QStringLiteral("自重 = (\\S+) kgf/m"))
                            .match(label_text(d, "section_figures"));
    shown.self_weight = weight.hasMatch() ? weight.captured(1) : QString();
    // Figures are kept as the texts shown, not as numbers, so a difference in rounding or in the
    // count of decimals between dialog and batch is found.
    shown.checks = {{"M_kNm", shown.moment},
                    {"Q_kN", shown.shear},
                    {"sigma_b_Nmm2", figure_before(d, "bending_value", "N/mm²")},
                    {"ratio_b", label_text(d, "bending_ratio")},
                    {"tau_Nmm2", figure_before(d, "shear_value", "N/mm²")},
                    {"ratio_s", label_text(d, "shear_ratio")},
                    {"delta_creep_mm", figure_before(d, "deflection_value", "mm")},
                    {"delta_limit_mm", figure_before(d, "deflection_limit", "mm")},
                    {"ratio_d", label_text(d, "deflection_ratio")},
                    {"verdict", label_text(d, "verdict").remove(QStringLiteral("判定 "))},
                    {"fb_Nmm2", figure_before(d, "bending_limit", "N/mm²")},
                    {"fs_Nmm2", figure_before(d, "shear_limit", "N/mm²")}};
    return shown;
}

// The larger of a row's two ratios, as the batch writes a combination's ratio.
QString larger_ratio(const std::vector<QString>& row) {
    // Cells 4 and 5 hold the ratios. They are compared as numbers but returned as text, so the
    // result keeps the decimals shown; at a tie both have the same value and cell 4 is taken.
    return row[4].toDouble() >= row[5].toDouble() ? row[4] : row[5];
}

class DialogCombinations : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // Removes what an earlier dialog kept, so a test starts from the dialog's defaults.
        program_settings().remove(QStringLiteral("checks"));
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        program_settings().remove(QStringLiteral("checks"));
        WindowsTest::TearDown();
    }

    // Types the beam into fresh windows and computes it; true when the result window showed it.
    bool computed(const Member& m) {
        // The new windows are created before the assignment destroys the old ones, so both exist
        // for a moment.
        F_Main = create_windows();
        F_Main->E_l->setText(QString::fromLatin1(m.span));
        F_Main->E_i->setText(QString::fromLatin1(m.i));
        F_Main->E_e->setText(QString::fromLatin1(m.e));
        // Any message at this step means the beam's own fields were refused, and no loads are
        // typed.
        if (!closing_modals([this] { F_Main->B_Next1->click(); }).empty())
            return false;
        for (std::size_t row = 0; row < m.loads.size(); ++row) {
            const Load& l = m.loads[row];
            load_row(int(row) + 1, l.type, l.a, l.b, l.w);
        }
        return result_shown(request_calculation());
    }

    // Opens the dialog from the result window, lets `use` drive it, and closes it.
    bool with_dialog(const std::function<void(CheckDialog&)>& use) {
        // The fourth action of the result window is the member check. value() gives nullptr when
        // there are fewer actions, so the function returns false instead of reading past the list.
        QAction* check = F_Main->FResult->actions().value(3);
        return check && using_check_dialog([check] { check->trigger(); }, use);
    }

    // The header and the one row of the batch's output for the beam saved as `name`.
    std::map<std::string, QString> batch_of(const char* name) {
        const auto records = batch_of_saved_beam(*F_Main, folder.filePath(QString::fromLatin1(name)));
        std::map<std::string, QString> cells;
        // An ASSERT cannot stand in a function that returns a value, so the size is expected here
        // and tested again before the records are read.
        EXPECT_EQ(records.size(), 2u);
        if (records.size() == 2)
            for (std::size_t k = 0; k < records[0].size() && k < records[1].size(); ++k)
                cells[records[0][k].toStdString()] = records[1][k];
        return cells;
    }

    QTemporaryDir folder;
};

// Each member checked in the dialog shows its combinations, the governing one marked; saved
// with Ctrl+S and computed by the batch, it gives the very figures the dialog showed.
TEST_F(DialogCombinations, AgreeWithTheBatchFigureForFigure) {
    ASSERT_EQ(decimal_point(), ".");
    for (const Member& m : members) {
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(computed(m));
        Shown shown;
        ASSERT_TRUE(with_dialog([&](CheckDialog& d) {
            fill_dialog(d, m);
            shown = read_dialog(d);
        }));
        // Messages come first: after a refusal there are no rows, and this shows the reason rather
        // than a wrong count.
        ASSERT_EQ(shown.messages, std::vector<QString>{});
        ASSERT_EQ(shown.rows.size(), m.combinations.size());
        std::size_t marked = 0;
        for (std::size_t k = 0; k < shown.rows.size(); ++k) {
            const std::vector<QString>& row = shown.rows[k];
            // The mark stands in the first cell, so the governing row reads "◎長期 G+P". One
            // character is removed to compare it with the governing name and the expected one.
            QString name = row[0] + u' ' + row[1];
            if (name.startsWith(u'◎')) {
                ++marked;
                name.remove(0, 1);
                EXPECT_EQ(name, shown.governing);
            }
            EXPECT_EQ(name.toStdString(), m.combinations[k]);
        }
        EXPECT_EQ(marked, 1u);

        for (const char* file : {"beam.csv", "beam.xlsx"}) {
            SCOPED_TRACE(file);
            std::map<std::string, QString> cells = batch_of(file);
            EXPECT_EQ(cells["combination"], shown.governing);
            for (const auto& [column, figure] : shown.checks)
                EXPECT_EQ(cells[column].toStdString(), figure.toStdString()) << column;
            EXPECT_EQ(cells["self_weight_kgfm"], shown.self_weight);
            // Durations without a row are looked up as well: the floor beam shows 長期 alone, so its
            // two snow columns must be empty in the batch.
            const std::map<QString, std::string> ratio_columns = {
                {QStringLiteral("長期"), "ratio_long"},
                {QStringLiteral("長期積雪"), "ratio_long_snow"},
                {QStringLiteral("短期積雪"), "ratio_short_snow"}};
            for (const auto& ratio_column : ratio_columns) {
                // Named, not bound: clang 14 lets no lambda capture a structured binding.
                const QString& duration = ratio_column.first;
                const std::string& column = ratio_column.second;
                // The whole cell is compared after the mark is removed, since 長期 is also the
                // beginning of 長期積雪.
                const auto row = std::find_if(shown.rows.begin(), shown.rows.end(), [&](auto& r) {
                    return QString(r[0]).remove(u'◎') == duration;
                });
                EXPECT_EQ(cells[column], row == shown.rows.end() ? QString() : larger_ratio(*row))
                    << column;
            }
        }
    }
}


// The fields of the combinations are kept when the dialog closes, and go with the beam into its
// file: opened in fresh windows, the dialog shows them and the same figures again.
TEST_F(DialogCombinations, AreKeptAndGoWithTheBeamsFile) {
    // This member has one load of each type and of each case, and a typed unit weight, so all of
    // these must survive the round trip.
    const Member& m = members[1];
    ASSERT_TRUE(computed(m));
    Shown first;
    ASSERT_TRUE(with_dialog([&](CheckDialog& d) {
        fill_dialog(d, m);
        first = read_dialog(d);
    }));
    ASSERT_EQ(first.rows.size(), 2u);
    // Runs against a dialog nobody has filled: first reopened from the same windows, then from a
    // beam read back from its file. It presses the check again, so the figures are computed anew
    // and not just remembered.
    const auto shows_the_member = [&](CheckDialog& d) {
        EXPECT_TRUE(d.use_cases->isChecked());
        for (std::size_t row = 0; row < m.loads.size(); ++row)
            EXPECT_EQ(d.cases.at(row)->currentData().toString(),
                      QString::fromLatin1(m.loads[row].load_case))
                << "row " << row + 1;
        EXPECT_FALSE(d.heavy_snow->isChecked());
        EXPECT_TRUE(d.self_weight->isChecked());
        EXPECT_EQ(d.unit_weight->text(), QString::fromLatin1(m.unit_weight));
        EXPECT_FALSE(d.duration->isEnabled());
        EXPECT_EQ(read_dialog(d).rows, first.rows);
    };
    ASSERT_TRUE(with_dialog(shows_the_member));

    for (const char* file : {"beam.csv", "beam.xlsx"}) {
        SCOPED_TRACE(file);
        const QString path = folder.filePath(QString::fromLatin1(file));
        ASSERT_TRUE(F_Main->findChild<BeamFileSave*>()->save_to(path));
        // Keeps the old windows alive until the end of this round, beside the fresh ones. The next
        // round saves the beam opened here, so the workbook is written from what the CSV gave
        // back.
        const std::unique_ptr<TF_Main> saved_from = std::move(F_Main);
        // Must come after the save and before the opening: with the kept fields gone, the dialog
        // can get the member's values from the file alone.
        program_settings().remove(QStringLiteral("checks"));
        F_Main = create_windows();
        bool opened = false;
        const auto boxes =
            closing_modals([&] { opened = BeamFileOpener::of(*F_Main)->open(path, std::nullopt); });
        ASSERT_TRUE(opened) << (boxes.empty() ? "" : boxes[0].text.toStdString());
        // Opening the beam is followed by a calculation because the dialog is reached through the
        // result window.
        ASSERT_TRUE(result_shown(request_calculation()));
        ASSERT_TRUE(with_dialog(shows_the_member));
    }
}

// The table lists the loads that are on, as typed, each with its case; a refusal puts the focus
// on the field it names.
TEST_F(DialogCombinations, ListTheLoadsThatAreOnAndPointAtWhatIsRefused) {
    Member m = members[1];
    ASSERT_TRUE(computed(m));
    // The index counts from 0, so this is load row 2. The calculation is repeated below so that
    // the result window no longer includes that load.
    F_Main->kaju[1].ch->setChecked(false); // the point load is off
    ASSERT_TRUE(result_shown(request_calculation()));
    const struct {
        const char* what;
        // Breaks one field of a member that is otherwise accepted, so the single message and the
        // focus can be traced to it.
        std::function<void(CheckDialog&)> change;
        const char* focus;
    } refusals[] = {
        {"no material, fb and fs typed",
         [](CheckDialog& d) {
             d.material->setCurrentIndex(0);
             d.fb->setText(QStringLiteral("10"));
             d.fs->setText(QStringLiteral("1"));
         },
         "material"},
        {"timber's weight without its unit weight",
         [](CheckDialog& d) { d.unit_weight->clear(); }, "unit_weight"},
        {"a unit weight out of range",
         [](CheckDialog& d) { d.unit_weight->setText(QStringLiteral("500")); }, "unit_weight"},
    };
    ASSERT_TRUE(with_dialog([&](CheckDialog& d) {
        const auto* table = d.findChild<QTableWidget*>(QStringLiteral("load_cases"));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 2);
        // The loads keep the numbers of their rows in the window, 1 and 3, although they are
        // neighbours in this table. Cells 2 and 3 of the uniform load are left out, as it has no
        // position or length.
        const QStringList shown = {table->item(0, 0)->text(), table->item(0, 1)->text(),
                                   table->item(0, 4)->text(), table->item(1, 0)->text(),
                                   table->item(1, 1)->text(), table->item(1, 2)->text(),
                                   table->item(1, 3)->text(), table->item(1, 4)->text()};
        EXPECT_EQ(shown, (QStringList{"1", "等分布荷重", "150 kgf/m", "3", "一部分等分布荷重",
                                      "1000", "2000", "120 kgf/m"}));
        // The list of cases keeps a place for the load that is off, so its indexes still follow
        // the load rows and fill_dialog can skip the empty one.
        EXPECT_EQ(d.cases[1], nullptr);
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.what);
            fill_dialog(d, m);
            r.change(d);
            EXPECT_EQ(read_dialog(d).messages.size(), 1u);
            ASSERT_NE(d.focusWidget(), nullptr);
            // The dialog's own focusWidget() is asked, which does not need the dialog to be the
            // active window.
            EXPECT_EQ(d.focusWidget()->objectName().toStdString(), r.focus);
        }
    }));
}

}  // namespace
}  // namespace check_combinations_test
