#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "batch/beam_file_reader.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/batch/workbook_bytes.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/batch_header.h"
#include "tests/support/windows_test.h"
#include "tests/ui/random_beam.h"
#include "ui/beam_file_open.h"
#include "ui/beam_file_save.h"
#include "ui/check_dialog.h"
#include "ui/check_settings.h"
#include "ui/widgets/image.h"

namespace {

using test_book::Format;

// The checks' kept fields, put back as they were after each test.
class KeptSettings {
  public:
    KeptSettings() {
        QSettings s(QStringLiteral("simple-beam"), QStringLiteral("simple-beam"));
        for (const QString& key : s.allKeys())
            values_.emplace_back(key, s.value(key));
    }
    ~KeptSettings() {
        QSettings s(QStringLiteral("simple-beam"), QStringLiteral("simple-beam"));
        s.clear();
        for (const auto& [key, value] : values_)
            s.setValue(key, value);
    }

  private:
    std::vector<std::pair<QString, QVariant>> values_;
};

class BeamFileOpen : public WindowsTest {
  protected:
    QTemporaryDir dir;
    KeptSettings kept_settings;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A table of text lines (comma-separated cells) as a CSV file or a one-sheet workbook.
    QString write_table(const QString& name, std::optional<Format> format,
                        const QStringList& lines) {
        if (!format)
            return write(name + QStringLiteral(".csv"), lines.join(u'\n').toUtf8() + '\n');
        test_book::Sheet sheet{QStringLiteral("梁"), {}};
        for (const QString& line : lines)
            sheet.rows.push_back(test_book::row_of(line));
        return write(name + u'.' + QString::fromLatin1(test_book::name_of(*format)),
                     test_book::book_of(*format, {sheet}));
    }

    BeamFileOpener& opener() { return *BeamFileOpener::of(*F_Main); }

    // Opens the file, closing every box it shows; whether it opened, and the boxes' texts.
    std::pair<bool, QStringList> open(const QString& path,
                                      const std::optional<QString>& row = std::nullopt) {
        bool opened = false;
        QStringList texts;
        for (const ClosedModal& m : closing_modals([&] { opened = opener().open(path, row); }))
            texts << (m.text.isEmpty() ? m.title : m.text);
        return {opened, texts};
    }

