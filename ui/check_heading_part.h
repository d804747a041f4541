#pragma once

// The heading of the calculation sheet at the top of the dialog "部材の検定" (工事名, 部材,
// 設計者): kept with the checks' fields, read by the sheets, and no part of the checks.

#include <QGroupBox>

#include "model/member_heading.h"

class QLineEdit;

class CheckHeadingPart : public QGroupBox {
  public:
    CheckHeadingPart();

    beam::MemberHeading heading() const;

    QLineEdit* project = nullptr;
    QLineEdit* member = nullptr;
    QLineEdit* designer = nullptr;
};
