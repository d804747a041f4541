#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

#include "design/material_checks.h"
#include "design/member_check.h"
#include "tests/batch/batch_in_memory.h"
#include "tests/support/batch_header.h"
#include "tests/support/windows_test.h"
#include "tests/ui/check_dialog_driver.h"
#include "tests/ui/dialog_label.h"
#include "tests/ui/random_beam.h"
#include "tests/ui/saved_beam.h"
#include "ui/check_dialog.h"
#include "ui/program_settings.h"
#include "ui/widgets/number_text.h"

namespace {

using beam::SectionShape;

// Where the dialog's section comes from: a helper of the window (which also writes I), the
// shape picked in the dialog beside a typed I, or Z, A and κ typed.
enum class SectionWay { helper, picked, typed };

struct Member {
    SectionWay way;
    beam::SectionTexts section;
    beam::LimitTexts limits;
    std::string material{}, duration{}, lb{}; // with section.rolled: material_checks.h
};

bool names_material(const Member& m) {
    return !m.material.empty() || !m.section.rolled.empty();
}

class Dice {
  public:
    explicit Dice(std::mt19937& rng) : rng_(rng) {}
    int whole(int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng_); }
    bool one_in(int n) { return whole(1, n) == 1; }
    std::string digits(int lo, int hi) { return std::to_string(whole(lo, hi)); }
    // Spread over decades, so that the checks pass and fail; now and then with blanks
    // around, which both sides must read alike.
    std::string real(double lo, double hi) {
        const double v = std::exp(std::uniform_real_distribution(std::log(lo), std::log(hi))(rng_));
        const QString text = QString::number(v, 'f', whole(1, 3));
        if (one_in(15))
            return QStringLiteral(" %1 ").arg(text).toStdString();
        return text.toStdString();
    }
    template <std::size_t N> const char* pick(const char* const (&words)[N]) {
        return words[whole(0, int(N) - 1)];
    }

  private:
    std::mt19937& rng_;
};

beam::SectionTexts random_dimensions(Dice& dice, SectionShape shape) {
    beam::SectionTexts s;
    s.shape = shape;
    switch (shape) {
    case SectionShape::rectangle:
        s.b = dice.digits(10, 300);
        s.h = dice.digits(10, 900);
        break;
    case SectionShape::circle:
        s.d = dice.digits(10, 999);
        break;
    default: // the I-section, now and then with a web wider than the flanges or flanges met
        const int b = dice.one_in(8) ? dice.whole(1, 20) : dice.whole(50, 400);
        const int h = dice.one_in(8) ? dice.whole(20, 150) : dice.whole(100, 999);
        s.b = std::to_string(b);
        s.h = std::to_string(h);
        s.t1 = b < 50 ? dice.digits(b + 1, 40) : dice.digits(3, 20);
        s.t2 = h < 100 ? dice.digits(h / 2, 99) : dice.digits(3, 40);
    }
    return s;
}

// One field of the member made such that the checks refuse it: a field that must be
// filled left blank or not above 0, one that may be blank not above 0 (the creep factor
// below 1). A helper's dimensions stay as the helper took them.
void break_one_field(Dice& dice, Member& m) {
    beam::SectionTexts& s = m.section;
    beam::LimitTexts& l = m.limits;
    std::vector<std::string*> required = {&l.fb, &l.fs}, dimensions, optional = {&l.n, &l.limit_mm};
    if (m.way == SectionWay::typed) {
        required.insert(required.end(), {&s.z, &s.a});
        optional.push_back(&s.kappa);
    } else if (m.way == SectionWay::picked) {
        if (s.shape == SectionShape::circle)
            dimensions = {&s.d};
        else
            dimensions = {&s.b, &s.h};
        if (s.shape == SectionShape::i_shape)
            dimensions.insert(dimensions.end(), {&s.t1, &s.t2});
    }
    const std::size_t count = required.size() + dimensions.size() + optional.size() + 1;
    std::size_t k = std::size_t(dice.whole(0, int(count) - 1));
    static const char* const not_filled[] = {"", "0", "-5", "abc"};
    static const char* const not_above_zero[] = {"0", "-1", "x"};
    static const char* const no_size[] = {"", "0"};
    if (k < required.size()) {
        *required[k] = dice.pick(not_filled);
    } else if ((k -= required.size()) < dimensions.size()) {
        *dimensions[k] = dice.pick(no_size);
    } else if ((k -= dimensions.size()) < optional.size()) {
        *optional[k] = dice.pick(not_above_zero);
    } else {
        l.creep = dice.one_in(2) ? "0.9" : "0";
    }
}