    // Input typed and not kept, and checks' fields kept: what a refused open must leave.
    void type_something() {
        F_Main->E_l->setText(QStringLiteral("5000"));
        load_row(2, 1, "1200", "0", "300");
        check_settings::keep_heading({"工事", "G9", "設計"});
    }
};

struct OneRow {
    const char* label;
    std::optional<Format> format;
    QStringList lines;
};

// A table of one beam fills the window as if the beam were typed: the texts the batch reads,
// the support's picture, the span's caption and each row's layout for its type.
TEST_F(BeamFileOpen, OneBeamFillsTheWindowAsTheBatchReadsIt) {
    const OneRow cases[] = {
        {"csv",
         std::nullopt,
         {"name,span,support,I,E,type1,a1,b1,w1,type2,a2,b2,w2",
          "G1,3640,pin,43740000,205000,uniform,,,100,point,1820,,2000"}},
        {"xlsx with a title, units and Japanese words",
         Format::xlsx,
         {"梁の一覧", "name,span,support,I,E,type1,a1,b1,w1,type3,a3,b3,w3",
          "-,mm,-,mm4,kgf/cm2,-,mm,mm,kgf/m,-,mm,mm,kgf",
          "小梁B1,2730,両端固定,51030000.5,9000,一部分等分布荷重,100,2000,35,集中荷重,10,,7"}},
        {"ods, columns in another order",
         Format::ods,
         {"E,I,span,support,name,type1,w1,a1,b1", "90000,8330000,1820,fix,B-2,point,60,900,"}},
    };
    for (const OneRow& c : cases) {
        SCOPED_TRACE(c.label);
        F_Main = create_windows();
        const QString path = write_table(QStringLiteral("one"), c.format, c.lines);
        const auto read = read_beam_file(path);
        ASSERT_TRUE(read) << read.error().why;
        ASSERT_EQ(read->size(), 1u);
        ASSERT_TRUE(read->front().row.input) << read->front().row.input.error().toStdString();
        const beam::BeamTexts expected = *read->front().row.input;
        const auto [opened, boxes] = open(path);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(F_Main->input_texts() == expected);
        EXPECT_FALSE(F_Main->input_changed());
        EXPECT_EQ(F_Main->L_LL->text().toStdString(), expected.span);
        EXPECT_EQ(F_Main->Image1->bitmap(),
                  F_Main->template_picture(expected.fixed ? QStringLiteral("Im_beam_kind1")
                                                          : QStringLiteral("Im_beam_kind0")));
        for (std::size_t i = 0; i < expected.loads.size(); ++i) {
            const beam::LoadTexts& load = expected.loads[i];
            const TKajuRow& r = F_Main->kaju[i];
            EXPECT_EQ(r.cb->isEnabled(), load.enabled) << "row " << i + 1;
            EXPECT_EQ(r.ea->isVisibleTo(r.p), beam::uses_left(load.type)) << "row " << i + 1;
            EXPECT_EQ(r.eb->isVisibleTo(r.p), beam::uses_width(load.type)) << "row " << i + 1;
        }
        EXPECT_EQ(check_settings::kept_heading().member, read->front().row.name.toStdString());
    }
}

// The checks' fields of the row become the dialog's kept fields.
TEST_F(BeamFileOpen, ChecksOfTheRowAreKeptForTheDialog) {
    const QString path = write_table(QStringLiteral("checked"), std::nullopt,
                                     {"name,span,support,I,E,type1,w1,section,B,H,fb,fs,n,limit_mm",
                                      "G2,3000,pin,,90000,uniform,100,rect,120,240,100,8,300,20"});
    const auto [opened, boxes] = open(path);
    ASSERT_TRUE(opened) << boxes.join(u'\n').toStdString();
    const auto kept = check_settings::kept();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->section.shape, beam::SectionShape::rectangle);
    EXPECT_EQ(kept->section.b, "120");
    EXPECT_EQ(kept->section.h, "240");
    EXPECT_EQ(kept->limits.fb, "100");
    EXPECT_EQ(kept->limits.limit_mm, "20");
    EXPECT_EQ(F_Main->E_i->text(), QStringLiteral("138240000"));
    EXPECT_EQ(check_settings::kept_heading().member, "G2");

    // Checks typed into the dialog since would be replaced: asked first, No keeps them.
    beam::CheckTexts typed = *kept;
    typed.section.b = "150";
    check_settings::keep(typed);
    const auto [replaced, asked] = open(path);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(check_settings::kept()->section.b, "150");
}

