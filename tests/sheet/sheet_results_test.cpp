#include <gtest/gtest.h>

#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextItem>

#include "sheet/calculation_sheet.h"
#include "sheet/sheet_text.h"
#include "tests/sheet/page_recorder.h"

namespace {

// The pieces of text a page paints; Qt paints a line of two scripts ("計算のI") in pieces.
QStringList painted_texts(const CalculationSheet& sheet) {
    TextRecorder device(300);
    QPainter painter(&device);
    sheet.paint(painter, 300);
    painter.end();
    return device.texts();
}

// The pieces run together, so that a line of two scripts reads whole.
QString painted_text(const CalculationSheet& sheet) {
    return painted_texts(sheet).join(QString());
}

beam::BeamTexts unloaded(std::string span, bool fixed) {
    beam::BeamTexts in{std::move(span), fixed, "43740000", "90000", {}};
    for (beam::LoadTexts& load : in.loads)
        load = {false, beam::LoadType::uniform, "0", "0", "0"};
    return in;
}

// README's sample: 100 kgf/m over 3000 mm, 500 kgf at 1000 mm, 300 kgf/m from 1800 mm over
// 800 mm. Pinned, by moments about the left support: R2 = (300·1.5 + 500·1 + 240·2.2) / 3
// = 492.67 kgf, R1 = 1040 − R2 = 547.33 kgf.
beam::BeamTexts sample(bool fixed) {
    beam::BeamTexts in = unloaded("3000", fixed);
    in.loads[0] = {true, beam::LoadType::uniform, "0", "0", "100"};
    in.loads[1] = {true, beam::LoadType::point, "1000", "0", "500"};
    in.loads[2] = {true, beam::LoadType::partial, "1800", "800", "300"};
    return in;
}

beam::BeamTexts point_load(const char* w) {
    beam::BeamTexts in = unloaded("4000", false);
    in.loads[0] = {true, beam::LoadType::point, "1000", "0", w};
    return in;
}

// The shear diagram's R2 (-492.67 at the right end) is a support pushing up: the sheet
// writes each reaction as the force it is, its magnitude and an arrow, in its text and on
// the page alike. The input takes no upward load (the batch refuses a negative w, the
// window's field takes digits only), so no reaction of a beam points down (the model's
// tests write one); one of 0.00 kgf has no arrow.
TEST(SheetReactions, UpwardForcesWithTheirArrows) {
    const struct {
        const char* name;
        beam::BeamTexts beam;
        const char *r1, *r2;
    } cases[] = {
        {"README's sample, pinned", sample(false), "547.33 kgf ↑ (5.37 kN)",
         "492.67 kgf ↑ (4.83 kN)"},
        // The two add up to the load, 1040 kgf.
        {"README's sample, fixed", sample(true), "564.46 kgf ↑ (5.54 kN)",
         "475.54 kgf ↑ (4.66 kN)"},
        {"1000 kgf at a quarter", point_load("1000"), "750.00 kgf ↑ (7.35 kN)",
         "250.00 kgf ↑ (2.45 kN)"},
        {"no loads", unloaded("3000", false), "0.00 kgf (0.00 kN)", "0.00 kgf (0.00 kN)"},
    };
    for (const auto& c : cases) {
        const CalculationSheet sheet(c.beam, QDateTime(), ".");
        ASSERT_TRUE(sheet.computed()) << c.name;
        const QStringList lines = sheet.text().split(u'\n');
        const QString painted = painted_text(sheet);
        for (const auto& [name, value] : {std::pair{"R1", c.r1}, std::pair{"R2", c.r2}}) {
            const QString figure = QString::fromUtf8(value);
            const QString line = QString::fromUtf8(name) + u'\t' + figure;
            const QString label = QString::fromUtf8(name) + QStringLiteral(" = ") + figure;
            EXPECT_TRUE(lines.contains(line)) << c.name << ": " << line.toStdString() << "\n"
                                              << sheet.text().toStdString();
            EXPECT_TRUE(painted.contains(label)) << c.name << ": " << label.toStdString() << "\n"
                                                 << painted.toStdString();
        }
    }
}

// The arrows are the sheet's font's own, as every character it paints: a glyph from another
// font would embed that font in the PDF too.
TEST(SheetReactions, TheSheetsFontHasBothArrows) {
    const QRawFont font = QRawFont::fromFont(sheet_font(35));
    ASSERT_TRUE(font.isValid());
    for (const char32_t arrow : {U'↑', U'↓'})
        EXPECT_TRUE(font.supportsCharacter(arrow)) << std::hex << unsigned(arrow);
}

beam::CheckTexts limits(beam::SectionTexts section) {
    beam::CheckTexts c;
    c.section = std::move(section);
    c.limits = {"16.5", "0.7", "", "", ""};
    return c;
}

// The checked section's I beside the calculation's (43,740,000 mm4, 90 × 180), both as the
// field of I writes them, and the warning when they are more than 0.5 % apart; a typed Z and
// A have no I to set beside it.
TEST(SheetChecks, TheSectionsIStandsBesideTheCalculations) {
    using beam::SectionShape;
    const struct {
        const char* name;
        beam::CheckTexts checks;
        const char* section_i; // none for a typed section
        bool warned;
    } cases[] = {
        {"the beam's own rectangle", limits({SectionShape::rectangle, "90", "180"}), "43740000",
         false},
        {"a rectangle 0.4 % stiffer, within the tolerance",
         limits({SectionShape::rectangle, "90", "180.2"}), "43885962.06", false},
        {"a circle of 150", limits({.shape = SectionShape::circle, .d = "150"}), "24850488", true},
        {"an I-section", limits({SectionShape::i_shape, "200", "400", "", "8", "13"}), "229648682",
         true},
        {"typed Z and A", limits({.shape = SectionShape::typed, .z = "486000", .a = "16200"}),
         nullptr, false},
    };
    for (const auto& c : cases) {
        CalculationSheet sheet(sample(false), QDateTime(), ".");
        sheet.set_checks(c.checks);
        const QStringList lines = sheet.text().split(u'\n');
        const QString painted = painted_text(sheet);
        const QString text = sheet.text();
        if (c.section_i) {
            const QString section_i = QString::fromUtf8(c.section_i) + QStringLiteral(" mm4");
            EXPECT_TRUE(lines.contains(QStringLiteral("断面のI\t") + section_i))
                << c.name << "\n"
                << text.toStdString();
            EXPECT_TRUE(lines.contains(QStringLiteral("計算のI\t43740000 mm4"))) << c.name;
            EXPECT_TRUE(painted.contains(section_i)) << c.name;
            EXPECT_TRUE(painted.contains(QStringLiteral("計算のI = 43740000 mm4"))) << c.name;
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("のI"))) << c.name;
        }
        const QString warning = QStringLiteral("注意\t断面のI（%1 mm4）が計算のI（43740000 mm4）と"
                                               "0.5%を超えて異なります")
                                    .arg(QString::fromUtf8(c.section_i ? c.section_i : ""));
        EXPECT_EQ(lines.contains(warning), c.warned) << c.name << "\n" << text.toStdString();
        EXPECT_EQ(painted.contains(QStringLiteral("注意")), c.warned) << c.name;
    }
}