Member random_member(Dice& dice) {
    Member m;
    m.way = static_cast<SectionWay>(dice.whole(0, 2));
    if (m.way == SectionWay::typed) {
        m.section.shape = SectionShape::typed;
        m.section.z = dice.real(1e3, 1e7);
        m.section.a = dice.real(1e2, 1e5);
        m.section.kappa = dice.one_in(2) ? "" : dice.real(1.0, 2.0);
    } else {
        m.section = random_dimensions(dice, static_cast<SectionShape>(dice.whole(0, 2)));
    }
    beam::LimitTexts& l = m.limits;
    l.fb = dice.real(0.5, 5000);
    l.fs = dice.real(0.05, 2000);
    l.n = dice.one_in(2) ? "" : dice.digits(100, 600);
    l.limit_mm = dice.one_in(2) ? "" : dice.real(1, 60);
    l.creep =
        dice.one_in(2) ? "" : QString::number(dice.whole(10, 30) / 10.0, 'f', 1).toStdString();
    if (dice.one_in(3))
        break_one_field(dice, m);
    return m;
}

const char* shape_word(SectionShape shape) {
    switch (shape) {
    case SectionShape::rectangle:
        return "rect";
    case SectionShape::circle:
        return "circle";
    case SectionShape::i_shape:
        return "I";
    default:
        return "";
    }
}

std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

const std::string check_header = ",section,B,H,D,t1,t2,Z,A,kappa,fb,fs,n,limit_mm,creep";

// The beam's row with the member's cells; I left empty when a helper gave it, so that the
// batch computes it as the helper did.
std::string member_row(Beam beam, const Member& m) {
    if (m.way == SectionWay::helper)
        beam.I.clear();
    const beam::SectionTexts& s = m.section;
    const beam::LimitTexts& l = m.limits;
    std::string row =
        csv_row(beam) + ',' + (s.rolled.empty() ? shape_word(s.shape) : csv_cell(s.rolled));
    for (const std::string* cell : {&s.b, &s.h, &s.d, &s.t1, &s.t2, &s.z, &s.a, &s.kappa, &l.fb,
                                    &l.fs, &l.n, &l.limit_mm, &l.creep})
        row += ',' + csv_cell(*cell);
    if (names_material(m))
        for (const std::string* cell : {&m.material, &m.duration, &m.lb})
            row += ',' + csv_cell(*cell);
    return row;
}

// name, twelve values, the ratio, the message and the ten check cells.
constexpr std::size_t message_cell = 14;
constexpr std::size_t first_check_cell = 15;

std::vector<QString> batch_cells(const Beam& beam, const Member& m) {
    const std::string header =
        check_header + (names_material(m) ? std::string(",material,duration,lb") : std::string());
    const std::string table = batch_header() + header + '\n' + member_row(beam, m) + '\n';
    const auto records = csv_records(run_in_memory(table).output);
    return records.size() == 2 ? records[1] : std::vector<QString>{};
}