// The checks' fields and the member belong to the beam: a row without check columns leaves
// none, though fields were kept before (here in an earlier run), so that the dialog opens
// blank and saving writes no checks; the member is the row's name, blank when it has none.
TEST_F(BeamFileOpen, ARowWithoutChecksLeavesNoneOfThePreviousBeams) {
    const struct {
        const char* what;
        const char* row;
        const char* member;
    } cases[] = {
        {"named", "G5,3000,pin,43740000,90000,uniform,100", "G5"},
        {"no name", ",3000,pin,43740000,90000,uniform,100", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        check_settings::keep({.section = {.shape = beam::SectionShape::i_shape,
                                          .b = "150",
                                          .h = "300",
                                          .t1 = "6.5",
                                          .t2 = "9",
                                          .rolled = "H-300×150×6.5×9"},
                              .limits = {.n = "250", .creep = "1.0"},
                              .material = "SS400",
                              .duration = "短期"});
        check_settings::keep_heading({"工事", "G9", "設計"});
        F_Main = create_windows();
        const QString path = write_table(QStringLiteral("plain"), std::nullopt,
                                         {"name,span,support,I,E,type1,w1", c.row});
        const auto [opened, boxes] = open(path);
        ASSERT_TRUE(opened) << boxes.join(u'\n').toStdString();
        EXPECT_FALSE(check_settings::kept().has_value());
        EXPECT_EQ(check_settings::kept_heading().member, c.member);

        CheckDialog dialog(beam::calculate_beam(F_Main->input_texts(), "."), F_Main->input_texts(),
                           ".", std::nullopt);
        EXPECT_EQ(dialog.section_shape->currentIndex(), int(beam::SectionShape::typed));
        EXPECT_EQ(dialog.material->currentText(), QString());
        EXPECT_EQ(dialog.i_h->text(), QString());
        EXPECT_EQ(dialog.member->text(), QString::fromUtf8(c.member));

        const QString saved = dir.filePath(QStringLiteral("saved.csv"));
        ASSERT_TRUE(F_Main->findChild<BeamFileSave*>()->save_to(saved));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString header = QString::fromUtf8(file.readLine());
        EXPECT_FALSE(header.contains(QStringLiteral("material"))) << header.toStdString();
        EXPECT_FALSE(header.contains(QStringLiteral("section"))) << header.toStdString();
    }
}

struct Refusal {
    const char* label;
    QStringList lines;          // the table, written as CSV; empty: `file` as it is
    std::optional<QString> row; // --row
    const char* shown;          // what the box says, after the path
};

// Whatever the batch would refuse, and a file that cannot be read, is told in a box naming
// the file once, and the window keeps what it showed, the checks' fields too.
TEST_F(BeamFileOpen, RefusalsLeaveTheWindowAsItWas) {
    const QString header = QStringLiteral("name,span,support,I,E,type1,a1,b1,w1");
    const Refusal cases[] = {
        {"a cell the batch refuses", {header, "G1,3000,pin,abc,90000,uniform,,,100"}, {}, ":2: "},
        {"a load off the beam", {header, "G1,3000,pin,4e7,90000,point,3500,,100"}, {}, ":2: "},
        {"an I the calculation refuses", {header, "G1,3000,pin,0,90000,uniform,,,100"}, {}, ":2: "},
        {"no header", {"a,b,c", "1,2,3"}, {}, ": "},
        {"no beam under the header", {header}, {}, ": 梁の行がありません"},
        {"a name not in the table",
         {header, "G1,3000,pin,4e7,90000,uniform,,,100"},
         QStringLiteral("G7"),
         " に梁 G7 はありません"},
        {"a missing file", {}, {}, " を開けません: "},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        F_Main = create_windows();
        type_something();
        const beam::BeamTexts before = F_Main->input_texts();
        const QString path = c.lines.isEmpty()
                                 ? dir.filePath(QStringLiteral("none.csv"))
                                 : write_table(QStringLiteral("refused"), std::nullopt, c.lines);
        const auto [opened, boxes] = open(path, c.row);
        EXPECT_FALSE(opened);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(path + QString::fromUtf8(c.shown)))
            << boxes[0].toStdString();
        EXPECT_EQ(boxes[0].count(path), 1) << boxes[0].toStdString();
        EXPECT_TRUE(F_Main->input_texts() == before);
        EXPECT_EQ(check_settings::kept_heading().member, "G9");
    }
}

