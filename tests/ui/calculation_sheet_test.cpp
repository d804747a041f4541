#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <cerrno>

#include <sys/stat.h>

#include "sheet/calculation_sheet.h"
#include "sheet/sheet_files.h"
#include "tests/support/fifo_watchdog.h"
#include "tests/support/windows_test.h"
#include "ui/check_settings.h"
#include "ui/sheet_actions.h"

namespace {

// What the result window shows after a calculation of three loads on a pinned beam.
class Sheets : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        F_Main->E_l->setText(QStringLiteral("4200"));
        F_Main->E_i->setText(QStringLiteral("66666666.6666667"));
        load_row(1, 0, "0", "0", "120");
        load_row(3, 1, "1300", "0", "750");
        load_row(4, 2, "2000", "900", "400");
        ASSERT_TRUE(F_Main->calculate());
        actions = F_Main->FResult->findChild<SheetActions*>();
        ASSERT_NE(actions, nullptr);
    }

    // Every input and every result, as the text of the sheet names them.
    static std::vector<QString> expected_lines() {
        return {
            QStringLiteral("梁長（Ｌ）\t4200 mm"),
            QStringLiteral("梁タイプ\t両端ピン"),
            QStringLiteral("断面二次モーメント（Ｉ）\t66666666.6666667 mm4"),
            QStringLiteral("ヤング率\t90000 kgf/cm2"),
            QStringLiteral("荷重1\t等分布荷重"),
            QStringLiteral("荷重1 w\t120 kgf/m"),
            QStringLiteral("荷重3\t集中荷重"),
            QStringLiteral("荷重3 a\t1300 mm"),
            QStringLiteral("荷重3 w\t750 kgf"),
            QStringLiteral("荷重4\t一部分等分布荷重"),
            QStringLiteral("荷重4 a\t2000 mm"),
            QStringLiteral("荷重4 b\t900 mm"),
            QStringLiteral("荷重4 w\t400 kgf/m"),
            QStringLiteral("R1\t919.86 kgf ↑ (9.02 kN)"),
            QStringLiteral("R2\t694.14 kgf ↑ (6.81 kN)"),
            QStringLiteral("Qmax\t919.86 kgf (9.02 kN)"),
            QStringLiteral("Qmax X\t0.0 mm"),
            QStringLiteral("Qmin\t-694.14 kgf (-6.81 kN)"),
            QStringLiteral("Qmin X\t4200.0 mm"),
            QStringLiteral("M1\t0.00 kgf·m (0.00 kN·m)"),
            QStringLiteral("M2\t0.00 kgf·m (0.00 kN·m)"),
            QStringLiteral("Mmax\t1095.21 kgf·m (10.74 kN·m)"),
            QStringLiteral("Mmax X\t1415.5 mm"),
            QStringLiteral("δmax\t32.50 mm"),
            QStringLiteral("δmax X\t2028.4 mm"),
            QStringLiteral("L/δmax\t1/129"),
        };
    }

    // Every line of the labels beside the sheet's diagrams, without blanks: the figures of the
    // result window's labels in the sheet's units, R2 as the force up that the window shows
    // as a shear of -694.14.
    static std::vector<QString> diagram_labels() {
        return {"R1=919.86kgf↑(9.02kN)",
                "R2=694.14kgf↑(6.81kN)",
                "Qmax=919.86kgf(9.02kN)",
                "(X=0.0mm)",
                "Qmin=-694.14kgf(-6.81kN)",
                "(X=4200.0mm)",
                "M1=0.00kgf·m(0.00kN·m)",
                "M2=0.00kgf·m(0.00kN·m)",
                "Mmax=1095.21kgf·m(10.74kN·m)",
                "(X=1415.5mm)",
                "δmax=32.50mm",
                "(X=2028.4mm)"};
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The text of a PDF as pdftotext reads it, keeping each line of the page together, and
    // without white space. IPA Gothic draws U+FF65 and U+00B7 with one glyph, and a PDF's
    // text map names a glyph by one character only: the one the sheet writes is put back.
    static QString pdf_text(const QString& file) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000))
            return {};
        return without_blanks(QString::fromUtf8(pdftotext.readAllStandardOutput()))
            .replace(u'･', u'\u00b7');
    }

    static QString without_blanks(QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    }

    SheetActions* actions = nullptr;
    QTemporaryDir dir;
};