// Types the beam's section into the window's helper and clicks it, which writes E_i.
bool use_helper(TF_Main& w, const beam::SectionTexts& s) {
    const auto set = [](QLineEdit* field, const std::string& text) {
        field->setText(QString::fromStdString(text));
    };
    QPushButton* button = nullptr;
    switch (s.shape) {
    case SectionShape::rectangle:
        set(w.E_b, s.b);
        set(w.E_h, s.h);
        button = w.B_Calc_i1;
        break;
    case SectionShape::circle:
        set(w.E_D, s.d);
        button = w.B_Calc_i2;
        break;
    default:
        set(w.E_b3, s.b);
        set(w.E_h3, s.h);
        set(w.E_t1, s.t1);
        set(w.E_t2, s.t2);
        button = w.B_Calc_i3;
    }
    return closing_modals([button] { button->click(); }).empty();
}

// Everything the dialog showed after "検定".
struct Shown {
    std::vector<QString> messages;
    std::array<QString, 10> figures;  // in the order of the batch's check columns
    QString deflection;               // δ before the creep factor
    std::array<QString, 3> verdicts;  // bending, shear, deflection
    QString warning;                  // the section's I against the calculation's
    std::array<QString, 2> allowable; // fb and fs used
};

// The one figure of a label that reads "<before><figure><after>", or its whole text when
// it does not.
QString figure_of(const CheckDialog& d, const char* name, const QString& before = {},
                  const QString& after = {}) {
    const QString text = label_text(d, name);
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(before) + QStringLiteral("(\\S+)") +
        QRegularExpression::escape(after)));
    const auto match = form.match(text);
    if (!match.hasMatch())
        ADD_FAILURE() << name << " reads " << text.toStdString();
    return match.hasMatch() ? match.captured(1) : text;
}

void read_figures(const CheckDialog& d, Shown& shown) {
    const QString forces = label_text(d, "forces");
    const QRegularExpression form(
        QStringLiteral("^M = (\\S+) kN·m　Q = (\\S+) kN　δ = (\\S+) mm$"));
    const auto match = form.match(forces);
    if (!match.hasMatch())
        ADD_FAILURE() << "forces read " << forces.toStdString();
    const QString stress = QStringLiteral(" N/mm²"), mm = QStringLiteral(" mm");
    shown.figures = {match.captured(1),
                     match.captured(2),
                     figure_of(d, "bending_value", {}, stress),
                     figure_of(d, "bending_ratio"),
                     figure_of(d, "shear_value", {}, stress),
                     figure_of(d, "shear_ratio"),
                     figure_of(d, "deflection_value", {}, mm),
                     figure_of(d, "deflection_limit", {}, mm),
                     figure_of(d, "deflection_ratio"),
                     figure_of(d, "verdict", QStringLiteral("判定 "))};
    shown.deflection = match.captured(3);
    shown.verdicts = {label_text(d, "bending_verdict"), label_text(d, "shear_verdict"),
                      label_text(d, "deflection_verdict")};
    shown.warning = label_text(d, "section_warning").remove(u'\n');
    shown.allowable = {figure_of(d, "bending_limit", {}, stress),
                       figure_of(d, "shear_limit", {}, stress)};
}

// Fills in what the member's way leaves to the user, runs the checks and reads the dialog.
void run_dialog(CheckDialog& d, const Member& m, Shown& shown) {
    const auto set = [](QLineEdit* field, const std::string& text) {
        field->setText(QString::fromStdString(text));
    };
    const beam::SectionTexts& s = m.section;
    if (m.way == SectionWay::helper) {
        EXPECT_EQ(d.section_shape->currentIndex(), int(s.shape)) << "not prefilled";
    } else {
        d.section_shape->setCurrentIndex(int(s.shape));
        if (s.shape == SectionShape::rectangle) {
            set(d.rect_b, s.b);
            set(d.rect_h, s.h);
        } else if (s.shape == SectionShape::circle) {
            set(d.circle_d, s.d);
        } else if (s.shape == SectionShape::i_shape) {
            set(d.i_b, s.b);
            set(d.i_h, s.h);
            set(d.i_t1, s.t1);
            set(d.i_t2, s.t2);
        } else {
            set(d.typed_z, s.z);
            set(d.typed_a, s.a);
            set(d.typed_kappa, s.kappa);
        }
    }
    if (!s.rolled.empty()) {
        const int index = d.rolled_shape->findText(QString::fromStdString(s.rolled));
        EXPECT_GT(index, 0) << "no rolled shape " << s.rolled;
        d.rolled_shape->setCurrentIndex(index);
        emit d.rolled_shape->activated(index);
    }
    d.material->setCurrentText(QString::fromStdString(m.material));
    d.duration->setCurrentText(QString::fromStdString(m.duration));
    set(d.lb, m.lb);
    set(d.fb, m.limits.fb);
    set(d.fs, m.limits.fs);
    set(d.span_ratio, m.limits.n);
    set(d.limit_mm, m.limits.limit_mm);
    set(d.creep, m.limits.creep);
    for (const ClosedModal& box : closing_modals([&d] { d.check_button->click(); }))
        shown.messages.push_back(box.text);
    if (shown.messages.empty())
        read_figures(d, shown);
}