// Opening over input changed since it was last kept asks first; No changes nothing.
TEST_F(BeamFileOpen, ChangedInputAsksFirst) {
    const QString path =
        write_table(QStringLiteral("good"), std::nullopt,
                    {"name,span,support,I,E,type1,w1", "G1,3000,pin,43740000,90000,uniform,100"});
    type_something();
    const beam::BeamTexts typed = F_Main->input_texts();
    const auto [declined, asked] = open(path); // closed with its default button, No
    EXPECT_FALSE(declined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("入力内容が変更されています。破棄して開きますか?"));
    EXPECT_TRUE(F_Main->input_texts() == typed);

    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    yes.start(5);
    EXPECT_TRUE(opener().open(path));
    yes.stop();
    EXPECT_EQ(F_Main->E_l->text(), QStringLiteral("3000"));
    EXPECT_FALSE(F_Main->input_changed());
    // Kept: opening again asks nothing.
    const auto [again, none] = open(path);
    EXPECT_TRUE(again);
    EXPECT_TRUE(none.isEmpty());
    // The heading typed into the checks' dialog since counts too: every row replaces it.
    check_settings::keep_heading({"工事", "G9", "設計"});
    const auto [kept, asked_again] = open(path);
    EXPECT_FALSE(kept);
    EXPECT_EQ(asked_again.size(), 1);
    EXPECT_EQ(check_settings::kept_heading().member, "G9");
    // Saved (which keeps the heading with the input), it is no longer a change.
    F_Main->mark_input_kept();
    const auto [saved, not_asked] = open(path);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(not_asked.isEmpty());
}

// A table of several beams lists their names to choose from; a refused one, chosen, is told.
TEST_F(BeamFileOpen, SeveralBeamsAreChosenFromAList) {
    const QString path = write_table(
        QStringLiteral("several"), std::nullopt,
        {"name,span,support,I,E,type1,w1", "G1,3000,pin,43740000,90000,uniform,100", "【2階】",
         "G2,4000,fix,43740000,90000,uniform,200", "G3,4000,fix,0,90000,uniform,200"});
    const auto choosing = [&](int row) {
        QStringList listed;
        QTimer pick;
        QStringList boxes;
        QObject::connect(&pick, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                box->done(QMessageBox::Ok);
            }
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog || dialog->objectName() != u"BeamChooser")
                return;
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("beam_list"));
            for (int k = 0; k < list->count(); ++k)
                listed << list->item(k)->text();
            list->setCurrentRow(row);
            dialog->accept();
        });
        pick.start(5);
        const bool opened = opener().open(path);
        return std::tuple(opened, boxes, listed);
    };
    const auto [opened, boxes, listed] = choosing(1);
    EXPECT_TRUE(opened) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(listed.join(u','), QStringLiteral("G1,G2,G3　※計算できません"));
    EXPECT_EQ(F_Main->E_l->text(), QStringLiteral("4000"));
    EXPECT_EQ(F_Main->RG_Fix->item_index(), 1);

    const auto [refused, told, again] = choosing(2);
    EXPECT_FALSE(refused);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(path + QStringLiteral(":5: "))) << told[0].toStdString();
    EXPECT_EQ(F_Main->E_l->text(), QStringLiteral("4000"));

    // Closed without a choice, nothing opens; --row names one without the list.
    const auto [cancelled, closed] = open(path);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(closed, QStringList{QStringLiteral("開く梁を選ぶ")});
    EXPECT_TRUE(open(path, QStringLiteral("G1")).first);
    EXPECT_EQ(F_Main->E_l->text(), QStringLiteral("3000"));
}

// What the list of a file's rows showed, when it opened, and the boxes told meanwhile.
struct Chosen {
    bool opened = false;
    QStringList listed; // the list's entries; empty: no list was shown
    QString caption;
    QStringList boxes;
};

// Opens the file, picking the row at `pick` of the list when one is shown.
Chosen open_picking(BeamFileOpener& opener, const QString& path, const std::optional<QString>& row,
                    const QString& sheet, int pick) {
    Chosen chosen;
    QTimer picker;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            chosen.boxes << box->text();
            box->done(QMessageBox::Ok);
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || dialog->objectName() != u"BeamChooser")
            return;
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("beam_list"));
        for (int k = 0; k < list->count(); ++k)
            chosen.listed << list->item(k)->text();
        chosen.caption = dialog->findChild<QLabel*>()->text();
        list->setCurrentRow(pick);
        dialog->accept();
    });
    picker.start(5);
    chosen.opened = opener.open(path, row, sheet);
    return chosen;
}

