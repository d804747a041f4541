#include "ui/U_Result.h"
#include "ui/widgets/image.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct LabelPlace {
    QLabel* TFResult::*member;
    const char* name;
    QPoint place;
    const char* caption;
    bool title;
};

const LabelPlace labels[] = {
    {&TFResult::Label3, "Label3", {18, 16}, "剪断図", true},
    {&TFResult::LA_r1, "LA_r1", {593, 38}, "R1=", false},
    {&TFResult::LA_r2, "LA_r2", {593, 57}, "R2=", false},
    {&TFResult::LA_Qmax, "LA_Qmax", {593, 76}, "Qmax=", false},
    {&TFResult::LA_Qmin, "LA_Qmin", {593, 108}, "Qmin=", false},
    {&TFResult::Label37, "Label37", {18, 149}, "↑R1", false},
    {&TFResult::Label38, "Label38", {578, 149}, "↑R2", false},
    {&TFResult::Label36, "Label36", {18, 168}, "→ｘ", false},
    {&TFResult::Label4, "Label4", {18, 213}, "曲げモーメント図", true},
    {&TFResult::LA_m1, "LA_m1", {593, 235}, "M1=", false},
    {&TFResult::LA_m2, "LA_m2", {593, 254}, "M2=", false},
    {&TFResult::LA_Mmax, "LA_Mmax", {593, 278}, "Mmax=", false},
    {&TFResult::Label39, "Label39", {18, 346}, "↑M1", false},
    {&TFResult::Label40, "Label40", {578, 346}, "↑M2", false},
    {&TFResult::Label1, "Label1", {18, 365}, "→ｘ", false},
    {&TFResult::Label5, "Label5", {18, 406}, "撓み図", true},
    {&TFResult::LA_Dmax, "LA_Dmax", {593, 428}, "δmax=", false},
    {&TFResult::Label2, "Label2", {18, 539}, "→ｘ", false},
};

class ResultWindow : public testing::Test {
  protected:
    TFResult FResult;
};

TEST_F(ResultWindow, ShowsTheDesignedCaptionsOnItsPanel) {
    EXPECT_EQ(FResult.windowTitle(), QStringLiteral("単純梁計算結果"));
    EXPECT_EQ(FResult.size(), QSize(804, 562));
    EXPECT_FALSE(FResult.isVisible());
    for (const LabelPlace& row : labels) {
        SCOPED_TRACE(row.name);
        QLabel* label = FResult.*row.member;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), QLatin1String(row.name));
        EXPECT_EQ(label->parentWidget(), FResult.Panel1);
        EXPECT_EQ(label->pos(), row.place);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(label->font().pixelSize(), row.title ? 16 : 13);
        EXPECT_EQ(label->font().bold(), row.title);
        EXPECT_FALSE(label->wordWrap());
    }
    const std::pair<Image*, int> images[] = {
        {FResult.IM_Calc1, 38}, {FResult.IM_Calc2, 235}, {FResult.IM_Calc3, 428}};
    for (const auto& [image, top] : images) {
        EXPECT_EQ(image->geometry(), QRect(18, top, 569, 105));
        EXPECT_FALSE(image->stretch());
        EXPECT_TRUE(image->bitmap().isNull());
    }
    EXPECT_EQ(FResult.B_Close->geometry(), QRect(664, 0, 121, 32));
    EXPECT_EQ(FResult.B_Close->text(), QStringLiteral("閉じる(&C)"));
}

TEST_F(ResultWindow, OnlyTheCloseButtonTakesFocus) {
    for (QWidget* w : FResult.findChildren<QWidget*>())
        EXPECT_EQ(w->focusPolicy() == Qt::NoFocus, w != FResult.B_Close)
            << w->metaObject()->className() << " " << w->objectName().toStdString();
}

TEST_F(ResultWindow, OnlyThePanelGrowsWithTheWindow) {
    FResult.show();
    FResult.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(FResult.Panel1->geometry(), FResult.rect());
    EXPECT_EQ(FResult.IM_Calc3->geometry(), QRect(18, 428, 569, 105));
    EXPECT_EQ(FResult.LA_Dmax->pos(), QPoint(593, 428));
    EXPECT_EQ(FResult.B_Close->pos(), QPoint(664, 0));
    FResult.hide();
}

struct CloseWay {
    const char* name;
    std::function<void(TFResult&)> close;
};

void PrintTo(const CloseWay& w, std::ostream* os) {
    *os << w.name;
}

class ResultWindowClosing : public ResultWindow, public testing::WithParamInterface<CloseWay> {};

TEST_P(ResultWindowClosing, EndsTheModalDisplayAndKeepsTheContent) {
    FResult.IM_Calc1->bitmap() = QImage(569, 105, QImage::Format_RGB32);
    FResult.IM_Calc1->bitmap().fill(Qt::red);
    FResult.LA_r1->setText(QStringLiteral("R1=     150.00kgf"));
    for (int shown = 0; shown < 2; ++shown) {
        bool was_modal = false;
        QTimer::singleShot(0, &FResult, [&] {
            was_modal = QApplication::activeModalWidget() == &FResult;
            GetParam().close(FResult);
        });
        QTimer::singleShot(3000, &FResult, [&] { FResult.done(-1); });
        EXPECT_NE(FResult.exec(), -1) << "still open";
        EXPECT_TRUE(was_modal);
        EXPECT_FALSE(FResult.isVisible());
    }
    EXPECT_EQ(FResult.IM_Calc1->bitmap().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(FResult.LA_r1->text(), QStringLiteral("R1=     150.00kgf"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ResultWindowClosing,
    testing::Values(CloseWay{"Button",
                             [](TFResult& w) { QTest::mouseClick(w.B_Close, Qt::LeftButton); }},
                    CloseWay{"AccessKey",
                             [](TFResult& w) {
                                 w.activateWindow();
                                 ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                                 QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
                             }},
                    CloseWay{"CloseBox", [](TFResult& w) { w.windowHandle()->close(); }},
                    CloseWay{"Handler", [](TFResult& w) { w.B_CloseClick(w.B_Close); }}),
    [](const testing::TestParamInfo<CloseWay>& info) { return info.param.name; });

} // namespace