// Opens the checks from the result window's own action and runs them; nothing when no
// dialog opened.
std::optional<Shown> checks_of_result_window(TFResult& result, const Member& m) {
    QAction* action = nullptr;
    for (QAction* a : result.actions())
        if (a->text() == QStringLiteral("部材の検定(&K)..."))
            action = a;
    if (!action)
        return std::nullopt;
    std::optional<Shown> shown;
    using_check_dialog([action] { action->trigger(); },
                       [&](CheckDialog& dialog) { run_dialog(dialog, m, shown.emplace()); });
    return shown;
}

class ChecksAndBatch : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        program_settings().remove(QStringLiteral("checks"));
    }
    void TearDown() override {
        program_settings().remove(QStringLiteral("checks"));
        WindowsTest::TearDown();
    }

    // Types the beam into fresh windows, the section through a helper if the member's way
    // is one, and asks for the calculation; true when the result window showed this beam.
    bool computed(const Beam& beam, const Member& member) {
        F_Main = create_windows();
        F_Main->E_l->setText(QString::number(beam.span));
        F_Main->RG_Fix->set_item_index(beam.fixed ? 1 : 0);
        F_Main->E_e->setText(beam.E);
        if (member.way == SectionWay::helper) {
            if (!use_helper(*F_Main, member.section)) {
                ADD_FAILURE() << "the helper refused";
                return false;
            }
        } else {
            F_Main->E_i->setText(beam.I);
        }
        if (!closing_modals([this] { F_Main->B_Next1->click(); }).empty())
            return false;
        type_loads(*F_Main, beam);
        EXPECT_TRUE(rows_as_typed(*F_Main, beam));
        return result_shown(request_calculation());
    }
};

enum class Outcome { refused, ok, ng };

// The dialog's figures against the batch's cells of the same beam and member.
Outcome expect_same(const Shown& shown, const std::vector<QString>& cells) {
    const QString& message = cells[message_cell];
    if (!shown.messages.empty()) {
        EXPECT_EQ(shown.messages.size(), 1u);
        EXPECT_TRUE(message.startsWith(QStringLiteral("検定なし: ")) &&
                    message.endsWith(QStringLiteral(": ") + shown.messages[0]))
            << "batch: " << message.toStdString()
            << "\ndialog: " << shown.messages[0].toStdString();
        for (std::size_t k = first_check_cell; k < cells.size(); ++k)
            EXPECT_EQ(cells[k].toStdString(), "") << "check cell " << k - first_check_cell;
        return Outcome::refused;
    }
    // A section picked beside a typed I is told apart from it alike.
    EXPECT_EQ(message,
              shown.warning.isEmpty() ? QString() : QStringLiteral("注意: ") + shown.warning);
    for (std::size_t k = 0; k < beam::check_columns.size(); ++k)
        EXPECT_EQ(shown.figures[k].toStdString(), cells[first_check_cell + k].toStdString())
            << beam::check_columns[k];
    // The δ beside M and Q is the result window's largest deflection, dmax_mm.
    EXPECT_EQ(shown.deflection.toStdString(), cells[11].toStdString()) << "dmax_mm";
    // Each check's OK or NG is what its ratio in the batch says.
    constexpr std::size_t ratios[] = {3, 5, 8};
    for (std::size_t k = 0; k < 3; ++k) {
        const bool within = cells[first_check_cell + ratios[k]].toDouble() <= 1.0;
        EXPECT_EQ(shown.verdicts[k], within ? QStringLiteral("OK") : QStringLiteral("NG"))
            << beam::check_columns[ratios[k]];
    }
    return cells[first_check_cell + beam::check_columns.size() - 1] == QStringLiteral("OK")
               ? Outcome::ok
               : Outcome::ng;
}