struct SheetCase {
    const char* label;
    QString sheet;              // --sheet
    std::optional<QString> row; // --row
    QStringList listed;         // the list shown; empty: none
    int pick;                   // the entry picked from it
    const char* span;           // of the beam opened; "": none opened
    QString told;               // what the box says after the path, when none opened
};

// A workbook's rows are those of every visible sheet with a table, listed under their sheets;
// --row looks on each, and a name on two sheets is picked from those; --sheet reads the one
// sheet named, hidden or not.
TEST_F(BeamFileOpen, RowsOfEverySheetWithATable) {
    const QString header = QStringLiteral("name,span,support,I,E");
    const auto sheet = [](const char* name, const QStringList& lines, bool hidden = false) {
        test_book::Sheet s{QString::fromUtf8(name), {}, hidden};
        for (const QString& line : lines)
            s.rows.push_back(test_book::row_of(line));
        return s;
    };
    const std::vector<test_book::Sheet> sheets = {
        sheet("表紙", {"梁リスト"}),
        sheet("1階", {header, "G1,3000,pin,43740000,90000", "B1,3100,pin,43740000,90000"}),
        sheet("2階", {header, "B2,3200,pin,43740000,90000", "G1,3300,fix,43740000,90000"}),
        sheet("旧案", {header, "H1,3400,pin,43740000,90000"}, true),
    };
    const QStringList every = {"シート 1階", "　G1", "　B1", "シート 2階", "　B2", "　G1"};
    const SheetCase cases[] = {
        {"every sheet's rows", {}, {}, every, 4, "3200", {}},
        {"a row on the second sheet", {}, QStringLiteral("B2"), {}, 0, "3200", {}},
        {"a name on two sheets",
         {},
         QStringLiteral("G1"),
         {"シート 1階", "　G1", "シート 2階", "　G1"},
         3,
         "3300",
         {}},
        {"a sheet named", QStringLiteral("2階"), {}, {"B2", "G1"}, 1, "3300", {}},
        {"a sheet and a row", QStringLiteral("2階"), QStringLiteral("G1"), {}, 0, "3300", {}},
        {"a hidden sheet named", QStringLiteral("旧案"), {}, {}, 0, "3400", {}},
        {"a row on another sheet than the one named",
         QStringLiteral("2階"),
         QStringLiteral("B1"),
         {},
         0,
         "",
         QStringLiteral(" のシート 2階 に梁 B1 はありません")},
        {"a hidden sheet's row, unnamed",
         {},
         QStringLiteral("H1"),
         {},
         0,
         "",
         QStringLiteral(" に梁 H1 はありません")},
        {"a sheet not in the file",
         QStringLiteral("3階"),
         {},
         {},
         0,
         "",
         QStringLiteral(": シート「3階」がありません")},
    };
    for (Format format : {Format::xlsx, Format::ods}) {
        const QString path =
            write(QStringLiteral("floors.") + QString::fromLatin1(test_book::name_of(format)),
                  test_book::book_of(format, sheets));
        for (const SheetCase& c : cases) {
            SCOPED_TRACE(std::string(test_book::name_of(format)) + ": " + c.label);
            F_Main = create_windows();
            const Chosen chosen = open_picking(opener(), path, c.row, c.sheet, c.pick);
            EXPECT_EQ(chosen.listed, c.listed);
            EXPECT_EQ(chosen.opened, *c.span != 0) << chosen.boxes.join(u'\n').toStdString();
            if (*c.span)
                EXPECT_EQ(F_Main->E_l->text(), QString::fromUtf8(c.span));
            else
                EXPECT_EQ(chosen.boxes.value(0).left(path.size() + c.told.size()), path + c.told);
        }
    }
    // A CSV file has no sheets: naming one is refused, as the batch refuses it.
    const QString csv = write_table(QStringLiteral("plain"), std::nullopt,
                                    {header, QStringLiteral("G1,3000,pin,43740000,90000")});
    const Chosen chosen = open_picking(opener(), csv, std::nullopt, QStringLiteral("1階"), 0);
    EXPECT_FALSE(chosen.opened);
    ASSERT_EQ(chosen.boxes.size(), 1);
    EXPECT_TRUE(chosen.boxes[0].startsWith(csv + QStringLiteral(": ")));
    EXPECT_TRUE(
        chosen.boxes[0].contains(QStringLiteral("--sheet は .xlsx と .ods の入力にだけ使えます")))
        << chosen.boxes[0].toStdString();
}

