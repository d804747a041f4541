#include "ui/widgets/fonts.h"
#include "ui/widgets/image.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/radio_group.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A name from a file that looks like markup is shown as it is, in every kind of box.
TEST(MessageBoxes, ShowTheirTextAsItIs) {
    const QString text = QStringLiteral("beams.csv:3: 列「name」の「<b>G1</b>」");
    const std::function<void(QWidget*, const QString&)> boxes[] = {show_message, show_error,
                                                                   show_warning};
    for (const auto& show : boxes) {
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            format = box->textFormat();
            shown = box->text();
            box->accept();
        });
        show(nullptr, text);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown, text);
    }
}

TEST(RadioGroupTest, SignalsTheUsersChoiceOnly) {
    RadioGroup group(QStringLiteral("梁タイプ"),
                     {QStringLiteral("両端ピン"), QStringLiteral("両端固定")});
    group.resize(512, 60);
    group.show();
    QSignalSpy selected(&group, &RadioGroup::item_selected);
    group.set_item_index(0);
    EXPECT_EQ(group.item_index(), 0);
    EXPECT_TRUE(selected.isEmpty());

    const auto buttons = group.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_LT(buttons[0]->x(), buttons[1]->x()) << "two columns";
    QTest::mouseClick(buttons[1], Qt::LeftButton, {}, QPoint(5, buttons[1]->height() / 2));
    EXPECT_EQ(group.item_index(), 1);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 1);
}

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(ImageTest, KeepsItsOwnCopyOfAPicture) {
    const QImage source = filled({4, 4}, Qt::white);
    Image image;
    EXPECT_TRUE(image.bitmap().isNull());
    image.set_picture(source);
    image.bitmap().fill(Qt::black);
    EXPECT_EQ(source.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.bitmap().pixelColor(0, 0), QColor(Qt::black));
}

// A picture file is read when first needed, once for every control showing it; drawing into
// one control's copy leaves the others and later readers unchanged.
TEST(ImageTest, SharesAPictureFileUntilDrawnInto) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(filled({6, 3}, Qt::white).save(path));
    Image first, second;
    first.set_picture_file(path);
    second.set_picture_file(path);
    ASSERT_EQ(first.bitmap().size(), QSize(6, 3));
    first.bitmap().fill(Qt::black);
    EXPECT_EQ(second.bitmap().pixelColor(0, 0), QColor(Qt::white));
    Image later;
    later.set_picture_file(path);
    EXPECT_EQ(later.bitmap(), second.bitmap());
    EXPECT_EQ(first.bitmap().pixelColor(5, 2), QColor(Qt::black));

    Image missing;
    missing.set_picture_file(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(missing.bitmap().isNull());
    // A picture set before the file is read replaces the file, and the other way round.
    Image replaced;
    replaced.set_picture_file(path);
    replaced.set_picture(filled({2, 2}, Qt::red));
    EXPECT_EQ(replaced.bitmap().size(), QSize(2, 2));
    replaced.set_picture_file(path);
    EXPECT_EQ(replaced.bitmap().size(), QSize(6, 3));
}

TEST(ImageTest, PaintsAtNaturalSizeUnlessStretched) {
    Image image;
    image.resize(20, 10);
    image.set_picture(filled({10, 5}, Qt::black));
    image.setStyleSheet(QStringLiteral("background: white"));
    image.setAttribute(Qt::WA_StyledBackground);
    for (bool stretch : {false, true}) {
        image.set_stretch(stretch);
        const QImage shown = image.grab().toImage();
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(19, 9), stretch ? QColor(Qt::black) : QColor(Qt::white));
    }
}

// The face is looked up by name, without asking fontconfig: it must still be the one Qt finds
// for the designed family through its substitutes, and one that has kana and kanji.
TEST(UiFontTest, IsTheFaceQtFindsForTheDesignedFamily) {
    const QFont font = ui_font(13, true);
    EXPECT_EQ(font.family(), QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family());
    EXPECT_EQ(QFontInfo(font).family(), font.family());
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());
    const QFontMetrics metrics(font);
    for (const char16_t c : u"荷重設定ヤング率")
        if (c) {
            EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << int(c);
        }
}

} // namespace