// For beams the window computes, the dialog on its result window shows the batch's ten
// check cells for the same beam and member; checks it refuses, the model's message that
// ends the batch's.
TEST_F(ChecksAndBatch, GiveTheSameFiguresAndMessages) {
    // Both sides write figures with '.': the batch always, the dialog in the pinned locale.
    ASSERT_EQ(decimal_point(), ".");
    std::mt19937 rng(17);
    Dice dice(rng);
    int beams = 0;
    std::array<int, 3> ways{}, outcomes{};
    for (int round = 0; round < 400 && beams < 40; ++round) {
        const Beam beam = random_beam(rng);
        const Member member = random_member(dice);
        SCOPED_TRACE(member_row(beam, member));
        if (!computed(beam, member))
            continue;
        ++beams;
        ++ways[int(member.way)];
        const std::optional<Shown> shown = checks_of_result_window(*F_Main->FResult, member);
        ASSERT_TRUE(shown.has_value()) << "no dialog";
        const std::vector<QString> cells = batch_cells(beam, member);
        ASSERT_EQ(cells.size(),
                  first_check_cell + beam::check_columns.size() + beam::allowable_columns.size());
        ++outcomes[int(expect_same(*shown, cells))];
    }
    EXPECT_EQ(beams, 40);
    // Every way to a section, both ways through the checks, and both verdicts were taken.
    for (int way : ways)
        EXPECT_GT(way, 5);
    EXPECT_GT(outcomes[int(Outcome::refused)], 5);
    EXPECT_GT(outcomes[int(Outcome::ok)], 2); // random beams mostly fail one check or another
    EXPECT_GT(outcomes[int(Outcome::ng)], 5);
}

// A beam saved from the window once its checks ran, and computed by the batch, gives the
// dialog's figures, from a CSV file and a workbook alike: the file holds the checks' fields.
TEST_F(ChecksAndBatch, ASavedBeamGivesTheDialogsFigures) {
    ASSERT_EQ(decimal_point(), ".");
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::mt19937 rng(29);
    Dice dice(rng);
    int beams = 0;
    std::array<int, 3> outcomes{};
    for (int round = 0; round < 200 && beams < 20; ++round) {
        const Beam beam = random_beam(rng);
        const Member member = random_member(dice);
        SCOPED_TRACE(member_row(beam, member));
        if (!computed(beam, member))
            continue;
        ++beams;
        const std::optional<Shown> shown = checks_of_result_window(*F_Main->FResult, member);
        ASSERT_TRUE(shown.has_value()) << "no dialog";
        for (const char* file : {"beam.csv", "beam.xlsx"}) {
            SCOPED_TRACE(file);
            const auto records =
                batch_of_saved_beam(*F_Main, folder.filePath(QString::fromLatin1(file)));
            ASSERT_EQ(records.size(), 2u);
            ASSERT_EQ(records[1].size(), first_check_cell + beam::check_columns.size() +
                                             beam::allowable_columns.size());
            ++outcomes[int(expect_same(*shown, records[1]))];
        }
    }
    EXPECT_EQ(beams, 20);
    for (int outcome : outcomes)
        EXPECT_GT(outcome, 1);
}

