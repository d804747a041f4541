#include "ui/widgets/save_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList filters = {QStringLiteral("PDF (*.pdf)"), QStringLiteral("PNG (*.png)"),
                             QStringLiteral("テキスト (*.txt)")};

TEST(SaveDialog, ANameWithoutSuffixTakesThatOfTheChosenFilter) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* typed;
        int filter; // as the user chooses it
        const char* saved;
    } const cases[] = {
        {"beam", -1, "beam.pdf"},                               // the filter of the proposed name
        {"beam", 1, "beam.png"},                                // the filter chosen
        {"beam", 2, "beam.txt"},   {"beam.pdf", 1, "beam.pdf"}, // a typed suffix stays
        {"beam.v2", 2, "beam.v2"}, // a typed suffix stays, even one no filter names
    };
    for (const Case& c : cases) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        prepare_save_dialog(dialog, dir.filePath(QStringLiteral("sheet.pdf")), filters);
        dialog.show();
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(types && name);
        if (c.filter >= 0) {
            types->setCurrentIndex(c.filter);
            emit types->activated(c.filter);
            emit types->textActivated(types->currentText());
        }
        name->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(dialog.selectedFiles().value(0), dir.filePath(QString::fromUtf8(c.saved)))
            << c.typed << " with filter " << c.filter;
    }
}

TEST(SaveDialog, FilterSuffixIsTheFirstPatternsSuffix) {
    EXPECT_EQ(filter_suffix(QStringLiteral("PDF (*.pdf)")), QStringLiteral("pdf"));
    EXPECT_EQ(filter_suffix(QStringLiteral("Excel ブック (*.xlsx *.xls)")), QStringLiteral("xlsx"));
    EXPECT_EQ(filter_suffix(QStringLiteral("すべて (*)")), QString());
}

} // namespace
