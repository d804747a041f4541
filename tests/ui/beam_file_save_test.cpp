#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <random>

#include <sys/stat.h>

#include "tests/support/fifo_watchdog.h"
#include "tests/support/modal_closer.h"
#include "tests/support/windows_test.h"
#include "tests/ui/check_dialog_driver.h"
#include "tests/ui/random_beam.h"
#include "tests/ui/saved_beam.h"
#include "ui/beam_file_save.h"
#include "ui/check_settings.h"
#include "ui/program_settings.h"

namespace {

class SavedBeam : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        forget();
    }
    void TearDown() override {
        forget();
        WindowsTest::TearDown();
    }
    static void forget() {
        QSettings s = program_settings();
        for (const char* group : {"checks", "beam_file", "sheet"})
            s.remove(QLatin1String(group));
    }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
};

// The row of the batch's output for the one beam of a saved file.
std::vector<QString> output_row(const std::vector<std::vector<QString>>& records) {
    return records.size() == 2 ? records[1] : std::vector<QString>{};
}

// A beam saved from the window and computed by the batch gives the figures the result window
// shows, from a CSV file and a workbook alike; a beam the window refuses, its message.
TEST_F(SavedBeam, GivesTheResultWindowsFiguresThroughTheBatch) {
    const char* const files[] = {"beam.csv", "beam.xlsx"};
    std::mt19937 rng(26);
    int computed = 0, refused = 0;
    for (int round = 0; round < 40; ++round) {
        const Beam beam = random_beam(rng);
        SCOPED_TRACE(csv_row(beam));
        F_Main = create_windows();
        // Typed in this run: each run starts without a member.
        check_settings::keep_heading({"工事", "B1 居間", "設計者"});
        type_beam(*F_Main, beam);
        // Saved before the page change, which puts a default in place of a refused field.
        const std::vector<QString> early =
            output_row(batch_of_saved_beam(*F_Main, path("early.csv")));
        ASSERT_EQ(early.size(), 15u);
        const auto page_change = closing_modals([&] { F_Main->B_Next1->click(); });
        if (!page_change.empty()) {
            ++refused;
            EXPECT_EQ(early[14].toStdString(), page_change[0].text.toStdString());
            continue;
        }
        type_loads(*F_Main, beam);
        ASSERT_TRUE(rows_as_typed(*F_Main, beam));
        std::vector<std::vector<QString>> rows;
        for (const char* file : files)
            rows.push_back(output_row(batch_of_saved_beam(*F_Main, path(file))));
        const auto closed = request_calculation();
        const bool shown = result_shown(closed);
        shown ? ++computed : ++refused;
        const QStringList figures = shown ? shown_figures(*F_Main->FResult) : QStringList();
        for (std::size_t f = 0; f < rows.size(); ++f) {
            SCOPED_TRACE(files[f]);
            const std::vector<QString>& cells = rows[f];
            ASSERT_EQ(cells.size(), 15u);
            EXPECT_EQ(cells[0].toStdString(), "B1 居間");
            if (!shown) {
                ASSERT_FALSE(closed.empty());
                EXPECT_EQ(cells[14].toStdString(), closed.back().text.toStdString());
                continue;
            }
            EXPECT_EQ(cells[14].toStdString(), "");
            ASSERT_EQ(figures.size(), 12);
            for (int k = 0; k < 12; ++k)
                EXPECT_EQ(cells[1 + k].toStdString(), figures[k].toStdString()) << "value " << k;
        }
    }
    // Both ways through the window were taken.
    EXPECT_GT(computed, 10);
    EXPECT_GT(refused, 3);
}

// Runs `action`; once it has opened the save dialog, picks the filter and types the name.
bool answering_save_dialog(const std::function<void()>& action, int filter, const QString& name,
                           QString* proposed) {
    bool seen = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer.stop();
        seen = true;
        *proposed = dialog->selectedFiles().value(0);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !edit) {
            dialog->reject();
            return;
        }
        types->setCurrentIndex(filter);
        emit types->activated(filter);
        emit types->textActivated(types->currentText());
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    timer.start();
    action();
    return seen;
}