// Full-width digits, as an input method commits them, in every real field of the checks:
// the dialog takes them as the input window does, and the batch as in its other cells.
TEST_F(ChecksAndBatch, ReadFullWidthDigitsAlike) {
    const Beam beam{
        3000, false, QStringLiteral("43740000"), QStringLiteral("90000"), {{0, 0, 0, 100}}};
    Member plain{.way = SectionWay::typed, .section = {}, .limits = {}};
    plain.section.shape = SectionShape::typed;
    plain.section.z = "486000";
    plain.section.a = "16200";
    plain.section.kappa = "1.5";
    plain.limits = {.fb = "9", .fs = "0.9", .n = "300", .limit_mm = "20", .creep = "2.0"};
    using Field = std::string* (*)(Member&);
    const std::pair<Field, const char*> cases[] = {
        {[](Member& m) { return &m.limits.fb; }, "９"},
        {[](Member& m) { return &m.limits.fs; }, "０.９"},
        {[](Member& m) { return &m.limits.n; }, "３００"},
        {[](Member& m) { return &m.limits.limit_mm; }, "２０"},
        {[](Member& m) { return &m.limits.creep; }, "２.０"},
        {[](Member& m) { return &m.section.z; }, "４８６０００"},
        {[](Member& m) { return &m.section.a; }, "１６２００"},
        {[](Member& m) { return &m.section.kappa; }, "１.５"},
    };
    for (const auto& [field, text] : cases) {
        Member member = plain;
        *field(member) = text;
        SCOPED_TRACE(member_row(beam, member));
        ASSERT_TRUE(computed(beam, member));
        const std::optional<Shown> shown = checks_of_result_window(*F_Main->FResult, member);
        ASSERT_TRUE(shown.has_value());
        const std::vector<QString> cells = batch_cells(beam, member);
        ASSERT_EQ(cells.size(),
                  first_check_cell + beam::check_columns.size() + beam::allowable_columns.size());
        expect_same(*shown, cells);
    }
}

} // namespace

// A member named by its material or a rolled shape: the dialog shows the batch's check cells
// and the allowable stresses it used.
TEST_F(ChecksAndBatch, AgreeForAMaterialOrARolledShape) {
    const Beam beam{
        3000, false, QStringLiteral("43740000"), QStringLiteral("90000"), {{0, 0, 0, 100}}};
    const beam::LimitTexts limits{.fb = "", .fs = "", .n = "", .limit_mm = "", .creep = ""};
    const beam::SectionTexts rectangle{.shape = SectionShape::rectangle, .b = "90", .h = "180"};
    const beam::SectionTexts rolled{.shape = SectionShape::i_shape, .rolled = "H-200×100×5.5×8"};
    const Member members[] = {
        {SectionWay::picked, rectangle, limits, "すぎ", "長期", ""},
        {SectionWay::picked,
         rectangle,
         {.fb = "12", .fs = "", .n = "300", .creep = "1.0"},
         "ひのき",
         "短期積雪",
         ""},
        {SectionWay::picked, rolled, limits, "SS400", "短期", "3000"},
        {SectionWay::picked,
         rolled,
         {.fb = "9", .fs = "0.9", .n = "300", .creep = "2.0"},
         "",
         "",
         ""},
        {SectionWay::picked, rolled, limits, "SS400", "長期", "1e9"},
    };
    for (const Member& member : members) {
        SCOPED_TRACE(member_row(beam, member));
        ASSERT_TRUE(computed(beam, member));
        const std::optional<Shown> shown = checks_of_result_window(*F_Main->FResult, member);
        ASSERT_TRUE(shown.has_value());
        const std::vector<QString> cells = batch_cells(beam, member);
        const std::size_t first_allowable = first_check_cell + beam::check_columns.size();
        ASSERT_EQ(cells.size(), first_allowable + beam::allowable_columns.size());
        if (expect_same(*shown, cells) == Outcome::refused)
            continue;
        for (std::size_t k = 0; k < shown->allowable.size(); ++k)
            EXPECT_EQ(shown->allowable[k].toStdString(), cells[first_allowable + k].toStdString())
                << beam::allowable_columns[k];
    }
}
