#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "design/member_check.h"
#include "model/beam_input.h"
#include "model/expected.h"
#include "model/failure.h"
#include "model/member_heading.h"

struct CsvRecord;

// Why a spreadsheet's cell holds no value to read (see UnreadableCell), naming it by `label`;
// nothing when it holds one.
std::optional<QString> unreadable_cell(const CsvRecord& record, qint64 index, const QString& label);

// One row of the table: the beam's name, and its input as the window would hold it, or the
// reason why the window has no place for it. In a table with check columns, also the
// member's checks as typed, or why the row has none (its results stand all the same).
struct BatchRow {
    QString name;
    beam::Expected<beam::BeamTexts, QString> input;
    std::optional<beam::CheckTexts> checks;
    QString checks_refused;
    // The heading of its sheet beside the name (工事名, 設計者); blank when not given.
    QString project, designer;

    // The heading of its sheet: the project, the name as the member, the designer.
    beam::MemberHeading heading() const;
};

// The columns of a table, found by the names of its header (in any order, ASCII letters in
// any case): name, span, support, I, E and, for load n = 1 ... 10, typen, an, bn and wn; and
// project and designer, which head the row's sheet with its name and, like the name, make no
// row a beam.
// Only span, support, I and E must be there, section standing for I (a table without I
// reads each row as one with its I cell blank); a load without its type column is off. Other
// columns are ignored, unless their heading looks like a slip for a known one (see
// header_rules.h).
//
// A member's checks add section (rect, circle, I; 矩形, 円形, I形) with B, H, D, t1 and t2
// (millimetres to the tenth), read only in a row whose section is filled, which then gives I
// when its cell is empty, as the window's helpers give it; or Z, A and kappa; and the limits fb,
// fs, n, limit_mm and creep. Any limit makes a table one with check columns, and so does
// material (a timber species or a steel grade, which gives fb and fs) with duration and lb;
// section may also hold a rolled H-shape's name ("H-300×150×6.5×9"), its B, H, t1 and t2
// then blank, which gives I as the dimensions do.
class BatchColumns {
  public:
    // The columns, or why the header cannot be read.
    static beam::Expected<BatchColumns, QString> from_header(const std::vector<QString>& header);

    BatchRow read(const CsvRecord& record) const;
    // Whether the row is a row of units, as a sheet puts one under its header: under every
    // known column but the name a unit, a dash or nothing, and a unit under one at least.
    bool is_units_row(const std::vector<QString>& cells) const;
    // The text of a row that is no beam but a heading between groups of them (`【2階床梁】`):
    // every known column but the name blank, nothing beyond the header. Its name, else the
    // first of its ignored columns (a remark) that holds something; nothing for another row.
    std::optional<QString> heading(const CsvRecord& record) const;
    qsizetype count() const { return static_cast<qsizetype>(names_.size()); }
    bool has_checks() const;
    // Whether the checks are those of load combinations: a case, region or self-weight column.
    bool has_combinations() const;
    // Why the checks refused the row, naming the column and quoting its cell.
    QString check_refusal(const beam::Failure& refusal, const CsvRecord& record) const;
    // The same without saying that the checks were left out: the section's own refusal.
    QString cell_refusal(const beam::Failure& refusal, const CsvRecord& record) const;
    // The headings of the columns ignored, in their order.
    const std::vector<QString>& ignored() const { return ignored_; }

  private:
    static constexpr std::size_t loads = std::tuple_size_v<TKaSlots>;
    static constexpr int absent = -1;

    struct LoadColumns {
        int type = absent, a = absent, b = absent, w = absent, load_case = absent;
    };
    struct CheckColumns {
        int section = absent, b = absent, h = absent, d = absent, t1 = absent, t2 = absent;
        int z = absent, a = absent, kappa = absent;
        int fb = absent, fs = absent, n = absent, limit_mm = absent, creep = absent;
        int material = absent, duration = absent, lb = absent;
        int snow_region = absent, self_weight = absent;
    };

    // A column the header may name, and where its index goes.
    struct Named {
        QString name;
        int* index;
        bool required; // a table without it cannot be read
    };
    std::vector<Named> known_columns();
    void add_check_columns(std::vector<Named>& known);
    static bool takes_part(const QString& part, const std::vector<QString>& header);

    static QString cell(const CsvRecord& record, int index);
    using Checked = beam::Expected<void, QString>;
    // Refuses a cell that holds no value (an error, a formula without its result).
    Checked readable(const CsvRecord& record, int index) const;
    Checked readable_checks(const CsvRecord& record, bool typed_section) const;
    Checked check_record(const CsvRecord& record) const;
    Checked check_cell_count(const CsvRecord& record) const;
    // The row's section; nothing when its section cell is empty or the table has none.
    using Section = beam::Expected<std::optional<beam::SectionTexts>, QString>;
    Section read_section(const CsvRecord& record) const;
    Section rolled_section(const CsvRecord& record, const QString& word) const;
    Checked read_i(const CsvRecord& record, const Section& section, std::string& i) const;
    Checked read_beam(const CsvRecord& record, const Section& section, beam::BeamTexts& in) const;
    void read_checks(const CsvRecord& record, const Section& section, BatchRow& row) const;
    int check_column(std::string_view field) const;
    Checked rolled_dimensions_blank(const CsvRecord& record) const;
    Checked read_load(const CsvRecord& record, std::size_t n, beam::LoadTexts& load) const;
    QString column_at(qsizetype index) const;

    std::vector<QString> names_; // the header's names, those of known columns made canonical
    std::vector<bool> used_;     // the column is a known one
    std::vector<QString> ignored_;
    int name_ = absent, span_ = absent, support_ = absent, i_ = absent, e_ = absent;
    int project_ = absent, designer_ = absent;
    // Whether the column holds text of the sheet's heading, not of the beam.
    bool is_heading_column(qsizetype index) const;
    std::array<LoadColumns, loads> load_;
    CheckColumns check_;
};