TEST_F(Sheets, CtrlCCopiesTextAndImageOfTheSheet) {
    QApplication::clipboard()->clear();
    F_Main->FResult->show();
    F_Main->FResult->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Main->FResult));
    QTest::keyClick(F_Main->FResult->B_Close, Qt::Key_C, Qt::ControlModifier);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasText());
    const QStringList lines = data->text().split(u'\n');
    EXPECT_EQ(lines.front(), QStringLiteral("単純梁計算\tVer." SIMPLE_BEAM_VERSION));
    for (const QString& line : expected_lines())
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->formats().contains(QStringLiteral("image/png")));
    EXPECT_FALSE(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").isNull());
    EXPECT_TRUE(F_Main->FResult->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), F_Main->FResult->B_Close);
}

TEST_F(Sheets, TheResultWindowKeepsItsOneFocusAndOffersTheFourInItsMenu) {
    QStringList texts;
    for (const QAction* action : F_Main->FResult->actions())
        texts << action->text() + u' ' + action->shortcut().toString();
    EXPECT_EQ(texts, QStringList({"コピー(&C) Ctrl+C", "名前を付けて保存(&S)... Ctrl+S",
                                  "印刷(&P)... Ctrl+P", "部材の検定(&K)... Ctrl+K"}));
    EXPECT_EQ(F_Main->FResult->contextMenuPolicy(), Qt::ActionsContextMenu);
    for (const QWidget* w : F_Main->FResult->findChildren<QWidget*>()) {
        if (w != F_Main->FResult->B_Close) {
            EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, 0) << w->objectName().toStdString();
        }
    }
}

TEST_F(Sheets, PdfHoldsTitleInputsAndResultsAsText) {
    ASSERT_TRUE(actions->save_to(path("sheet.pdf")));
    const QString text = pdf_text(path("sheet.pdf"));
    ASSERT_FALSE(text.isEmpty());
    for (const char* input :
         {"単純梁計算", "4200mm", "両端ピン", "66666666.6666667mm4", "90000kgf/cm2", "等分布荷重",
          "集中荷重", "一部分等分布荷重", "1300mm", "900mm", "400kgf/m", "750kgf", "剪断図",
          "曲げモーメント図", "撓み図"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(input))) << input;
    for (const QString& label : diagram_labels())
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1/129")));

    // Every font embedded, IPA Gothic among them: the "emb" column says yes.
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {path("sheet.pdf")});
    ASSERT_TRUE(pdffonts.waitForFinished(30000));
    const QStringList fonts = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n');
    ASSERT_GT(fonts.size(), 2);
    const qsizetype emb = fonts[0].indexOf(QStringLiteral("emb"));
    EXPECT_TRUE(fonts[2].startsWith(QStringLiteral("IPAGothic"))) << fonts[2].toStdString();
    for (qsizetype k = 2; k < fonts.size(); ++k) {
        if (!fonts[k].isEmpty()) {
            EXPECT_EQ(fonts[k].mid(emb, 3), QStringLiteral("yes")) << fonts[k].toStdString();
        }
    }
}

TEST_F(Sheets, PngIsAnA4PageAt300Dpi) {
    ASSERT_TRUE(actions->save_to(path("sheet.png")));
    QImageReader reader(path("sheet.png"));
    EXPECT_EQ(reader.format(), "png");
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(2480, 3508));
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    EXPECT_EQ(image.dotsPerMeterY(), 11811);
}

TEST_F(Sheets, SvgIsWellFormedAndHoldsTheValues) {
    ASSERT_TRUE(actions->save_to(path("sheet.svg")));
    QFile file(path("sheet.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString text;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    text = without_blanks(text);
    for (const QString& label : diagram_labels())
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("66666666.6666667mm4")));
}

