#include <gtest/gtest.h>

#include <QPainter>
#include <QStringList>
#include <QTextItem>

#include <optional>

#include "sheet/calculation_sheet.h"
#include "tests/sheet/page_recorder.h"

namespace {

beam::BeamTexts sample_beam() {
    beam::BeamTexts in{"3000", false, "43740000", "90000", {}};
    in.loads[0] = {true, beam::LoadType::uniform, "0", "0", "100"};
    return in;
}

const QDateTime when(QDate(2026, 12, 17), QTime(9, 5));

struct HeadingCase {
    const char* what;
    const char* name; // the constructor's
    std::optional<beam::MemberHeading> heading;
    const char *project, *member, *designer;
};

// Whose building, which member and who, as given: the constructor's name is the member until
// a heading is set; a blank field keeps its line, to be filled by hand.
const HeadingCase heading_cases[] = {
    {"all three", "", beam::MemberHeading{"○○邸新築工事", "2階床梁 B1", "山田 太郎"},
     "○○邸新築工事", "2階床梁 B1", "山田 太郎"},
    {"none", "", std::nullopt, "", "", ""},
    {"the name as member", "B12", std::nullopt, "", "B12", ""},
    {"a heading over the name", "B12", beam::MemberHeading{"P", "G3", ""}, "P", "G3", ""},
    {"a project alone", "", beam::MemberHeading{"倉庫棟", "", ""}, "倉庫棟", "", ""},
    {"a designer alone", "", beam::MemberHeading{"", "", "Suzuki"}, "", "", "Suzuki"},
};

CalculationSheet sheet_of(const HeadingCase& c) {
    CalculationSheet sheet(sample_beam(), when, ".", QString::fromUtf8(c.name));
    if (c.heading)
        sheet.set_heading(*c.heading);
    return sheet;
}

TEST(SheetHeading, TheTextBeginsWithTheHeading) {
    for (const HeadingCase& c : heading_cases) {
        const QStringList lines = sheet_of(c).text().split(u'\n');
        const QStringList expected = {QStringLiteral("単純梁計算\tVer." SIMPLE_BEAM_VERSION),
                                      QStringLiteral("工事名\t") + QString::fromUtf8(c.project),
                                      QStringLiteral("部材\t") + QString::fromUtf8(c.member),
                                      QStringLiteral("設計者\t") + QString::fromUtf8(c.designer),
                                      QStringLiteral("計算日時\t2026-12-17 09:05"),
                                      QStringLiteral("ページ\t1/1")};
        EXPECT_EQ(lines.mid(0, expected.size()), expected) << c.what;
        EXPECT_EQ(lines.value(expected.size()), QStringLiteral("梁長（Ｌ）\t3000 mm")) << c.what;
    }
}

// The page shows the same: the names always, the values given, the version and the page.
TEST(SheetHeading, ThePageShowsTheHeading) {
    for (const HeadingCase& c : heading_cases) {
        TextRecorder device(300);
        QPainter painter(&device);
        sheet_of(c).paint(painter, 300);
        painter.end();
        const QString painted = device.texts().join(QString());
        for (const char* shown :
             {"単純梁計算", "Ver." SIMPLE_BEAM_VERSION, "1/1", "工事名", "部材", "設計者",
              "計算日時", "2026-12-17 09:05", c.project, c.member, c.designer})
            if (*shown) {
                EXPECT_TRUE(painted.contains(QString::fromUtf8(shown))) << c.what << ": " << shown;
            }
    }
}

} // namespace