// Ctrl+S is an action of the input window, no control: it proposes the member's name in the
// folder last saved to, saves in the form of the filter chosen, and counts as kept input.
TEST_F(SavedBeam, CtrlSAsksWhereAndSavesTheFormChosen) {
    QAction* save = nullptr;
    for (QAction* action : F_Main->actions())
        if (action->shortcut() == QKeySequence(QKeySequence::Save))
            save = action;
    ASSERT_TRUE(save);
    EXPECT_EQ(save->text(), QStringLiteral("計算条件を保存(&S)..."));
    EXPECT_EQ(save->shortcutContext(), Qt::WindowShortcut);

    check_settings::keep_heading({"", "B1/居間", ""});
    program_settings().setValue(QStringLiteral("sheet/folder"), folder.path());
    F_Main->E_l->setText(QStringLiteral("2500"));
    ASSERT_TRUE(F_Main->input_changed());
    struct Step {
        int filter;
        const char* typed;
        const char* proposed;
        const char* saved;
        const char* starts;
    } const steps[] = {
        {1, "beam", "B1_居間.csv", "beam.xlsx", "PK"},
        {0, "beam", "B1_居間.xlsx", "beam.csv",
         "\xEF\xBB\xBF"
         "name,span"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.saved);
        QString proposed;
        ASSERT_TRUE(answering_save_dialog([save] { save->trigger(); }, step.filter,
                                          QString::fromUtf8(step.typed), &proposed));
        EXPECT_EQ(proposed, path(step.proposed));
        QFile saved(path(step.saved));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().startsWith(step.starts));
        EXPECT_FALSE(F_Main->input_changed());
        F_Main->E_l->setText(QStringLiteral("2600"));
    }
}

// Runs `action`, answering the save dialog once (the filter, then the name typed) and every
// message box after it (`answer`); returns the boxes' texts.
QStringList answering_dialog_and_boxes(const std::function<void()>& action, int filter,
                                       const QString& name, QMessageBox::StandardButton answer) {
    QStringList boxes;
    bool answered = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->done(answer);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* types =
            dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
        auto* edit =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (answered || !types || !edit) {
            modal->close();
            return;
        }
        answered = true;
        types->setCurrentIndex(filter);
        emit types->activated(filter);
        emit types->textActivated(types->currentText());
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    timer.start();
    action();
    return boxes;
}