// A sheet's heading cannot be chosen: the list starts at the first row, and the keys pass
// over the heading of the next sheet.
TEST_F(BeamFileOpen, TheKeysPassOverTheSheetsHeadings) {
    const auto sheet = [](const char* name, const char* row) {
        return test_book::Sheet{QString::fromUtf8(name),
                                {test_book::row_of(QStringLiteral("name,span,support,I,E")),
                                 test_book::row_of(QString::fromUtf8(row))}};
    };
    const QString path =
        write(QStringLiteral("two.xlsx"),
              test_book::book_of(Format::xlsx, {sheet("1階", "G1,3000,pin,43740000,90000"),
                                                sheet("2階", "B2,3200,pin,43740000,90000")}));
    QStringList current;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"BeamChooser")
            return;
        keys.stop();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("beam_list"));
        current << list->currentItem()->text();
        QTest::keyClick(list, Qt::Key_Down);
        current << list->currentItem()->text();
        QTest::keyClick(list, Qt::Key_Return);
    });
    keys.start(5);
    EXPECT_TRUE(opener().open(path));
    keys.stop();
    EXPECT_EQ(current, (QStringList{"　G1", "　B2"}));
    EXPECT_EQ(F_Main->E_l->text(), QStringLiteral("3200"));
}

struct LongName {
    const char* label;
    QString name;
    QString shown; // its entry in the list, and in a box
};