// Every unit the sheet writes, in its text and on its page, has one spelling: moments in
// kgf·m, the powers of mm written plainly as the font has no ⁴ (N/mm2, mm4).
TEST(SheetUnits, EachUnitIsSpelledOneWay) {
    const QSet<QString> spellings = {"mm",    "mm2", "mm3",  "mm4",   "kgf",    "kgf/m",
                                     "kgf·m", "kN",  "kN·m", "N/mm2", "kgf/cm2"};
    // A unit is a word of letters, digits and the signs units are made of that holds one of
    // these; "mm" also stands in formulas and notices' names, which hold none of the others.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9/·･*^²³⁴]*"));
    static const QRegularExpression unit(QStringLiteral("gf|kN|mm|cm|^N/"));
    beam::CheckTexts material = limits({beam::SectionShape::i_shape});
    material.section.rolled = "H-200x100x5.5x8";
    material.material = "SS400";
    material.lb = "3000";
    beam::CheckTexts timber = limits({beam::SectionShape::rectangle, "90", "180"});
    timber.material = "すぎ";
    timber.limits = {"", "", "", "10", ""};
    const std::vector<beam::CheckTexts> checks = {
        material, timber, limits({.shape = beam::SectionShape::circle, .d = "150"}),
        limits({.shape = beam::SectionShape::typed, .z = "486000", .a = "16200"})};
    for (bool fixed : {false, true})
        for (const beam::CheckTexts& c : checks) {
            CalculationSheet sheet(sample(fixed), QDateTime(), ".");
            sheet.set_checks(c);
            const QString all = sheet.text() + u'\n' + painted_texts(sheet).join(u'\n');
            ASSERT_TRUE(all.contains(QStringLiteral("kgf·m"))) << all.toStdString();
            for (const auto& m : word.globalMatch(all))
                if (m.captured().contains(unit)) {
                    EXPECT_TRUE(spellings.contains(m.captured())) << m.captured().toStdString();
                }
        }
}

} // namespace