// A suffix typed decides the form, whatever the filter; a name without one the program writes
// takes the filter's, and the user is asked before that name replaces a file. A name of
// OpenDocument, which the program reads but does not write, is refused rather than filled
// with CSV.
TEST_F(SavedBeam, TheSuffixTypedDecidesTheForm) {
    auto* save = F_Main->findChild<BeamFileSave*>();
    ASSERT_TRUE(save);
    QAction* action = F_Main->findChild<QAction*>(QStringLiteral("save_beam"));
    ASSERT_TRUE(action);
    F_Main->E_l->setText(QStringLiteral("2500"));
    const QByteArray csv = "\xEF\xBB\xBF"
                           "name,span";
    const QString replace = QStringLiteral(" はすでにあります。\n置き換えますか?");
    const QString refused = QStringLiteral(" に書き出せません: 保存できる形式は CSV (.csv) と "
                                           "Excel ブック (.xlsx) です");
    const struct {
        const char* what;
        int filter; // 0 CSV, 1 Excel
        const char* typed;
        const char* there; // a file there before, or nothing
        QMessageBox::StandardButton answer;
        const char* file;  // the file looked at afterwards
        QByteArray starts; // how it starts then
        const char* box;   // the box's text after the path, or nothing
    } cases[] = {
        {"xlsx typed, CSV chosen", 0, "typed.xlsx", nullptr, QMessageBox::Ok, "typed.xlsx", "PK",
         nullptr},
        {"CSV typed, Excel chosen", 1, "typed.CSV", nullptr, QMessageBox::Ok, "typed.CSV", csv,
         nullptr},
        {"unknown suffix", 0, "B1.2F", nullptr, QMessageBox::Ok, "B1.2F.csv", csv, nullptr},
        {"added suffix, file kept", 1, "B1.3F", "B1.3F.xlsx", QMessageBox::No, "B1.3F.xlsx", "old",
         "B1.3F.xlsx"},
        {"added suffix, file replaced", 1, "B1.4F", "B1.4F.xlsx", QMessageBox::Yes, "B1.4F.xlsx",
         "PK", "B1.4F.xlsx"},
        {"OpenDocument", 0, "saved.ods", nullptr, QMessageBox::Ok, "saved.ods", "(missing)",
         "saved.ods"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.there) {
            QFile old(path(c.there));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const QStringList boxes = answering_dialog_and_boxes([action] { action->trigger(); },
                                                             c.filter, path(c.typed), c.answer);
        QFile file(path(c.file));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "(missing)";
        EXPECT_TRUE(bytes.startsWith(c.starts)) << bytes.left(20).toStdString();
        if (!c.box) {
            EXPECT_EQ(boxes, QStringList());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        const QString shown = path(c.box);
        EXPECT_EQ(boxes[0], c.starts == "(missing)"
                                ? QStringLiteral("計算条件を保存できません。\n") + shown + refused
                                : shown + replace);
    }
}

// Ctrl+S writes files only: a FIFO, reached by its name or by a link, and a device are refused
// by name, and the window never waits for a reader.
TEST_F(SavedBeam, AFifoOrADeviceIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.csv")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(path("fifo.csv"), path("to_fifo.xlsx")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("to_null.csv")));
    auto* save = F_Main->findChild<BeamFileSave*>();
    ASSERT_TRUE(save);
    F_Main->E_l->setText(QStringLiteral("2500"));
    const QString only_files = QStringLiteral("。ウィンドウからはファイルにだけ保存します");
    const std::pair<const char*, QString> cases[] = {
        {"fifo.csv", QStringLiteral("名前付きパイプ（FIFO）です") + only_files},
        {"to_fifo.xlsx", QStringLiteral("名前付きパイプ（FIFO）です") + only_files},
        {"to_null.csv", QStringLiteral("装置（デバイス）です") + only_files},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        FifoWatchdog watchdog(QFile::encodeName(path("fifo.csv")));
        bool saved = true;
        // Named again: clang 14 lets no lambda capture a structured binding.
        const auto boxes = closing_modals([&, name = name] { saved = save->save_to(path(name)); });
        EXPECT_FALSE(watchdog.rescued()) << "the window waited for a reader";
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("計算条件を保存できません。\n") + path(name) +
                                     QStringLiteral(" に書き出せません: ") + why);
        EXPECT_TRUE(F_Main->input_changed());
    }
}

// The proposed name is the member's by the program's one rule of file names: no separator,
// control or mark that turns the text's direction (a listing would show "vsc.exe.png" for
// "B1", U+202E, "gnp.exe.csv"), no name Windows keeps, within 255 bytes; "梁" when nothing
// serves.
TEST_F(SavedBeam, TheProposalIsTheMembersNameMadeSafe) {
    auto* save = F_Main->findChild<BeamFileSave*>();
    ASSERT_TRUE(save);
    program_settings().setValue(QStringLiteral("beam_file/folder"), folder.path());
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("B1 居間"), QStringLiteral("B1 居間.csv")},
        {QStringLiteral("B1/居間"), QStringLiteral("B1_居間.csv")},
        {QStringLiteral("B1\u202Egnp.exe"), QStringLiteral("B1_gnp.exe.csv")},
        {QStringLiteral("\u2066B2\u2069\u200E\u061C"), QStringLiteral("_B2___.csv")},
        {QStringLiteral("a\u200Bb\uFEFFc"), QStringLiteral("a_b_c.csv")},
        {QStringLiteral("B\x1b]0;x\x07"), QStringLiteral("B_]0;x_.csv")},
        {QStringLiteral("con"), QStringLiteral("_con.csv")},
        {QStringLiteral("-rf"), QStringLiteral("_rf.csv")},
        {QStringLiteral(".."), QStringLiteral("_.csv")},
        {QStringLiteral("   "), QStringLiteral("梁.csv")},
        {QString(), QStringLiteral("梁.csv")},
        {QString(300, u'梁'), QString(83, u'梁') + QStringLiteral(".csv")},
    };
    for (const auto& [member, file] : cases) {
        SCOPED_TRACE(member.left(20).toStdString());
        check_settings::keep_heading({"", member.toStdString(), ""});
        EXPECT_EQ(save->default_save_path(), QDir(folder.path()).filePath(file));
    }
}

