#pragma once

// The input window. Data flows one way at a time:
//  - the user types into the three pages (span and support, I and E, ten load rows);
//  - set_window_ka() checks the span, I and E and copies the whole window into the ten
//    load slots `ka`, which clamp what they get; it also brings each row's layout and
//    picture up to date;
//  - set_ka_window() copies the slots back into the rows `kaju`, so the user sees the
//    clamped values;
//  - draw_qmd() samples the slots and draws the diagrams into the result window FResult.
// Every page change the user asks for goes through PageControl1Changing first.
// The transfer both ways is ui/input_transfer.h's, on the controls the window hands it.

#include "model/beam_input.h"
#include "model/failure.h"
#include "design/member_check.h"
#include "model/superposition.h"
#include "ui/input_transfer.h"
#include "ui/widgets/made_on_first_use.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class DigitEdit;
class Image;
class PageControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class RadioGroup;
class Shape;
class TFResult;

class TF_Main : public QWidget {
    Q_OBJECT
  public:
    explicit TF_Main(QWidget* parent = nullptr);

    // The result window is made by `make` when it is first reached.
    void set_result_window(std::function<TFResult*()> make) { FResult.set_maker(std::move(make)); }
    // The bitmap of a hidden template picture ("IM_ka0", "Im_beam_kind1", ...), found by
    // name like any control.
    const QImage& template_picture(const QString& name) const;

    PageControl* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;

    QLabel* Label11 = nullptr;
    Image* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    DigitEdit* E_l = nullptr;
    QLabel* Label2 = nullptr;
    RadioGroup* RG_Fix = nullptr;
    QPushButton* B_Next1 = nullptr;

    QLabel* Label22 = nullptr;
    QLabel* Label5 = nullptr;
    DigitEdit* E_b = nullptr;
    QLabel* Label4 = nullptr;
    Shape* Shape1 = nullptr;
    QLabel* Label6 = nullptr;
    DigitEdit* E_h = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* B_Calc_i1 = nullptr;
    Shape* Shape2 = nullptr;
    Shape* Shape3 = nullptr;
    QLabel* Label12 = nullptr;
    DigitEdit* E_D = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* B_Calc_i2 = nullptr;
    Image* Image2 = nullptr;
    QLabel* Label15 = nullptr;
    DigitEdit* E_b3 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label16 = nullptr;
    DigitEdit* E_h3 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label19 = nullptr;
    DigitEdit* E_t2 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label18 = nullptr;
    DigitEdit* E_t1 = nullptr;
    QLabel* Label20 = nullptr;
    QPushButton* B_Calc_i3 = nullptr;
    QLabel* Label3 = nullptr;
    DigitEdit* E_i = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    DigitEdit* E_e = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* B_Calc_e1 = nullptr;
    QPushButton* B_Calc_e2 = nullptr;
    QPushButton* B_Calc_e3 = nullptr;
    QPushButton* B_Calc_e4 = nullptr;
    QPushButton* B_Calc_e5 = nullptr;
    QPushButton* B_Calc_e6 = nullptr;
    QPushButton* B_Next2 = nullptr;

    QFrame* Panel1 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* L_LL = nullptr;
    QLabel* Label33 = nullptr;
    QPushButton* B_Next3 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;

    Image* Im_beam_kind0 = nullptr;
    Image* Im_beam_kind1 = nullptr;
    Image* IM_ka0 = nullptr;
    Image* IM_ka1 = nullptr;
    Image* IM_ka2 = nullptr;
    Image* IM_ka01 = nullptr;
    Image* IM_ka11 = nullptr;
    Image* IM_ka21 = nullptr;

    // The result window, shown by the calculation request; not owned here. It is made on
    // first use, since the first frame of this window does not need it.
    MadeOnFirstUse<TFResult> FResult;

    // Whether the checks' kept fields belong to this window's beam: once the checks dialog
    // closed over it or a beam was opened. Fields remembered from an earlier run reach no
    // sheet and no saved file until then.
    bool checks_belong_to_beam = false;

    // The shape and dimensions last computed with a section helper in this run, for the
    // checks of the member.
    std::optional<beam::SectionTexts> helper_section;

    void B_Calc_i1Click(QObject* Sender);
    void B_Calc_i2Click(QObject* Sender);
    void B_Calc_i3Click(QObject* Sender);
    void B_Calc_e1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void B_Next1Click(QObject* Sender);
    void B_Next2Click(QObject* Sender);
    void cb1Change(QObject* Sender);
    void B_Next3Click(QObject* Sender);
    void E_lChange(QObject* Sender);
    void ch1Click(QObject* Sender);
    void RG_FixClick(QObject* Sender);
    void PageControl1Changing(QObject* Sender, bool& AllowChange);

    TKaSlots ka;
    std::array<TKajuRow, std::tuple_size_v<TKaSlots>> kaju;

    void set_ka_window();
    // True when the transfer passed, false when a check refused it (its message shown); a
    // failure when a row field is no whole number, which the handler shows as it ends.
    beam::Result<bool> set_window_ka();
    double calc_d_x(double x) const;
    double calc_m_x(double x) const;
    double calc_q_x(double x) const;
    beam::Result<void> draw_qmd(int qmd);

    // The calculation request up to the display of its result: the load checks, the
    // transfer and the three diagrams. False when a check failed or a field was no whole
    // number; its message has then been shown.
    bool calculate();

    // What the window holds now: its texts, the load switches and the choices.
    beam::BeamTexts input_texts() const;
    // Fills the window with `in` as if typed: every field, switch and choice, each row's
    // layout and picture and the span's caption as typing brings them up to date. The texts
    // stay as given (nothing clamps them until the next transfer).
    void set_input_texts(const beam::BeamTexts& in);
    // The input as the window started, or as last kept in or taken from a file: opening a
    // file over input changed since asks first.
    void mark_input_kept() {
        kept_input_ = input_texts();
        emit input_kept();
    }
    bool input_changed() const { return input_texts() != kept_input_; }

  signals:
    // The input was kept in or taken from a file.
    void input_kept();

  private:
    beam::BeamTexts kept_input_;

    void build_templates();
    void build_page1();
    void build_page2();
    void build_page3();
    // Builds load row n (1 ... 10) on its own panel inside `area` and returns its
    // focusable controls in tab order.
    std::array<QWidget*, 5> build_load_row(QWidget* area, int n);
    void connect_handlers();

    // The controls that the transfer reads and writes, bound when the pages are built.
    input_transfer::InputControls transfer_controls_;

    bool loads_fit_on_beam();
    beam::Result<bool> draw_calculation();
};
