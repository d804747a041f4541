#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "batch/beam_file_reader.h"
#include "model/beam_calculation.h"
#include "sheet/calculation_sheet.h"
#include "sheet/check_block.h"
#include "tests/support/windows_test.h"
#include "tests/ui/check_dialog_driver.h"
#include "ui/beam_file_open.h"
#include "ui/check_settings.h"
#include "ui/program_settings.h"
#include "ui/sheet_actions.h"

namespace {

// A 3 m steel beam under 1000 kgf/m, checked in the dialog as SS400 H-300×150×6.5×9 for the
// short term, which passes; then something the user does before the sheet is made again.
class SheetChecks : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        program_settings().remove(QStringLiteral("checks"));
    }
    void TearDown() override {
        program_settings().remove(QStringLiteral("checks"));
        WindowsTest::TearDown();
    }

    void check_steel_beam() {
        program_settings().remove(QStringLiteral("checks"));
        F_Main = create_windows();
        F_Main->E_l->setText(QStringLiteral("3000"));
        F_Main->E_i->setText(QStringLiteral("72100000"));
        F_Main->E_e->setText(QStringLiteral("2100000"));
        load_row(1, 0, "0", "0", "1000");
        ASSERT_TRUE(F_Main->calculate());
        QString verdict;
        ASSERT_TRUE(in_dialog([&](CheckDialog& d) {
            d.section_shape->setCurrentIndex(int(beam::SectionShape::i_shape));
            const int shape = d.rolled_shape->findText(QStringLiteral("H-300×150×6.5×9"));
            d.rolled_shape->setCurrentIndex(shape);
            emit d.rolled_shape->activated(shape);
            d.material->setCurrentText(QStringLiteral("SS400"));
            d.duration->setCurrentText(QStringLiteral("短期"));
            closing_modals([&d] { d.run_checks(); });
            verdict = d.verdict->text();
        }));
        ASSERT_EQ(verdict, QStringLiteral("判定 OK"));
        // As if saved: opening a file asks nothing.
        F_Main->mark_input_kept();
    }

    // The checks dialog as Ctrl+K opens it over the result window.
    bool in_dialog(const std::function<void(CheckDialog&)>& use) {
        QAction* check = F_Main->FResult->actions().value(3);
        return check && using_check_dialog([check] { check->trigger(); }, use);
    }

    void open_table(const char* header, const char* row) {
        const QString path = dir.filePath(QStringLiteral("beam.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(header) + '\n' + row + '\n');
        file.close();
        bool opened = false;
        closing_modals([&] { opened = BeamFileOpener::of(*F_Main)->open(path); });
        ASSERT_TRUE(opened);
        opened_row = read_beam_file(path)->front().row.checks;
        ASSERT_TRUE(F_Main->calculate());
    }

    // The check block's lines at the end of the sheet's text, as the model gives them for the
    // calculation shown and `texts`.
    QStringList block_lines(const beam::CheckTexts& texts) const {
        const auto calculation = beam::calculate_beam(F_Main->input_texts(), ".");
        return check_block_lines(check_block(texts, calculation, "."));
    }

    QStringList sheet_lines() const {
        const auto* actions = F_Main->FResult->findChild<SheetActions*>();
        return actions->sheet().text().split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    std::optional<beam::CheckTexts> opened_row; // the checks of the row opened last
    std::optional<beam::CheckTexts> left;       // the fields as the dialog was left
};

// Whatever comes after the checks, the sheet's checks are those of the calculation it shows
// and of the dialog's fields as they are now: never the figures of the checks that ran.
TEST_F(SheetChecks, BelongToTheBeamOnTheSheet) {
    struct Case {
        const char* what;
        std::function<void()> then;
        // The fields the sheet's checks must come from; nothing: the sheet has none.
        std::function<std::optional<beam::CheckTexts>()> fields;
        const char* line; // one line the sheet must hold, if any
    };
    const auto as_left = [this] { return left; };
    const Case cases[] = {
        {"a timber beam opened with its checks",
         [this] {
             open_table("name,span,support,I,E,type1,w1,section,B,H,material,duration",
                        "G2,3000,pin,43740000,70000,uniform,400,rect,90,180,すぎ,長期");
         },
         [this] { return opened_row; }, "判定\tNG"},
        {"a beam opened without checks",
         [this] {
             open_table("name,span,support,I,E,type1,w1", "G3,3000,pin,43740000,70000,uniform,400");
         },
         [] { return std::optional<beam::CheckTexts>(); }, nullptr},
        {"the duration changed and the dialog closed without checking",
         [this] {
             in_dialog([this](CheckDialog& d) {
                 d.duration->setCurrentText(QStringLiteral("長期"));
                 left = d.texts();
             });
         },
         as_left, "荷重継続期間\t長期"},
        {"a field the checks refuse",
         [this] {
             in_dialog([this](CheckDialog& d) {
                 d.fb->setText(QStringLiteral("abc"));
                 left = d.texts();
             });
         },
         as_left, nullptr},
        {"a section helper used since",
         [this] {
             F_Main->E_b3->setText(QStringLiteral("100"));
             F_Main->E_h3->setText(QStringLiteral("200"));
             F_Main->E_t1->setText(QStringLiteral("6"));
             F_Main->E_t2->setText(QStringLiteral("8"));
             F_Main->B_Calc_i3->click();
             ASSERT_TRUE(F_Main->calculate());
             left = check_settings::kept();
             left->section = {.shape = beam::SectionShape::i_shape,
                              .b = "100",
                              .h = "200",
                              .t1 = "6",
                              .t2 = "8"};
         },
         as_left, "断面\tI形 B×H×t1×t2 = 100×200×6×8 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check_steel_beam();
        if (HasFatalFailure())
            return;
        c.then();
        const QStringList lines = sheet_lines();
        const auto fields = c.fields();
        if (!fields) {
            EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("\n判定\t")));
            EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("\n検定\t")));
            continue;
        }
        const QStringList block = block_lines(*fields);
        ASSERT_GE(lines.size(), block.size());
        EXPECT_EQ(lines.mid(lines.size() - block.size()).join(u'\n').toStdString(),
                  block.join(u'\n').toStdString());
        if (c.line)
            EXPECT_TRUE(block.contains(QString::fromUtf8(c.line)))
                << block.join(u'\n').toStdString();
        else
            EXPECT_EQ(block.size(), 1) << "one line says why";
    }
}

} // namespace
