#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/load_row.h"
#include "tests/support/modal_closer.h"
#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/startup.h"
#include "ui/widgets/digit_edit.h"
#include "ui/widgets/page_control.h"
#include "ui/widgets/radio_group.h"

// Both windows as the program starts them, with the number format pinned, and a way to
// fill in a load row as the user would leave it.
class WindowsTest : public testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    std::unique_ptr<TF_Main> F_Main = create_windows();

    // Row n (1 ... 10) as a user fills it in; type is the index in the row's list.
    void load_row(int n, int type, const char* a, const char* b, const char* w) {
        fill_load_row(F_Main->kaju[n - 1], beam::load_type_of(type), QString::fromUtf8(a),
                      QString::fromUtf8(b), QString::fromUtf8(w));
    }

    // Clicks "計算開始(C)", on the load page where it sits, and returns every modal window
    // that it opened, closed in turn.
    std::vector<ClosedModal> request_calculation() {
        F_Main->PageControl1->setCurrentIndex(2);
        return closing_modals([this] { F_Main->B_Next3->click(); });
    }

    static bool result_shown(const std::vector<ClosedModal>& closed) {
        for (const ClosedModal& m : closed)
            if (m.title == QStringLiteral("単純梁計算結果"))
                return true;
        return false;
    }
};