// The checks' fields go into the file once they belong to the beam: fields remembered from an
// earlier run go with a beam typed in this one only after the dialog closed over it, and a
// section helper used since gives its section, as the dialog would open.
TEST_F(SavedBeam, SavesTheChecksOfThisBeamOnly) {
    check_settings::keep({.section = {.shape = beam::SectionShape::i_shape,
                                      .b = "150",
                                      .h = "300",
                                      .t1 = "6.5",
                                      .t2 = "9",
                                      .rolled = "H-300×150×6.5×9"},
                          .limits = {.n = "250", .creep = "1.0"},
                          .material = "SS400",
                          .duration = "短期"});
    F_Main = create_windows();
    F_Main->E_l->setText(QStringLiteral("3000"));
    F_Main->E_i->setText(QStringLiteral("43740000"));
    load_row(1, 0, "0", "0", "100");
    ASSERT_TRUE(F_Main->calculate());
    const struct {
        const char* what;
        std::function<void()> then;
        const char* section; // the saved cell; nothing: no check columns
    } steps[] = {
        {"a new run", [] {}, nullptr},
        {"the dialog closed over the beam",
         [this] {
             QAction* check = F_Main->FResult->actions().value(3);
             ASSERT_TRUE(check);
             ASSERT_TRUE(using_check_dialog([check] { check->trigger(); }, [](CheckDialog&) {}));
         },
         "H-300×150×6.5×9"},
        {"a section helper used since",
         [this] {
             F_Main->E_b->setText(QStringLiteral("90"));
             F_Main->E_h->setText(QStringLiteral("180"));
             F_Main->B_Calc_i1->click();
         },
         "rect"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.then();
        ASSERT_TRUE(F_Main->findChild<BeamFileSave*>()->save_to(path("beam.csv")));
        QFile file(path("beam.csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).remove(u'\ufeff').split(u'\n');
        ASSERT_GE(lines.size(), 2);
        const qsizetype column = lines[0].split(u',').indexOf(QStringLiteral("section"));
        if (!step.section) {
            EXPECT_EQ(column, -1) << lines[0].toStdString();
            continue;
        }
        ASSERT_GE(column, 0) << lines[0].toStdString();
        EXPECT_EQ(lines[1].split(u',').value(column), QString::fromUtf8(step.section));
    }
}

// A file that cannot be written is told in one message box that names it once, with why; the
// input stays changed.
TEST_F(SavedBeam, AFileNotWrittenIsToldByNameOnce) {
    F_Main->E_l->setText(QStringLiteral("2500"));
    for (const char* name : {"no folder/beam.csv", "no folder/beam.xlsx"}) {
        SCOPED_TRACE(name);
        const QString target = path(name);
        auto* save = F_Main->findChild<BeamFileSave*>();
        ASSERT_TRUE(save);
        bool saved = true;
        const auto boxes = closing_modals([&] { saved = save->save_to(target); });
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.count(target), 1) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("ありません")) ||
                    boxes[0].text.contains(QStringLiteral("No such")))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(F_Main->input_changed());
        EXPECT_FALSE(QFile::exists(target));
    }
}

} // namespace
