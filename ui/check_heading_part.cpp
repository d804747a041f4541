#include "ui/check_heading_part.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/number_text.h"

namespace {

// Enough for a project's name; the sheet cuts what its box cannot show.
constexpr int heading_field_length = 100;

QLineEdit* heading_field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(heading_field_length);
    return edit;
}

} // namespace

CheckHeadingPart::CheckHeadingPart() : QGroupBox(QStringLiteral("計算書の表題")) {
    project = heading_field("project");
    member = heading_field("member");
    designer = heading_field("designer");
    auto* grid = new QGridLayout(this);
    // As the sheet has them: the project across, the member and the designer under it.
    const struct {
        QString name;
        QLineEdit* field;
        int row, column, span;
    } cells[] = {{QStringLiteral("工事名"), project, 0, 0, 3},
                 {QStringLiteral("部材"), member, 1, 0, 1},
                 {QStringLiteral("設計者"), designer, 1, 2, 1}};
    for (const auto& cell : cells) {
        auto* label = new QLabel(cell.name);
        label->setBuddy(cell.field);
        grid->addWidget(label, cell.row, cell.column);
        grid->addWidget(cell.field, cell.row, cell.column + 1, 1, cell.span);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

beam::MemberHeading CheckHeadingPart::heading() const {
    return {utf8(project->text()), utf8(member->text()), utf8(designer->text())};
}
