#include <QLabel>

#include "tests/support/windows_test.h"
#include "ui/widgets/image.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

// The eight labels after a calculation, in the order r1, r2, Qmax, Qmin, m1, m2, Mmax, Dmax.
struct LabelCase {
    const char* name;
    bool fixed;
    int type; // -1: every load off
    const char *a, *w;
    std::array<QString, 8> labels;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const label_names[8] = {"LA_r1", "LA_r2", "LA_Qmax", "LA_Qmin",
                                    "LA_m1", "LA_m2", "LA_Mmax", "LA_Dmax"};

const LabelCase label_cases[] = {
    {"UniformPinned",
     false,
     0,
     "0",
     "100",
     {"R1=     150.00kgf", "R2=    -150.00kgf", "Qmax=     150.00kgf" + crlf + "(X=     0.0mm)",
      "Qmin=    -150.00kgf" + crlf + "(X=  3000.0mm)", "M1=       0.00kgfm", "M2=       0.00kgfm",
      QStringLiteral("Mmax=     112.50kgf･m") + crlf + "(X=  1500.0mm)",
      QStringLiteral("δmax=       2.68mm") + crlf + "(X=  1500.0mm)"}},
    {"UniformFixed",
     true,
     0,
     "0",
     "100",
     {"R1=     150.00kgf", "R2=    -150.00kgf", "Qmax=     150.00kgf" + crlf + "(X=     0.0mm)",
      "Qmin=    -150.00kgf" + crlf + "(X=  3000.0mm)", "M1=     -75.00kgfm", "M2=     -75.00kgfm",
      QStringLiteral("Mmax=      37.50kgf･m") + crlf + "(X=  1500.0mm)",
      QStringLiteral("δmax=       0.54mm") + crlf + "(X=  1500.0mm)"}},
    {"PointPinned",
     false,
     1,
     "1000",
     "1000",
     {"R1=     666.67kgf", "R2=    -333.33kgf", "Qmax=     666.67kgf" + crlf + "(X=     0.0mm)",
      "Qmin=    -333.33kgf" + crlf + "(X=  3000.0mm)", "M1=       0.00kgfm", "M2=       0.00kgfm",
      QStringLiteral("Mmax=     666.67kgf･m") + crlf + "(X=  1000.0mm)",
      // P a (L^2 - a^2)^1.5 / (9 sqrt(3) L EI) at x = L - sqrt((L - a)(L + a) / 3)
      QStringLiteral("δmax=      12.29mm") + crlf + "(X=  1367.0mm)"}},
    {"NothingLoaded",
     false,
     -1,
     "0",
     "0",
     {"R1=       0.00kgf", "R2=       0.00kgf", "Qmax=       0.00kgf" + crlf + "(X=     0.0mm)",
      "Qmin=       0.00kgf" + crlf + "(X=  3000.0mm)", "M1=       0.00kgfm", "M2=       0.00kgfm",
      QStringLiteral("Mmax=       0.00kgf･m") + crlf + "(X=     0.0mm)",
      QStringLiteral("δmax=       0.00mm") + crlf + "(X=     0.0mm)"}},
};

class ResultLabels : public WindowsTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(ResultLabels, ReadAsWholeTexts) {
    const LabelCase& c = GetParam();
    F_Main->RG_Fix->set_item_index(c.fixed ? 1 : 0);
    if (c.type >= 0)
        load_row(1, c.type, c.a, "0", c.w);
    const auto closed = request_calculation();
    ASSERT_TRUE(result_shown(closed));
    for (int k = 0; k < 8; ++k) {
        const auto* label = F_Main->FResult->findChild<QLabel*>(label_names[k]);
        EXPECT_EQ(label->text(), c.labels[k]) << label_names[k];
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, ResultLabels, testing::ValuesIn(label_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class Diagrams : public WindowsTest {
  protected:
    const QImage& image(int qmd) const {
        const Image* images[] = {F_Main->FResult->IM_Calc1, F_Main->FResult->IM_Calc2,
                                 F_Main->FResult->IM_Calc3};
        return images[qmd]->bitmap();
    }
    static bool black(const QImage& im, int x, int y) { return im.pixel(x, y) == qRgb(0, 0, 0); }
};

TEST_F(Diagrams, UniformLoadOnPinnedBeam) {
    load_row(1, 0, "0", "0", "100");
    ASSERT_TRUE(F_Main->calculate());
    for (int qmd = 0; qmd < 3; ++qmd) {
        const QImage& im = image(qmd);
        ASSERT_EQ(im.size(), QSize(569, 105));
        // The axis runs from column 2 up to, not including, its end at 568.
        EXPECT_FALSE(black(im, 1, 52));
        EXPECT_TRUE(black(im, 2, 52));
        EXPECT_TRUE(black(im, 567, 52));
        EXPECT_FALSE(black(im, 568, 52));
    }
    // Shear: from the axis straight down at the left support, up to row 2 at the right.
    const QImage& q = image(0);
    EXPECT_TRUE(black(q, 2, 102));
    EXPECT_TRUE(black(q, 2, 103));
    EXPECT_TRUE(black(q, 567, 2));
    // Moment: lowest point at column trunc(15000 * 565 / 30000) + 2 = 284, on row 103;
    // nothing below it anywhere.
    const QImage& m = image(1);
    EXPECT_TRUE(black(m, 284, 103));
    for (int x = 0; x < 569; ++x)
        EXPECT_FALSE(black(m, x, 104)) << x;
    // Deflection: wholly below the axis.
    const QImage& d = image(2);
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 569; ++x)
            ASSERT_FALSE(black(d, x, y)) << x << "," << y;
}

TEST_F(Diagrams, SecondCalculationLeavesNoTraceOfTheFirst) {
    load_row(1, 1, "700", "0", "2000");
    load_row(2, 2, "1500", "800", "900");
    ASSERT_TRUE(F_Main->calculate());
    F_Main->kaju[0].ch->setChecked(false);
    F_Main->kaju[1].ch->setChecked(false);
    ASSERT_TRUE(F_Main->calculate());
    for (int qmd = 0; qmd < 3; ++qmd) {
        const QImage& im = image(qmd);
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                ASSERT_EQ(black(im, x, y), y == 52 && x >= 2 && x <= 567)
                    << qmd << ": " << x << "," << y;
    }
    EXPECT_EQ(F_Main->FResult->LA_Mmax->text(),
              QStringLiteral("Mmax=       0.00kgf･m") + crlf + "(X=     0.0mm)");
}

TEST_F(Diagrams, LabelsUseTheLocalesDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    load_row(1, 0, "0", "0", "100");
    ASSERT_TRUE(F_Main->calculate());
    EXPECT_EQ(F_Main->FResult->LA_r1->text(), QStringLiteral("R1=     150,00kgf"));
}

} // namespace