TEST_F(Sheets, TextFileIsTheCopiedText) {
    ASSERT_TRUE(actions->save_to(path("sheet.TXT")));
    QFile file(path("sheet.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), actions->sheet().text());
}

TEST_F(Sheets, PrintingPaintsTheSheet) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    actions->print_to(printer);
    const QString text = pdf_text(path("printed.pdf"));
    for (const QString& label : diagram_labels())
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
}

// A file that cannot be written: one message that names it once and says why, in the form
// of every file the program cannot write; no file, an old one kept, and the window as it was.
TEST_F(Sheets, UnwritablePathsAndUnknownSuffixesAreRefused) {
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile kept(path("kept.pdf"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old");
    kept.close();
    // Read-only by its mode, which holds for root too.
    ASSERT_TRUE(kept.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString formats =
        QStringLiteral("保存できる形式は PDF (.pdf)、PNG (.png)、SVG (.svg)、テキスト (.txt) です");
    // Of a FIFO or a device, the window writes nothing and waits for no reader.
    QDir(dir.path()).mkpath(QStringLiteral("special"));
    const QByteArray fifo = QFile::encodeName(path("special/fifo.pdf"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("special/null.txt")));
    const QString only_files = QStringLiteral("。ウィンドウからはファイルにだけ保存します");
    const std::pair<QString, QString> cases[] = {
        {path("special/fifo.pdf"), QStringLiteral("名前付きパイプ（FIFO）です") + only_files},
        {path("special/null.txt"), QStringLiteral("装置（デバイス）です") + only_files},
        {path("no/such/folder/sheet.pdf"),
         QStringLiteral("フォルダ %1 にファイルを作れません: %2")
             .arg(path("no/such/folder"),
                  QStringLiteral("そのファイルまたはフォルダはありません"))},
        {path("plain/sheet.png"), QStringLiteral("途中の名前がフォルダではありません")},
        {path("kept.pdf"), QStringLiteral("読み取り専用のファイルです")},
        {path("sheet.doc"), formats},
        {path("sheet"), formats},
    };
    F_Main->FResult->show();
    for (const auto& [target, reason] : cases) {
        bool saved = true;
        FifoWatchdog watchdog(fifo);
        // Named again: clang 14 lets no lambda capture a structured binding.
        const auto boxes =
            closing_modals([&, &target = target] { saved = actions->save_to(target); });
        EXPECT_FALSE(watchdog.rescued()) << "the window waited for a reader";
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.size(), 1u) << target.toStdString();
        EXPECT_EQ(boxes[0].text.toStdString(),
                  (target + QStringLiteral(" に書き出せません: ") + reason).toStdString());
        EXPECT_EQ(boxes[0].text.count(target), 1) << boxes[0].text.toStdString();
        EXPECT_TRUE(F_Main->FResult->isVisible());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"kept.pdf", "plain", "special"}));
    EXPECT_EQ(QDir(path("special"))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList({"fifo.pdf", "null.txt"}));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
}

// Ctrl+S asks for a name among the four forms, the PDF first; a name typed without a suffix
// takes that of the form chosen, and the file written is of that form.
TEST_F(Sheets, ANameTypedWithoutSuffixIsSavedInTheFormChosen) {
    const struct {
        int filter; // as the user chooses it; -1 leaves the first
        const char* saved;
        const char* format;
    } cases[] = {
        {-1, "beam.pdf", "%PDF"}, {1, "beam.png", "\x89PNG"}, {3, "beam.txt", "単純梁計算"}};
    F_Main->FResult->show();
    QAction* save = nullptr;
    for (QAction* action : F_Main->FResult->actions())
        if (action->shortcut() == QKeySequence::Save)
            save = action;
    ASSERT_NE(save, nullptr);
    for (const auto& c : cases) {
        QStringList filters;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // A message instead of a file fails the case, never hangs it.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ADD_FAILURE() << c.saved << ": " << box->text().toStdString();
                box->done(QMessageBox::Ok);
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!types || !name) {
                dialog->reject();
                return;
            }
            if (c.filter >= 0) {
                types->setCurrentIndex(c.filter);
                emit types->textActivated(types->currentText());
            }
            name->setText(path("beam"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        answer.start();
        save->trigger();
        EXPECT_EQ(filters,
                  QStringList({"PDF (*.pdf)", "PNG (*.png)", "SVG (*.svg)", "テキスト (*.txt)"}));
        QFile saved(path(c.saved));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.saved;
        EXPECT_TRUE(saved.readAll().startsWith(QByteArray(c.format))) << c.saved;
        EXPECT_FALSE(QFile::exists(path("beam"))) << c.saved;
    }
}

TEST_F(Sheets, SaveDialogStartsWithTheSpanInTheNameAndThenTheLastFolder) {
    const QString first = actions->default_save_path();
    EXPECT_TRUE(first.endsWith(QStringLiteral("/単純梁計算_4200mm.pdf"))) << first.toStdString();
    QDir(dir.path()).mkpath(QStringLiteral("reports"));
    ASSERT_TRUE(actions->save_to(path("reports/beam.svg")));
    EXPECT_EQ(actions->default_save_path(), path("reports/単純梁計算_4200mm.pdf"));
}

// With a member named, the sheet is proposed under its name, made safe for a file as the
// batch names the sheet of a row; without one, under the title and the span.
TEST_F(Sheets, SaveDialogProposesTheMembersName) {
    const struct {
        const char* member;
        const char* file;
    } cases[] = {
        {"", "単純梁計算_4200mm.pdf"},    {"   ", "単純梁計算_4200mm.pdf"},
        {"2階床梁 B1", "2階床梁 B1.pdf"}, {"B1/居間", "B1_居間.pdf"},
        {"\u202egnp.B1", "_gnp.B1.pdf"},  {"con", "_con.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        check_settings::keep_heading({"", c.member, ""});
        const QString proposed = actions->default_save_path();
        EXPECT_TRUE(proposed.endsWith(u'/' + QString::fromUtf8(c.file))) << proposed.toStdString();
    }
    check_settings::keep_heading({});
}

// The point load's jump is one column of the printed shear curve, from one side's value
// to the other's, where the load stands on the axis: at 1300 of the span's 4200 mm.
TEST_F(Sheets, ImageDrawsTheJumpOfThePointLoad) {
    const QImage image = sheet_image(actions->sheet(), 300).convertToFormat(QImage::Format_RGB32);
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const auto dark_in_row = [&](int y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += dark(x, y);
        return count;
    };
    // The thin lines as long as the beam, top to bottom: the edges of the uniform load's
    // band and the span's dimension in the loading diagram, then the axes of the three
    // diagrams. The beam itself is thick.
    std::vector<int> thin_lines;
    for (int y = 1; y + 1 < image.height(); ++y) {
        const auto beam_long = [&](int row) {
            const int n = dark_in_row(row);
            return n > 1300 && n < 1500;
        };
        if (beam_long(y) && !beam_long(y - 1) && !beam_long(y + 3))
            thin_lines.push_back(y);
    }
    ASSERT_GE(thin_lines.size(), 3u);
    const int axis_row = thin_lines[thin_lines.size() - 3];
    // The axis is one unbroken line from the beam's left end to its right one.
    int axis_left = 0;
    while (!dark(axis_left, axis_row))
        ++axis_left;
    int axis_right = axis_left;
    while (axis_right + 1 < image.width() && dark(axis_right + 1, axis_row))
        ++axis_right;
    const int column = axis_left + static_cast<int>((axis_right - axis_left) * 1300.0 / 4200);
    int jump = 0;
    for (int x = column - 5; x <= column + 5; ++x)
        for (int y = axis_row - 200; y <= axis_row + 200; ++y)
            jump += dark(x, y);
    // A vertical line the height of the jump, 750 kgf on a strip of +-920 kgf: some 100 dots
    // high and 3 wide; the sloping curve and the axis alone darken less than 100.
    EXPECT_GT(jump, 250) << jump;
}

} // namespace