// A huge name is listed and told cut to a readable length (a list of them lays out at once),
// and kept whole where it is data: the member of the beam opened.
TEST_F(BeamFileOpen, LongNamesAreShownCut) {
    const QString kanji = QString::fromUtf8("\xF0\xA0\xAE\xB7"); // outside the BMP
    // Qt writes a long text into the settings' file a few bytes at a time; the sanitizer's
    // allocator copies the whole text at each step (many minutes for a million letters), so
    // there the names are a tenth as long.
    constexpr int shrink = BEAM_ADDRESS_SANITIZER ? 10 : 1;
    const LongName cases[] = {
        {"a million letters", QString(1'000'000 / shrink, u'x'), QString(40, u'x') + u'…'},
        {"a pair not split", QString(39, u'a') + kanji.repeated(400'000 / shrink),
         QString(39, u'a') + kanji + u'…'},
        {"controls escaped", QStringLiteral("B\x1b]0;evil\x07") + QString(500'000 / shrink, u'y'),
         QStringLiteral("B\\x1b]0;evil\\x07") + QString(30, u'y') + u'…'},
    };
    for (const LongName& c : cases) {
        SCOPED_TRACE(c.label);
        F_Main = create_windows();
        QByteArray table = "name,span,support,I,E\n";
        for (int k = 0; k < 8; ++k)
            table +=
                QStringLiteral("%1,%2,pin,43740000,90000\n").arg(c.name).arg(3000 + k).toUtf8();
        const QString path = write(QStringLiteral("long.csv"), table);
        const Chosen chosen = open_picking(opener(), path, std::nullopt, {}, 7);
        ASSERT_TRUE(chosen.opened) << chosen.boxes.join(u'\n').left(200).toStdString();
        EXPECT_EQ(chosen.listed, QStringList(8, c.shown));
        EXPECT_EQ(F_Main->E_l->text(), QStringLiteral("3007"));
        EXPECT_TRUE(check_settings::kept_heading().member == c.name.toStdString());

        const auto [opened, boxes] = open(path, c.name + u'z');
        EXPECT_FALSE(opened);
        EXPECT_EQ(boxes, QStringList{path + QStringLiteral(" に梁 ") + c.shown +
                                     QStringLiteral(" はありません")});
    }
}

// Ctrl+O sits on the window and in its context menu with the window's other actions; a
// table file dropped on it opens, anything else is not taken.
TEST_F(BeamFileOpen, ActionContextMenuAndDrop) {
    const QAction* action = opener().open_action();
    EXPECT_TRUE(F_Main->actions().contains(action));
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(F_Main->contextMenuPolicy(), Qt::ActionsContextMenu);

    const QString table =
        write_table(QStringLiteral("dropped"), std::nullopt,
                    {"name,span,support,I,E,type1,w1", "G1,2500,pin,43740000,90000,uniform,100"});
    const QString other = write(QStringLiteral("dropped.txt"), "name,span\n");
    struct Drop {
        QString path;
        bool on_field; // on the span's field, which takes text
        bool taken;
    };
    const Drop drops[] = {{table, false, true}, {table, true, true}, {other, false, false}};
    for (const auto& [path, on_field, taken] : drops) {
        SCOPED_TRACE(path.toStdString());
        F_Main = create_windows();
        QWidget* target = on_field ? static_cast<QWidget*>(F_Main->E_l) : F_Main.get();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_EQ(enter.isAccepted(), taken);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        closing_modals([] { QApplication::processEvents(); });
        EXPECT_EQ(F_Main->E_l->text() == u"2500", taken);
    }
}

// The batch's output cells of a table, a row for each beam.
std::vector<std::vector<QString>> batch_rows(const QByteArray& table) {
    auto records = csv_records(run_in_memory(table.toStdString()).output);
    records.erase(records.begin());
    return records;
}

// Random beams written as a table: each row opened and calculated in the window gives that
// row's batch figures; a row the batch refuses is refused with its message.
TEST_F(BeamFileOpen, EachRowCalculatedGivesItsBatchFigures) {
    std::mt19937 rng(26);
    QByteArray table = QByteArray::fromStdString(batch_header()) + '\n';
    const int beams = 40;
    for (int k = 0; k < beams; ++k)
        table += "b" + QByteArray::number(k) +
                 QByteArray::fromStdString(csv_row(random_beam(rng))).mid(1) + '\n';
    const QString path = write(QStringLiteral("random.csv"), table);
    const auto cells = batch_rows(table);
    ASSERT_EQ(cells.size(), std::size_t(beams));
    int computed = 0, refused = 0;
    for (int k = 0; k < beams; ++k) {
        const std::vector<QString>& row = cells[k];
        SCOPED_TRACE(row[0].toStdString());
        F_Main = create_windows();
        const auto [opened, boxes] = open(path, row[0]);
        if (!row[14].isEmpty()) {
            ++refused;
            EXPECT_FALSE(opened);
            EXPECT_EQ(boxes,
                      QStringList{QStringLiteral("%1:%2: %3").arg(path).arg(k + 2).arg(row[14])});
            continue;
        }
        ++computed;
        ASSERT_TRUE(opened) << boxes.join(u'\n').toStdString();
        ASSERT_TRUE(result_shown(request_calculation()));
        const QStringList shown = shown_figures(*F_Main->FResult);
        ASSERT_EQ(shown.size(), 12);
        for (int v = 0; v < 12; ++v)
            EXPECT_EQ(row[1 + v].toStdString(), shown[v].toStdString()) << "value " << v;
    }
    EXPECT_GT(computed, 10);
    EXPECT_GT(refused, 3);
}

} // namespace
