#pragma once

#include <QString>

#include <array>
#include <vector>

#include "model/beam_input.h"
#include "model/expected.h"

struct CsvRecord;

// One row of the table: the beam's name, and its input as the window would hold it, or the
// reason why the window has no place for it.
struct BatchRow {
    QString name;
    beam::Expected<beam::BeamTexts, QString> input;
};

// The columns of a table, found by the names of its header (in any order, ASCII letters in
// any case): name, span, support, I, E and, for load n = 1 ... 10, typen, an, bn and wn.
// Only span, support, I and E must be there; a load without its type column is off. Other
// columns are ignored, unless their heading looks like a slip for a known one (see
// header_rules.h).
class BatchColumns {
  public:
    // The columns, or why the header cannot be read.
    static beam::Expected<BatchColumns, QString> from_header(const std::vector<QString>& header);

    BatchRow read(const CsvRecord& record) const;
    // Whether the row is a row of units, as a sheet puts one under its header: under every
    // known column but the name a unit, a dash or nothing, and a unit under one at least.
    bool is_units_row(const std::vector<QString>& cells) const;
    qsizetype count() const { return static_cast<qsizetype>(names_.size()); }
    // The headings of the columns ignored, in their order.
    const std::vector<QString>& ignored() const { return ignored_; }

  private:
    static constexpr std::size_t loads = std::tuple_size_v<TKaSlots>;
    static constexpr int absent = -1;

    struct LoadColumns {
        int type = absent, a = absent, b = absent, w = absent;
    };

    // A column the header may name, and where its index goes.
    struct Named {
        QString name;
        int* index;
        bool required; // a table without it cannot be read
    };
    std::vector<Named> known_columns();

    static QString cell(const CsvRecord& record, int index);
    using Checked = beam::Expected<void, QString>;
    Checked check_record(const CsvRecord& record) const;
    Checked check_cell_count(const CsvRecord& record) const;
    Checked read_beam(const CsvRecord& record, beam::BeamTexts& in) const;
    Checked read_load(const CsvRecord& record, std::size_t n, beam::LoadTexts& load) const;
    QString column_at(qsizetype index) const;

    std::vector<QString> names_; // the header's names, those of known columns made canonical
    std::vector<bool> used_;     // the column is a known one
    std::vector<QString> ignored_;
    int name_ = absent, span_ = absent, support_ = absent, i_ = absent, e_ = absent;
    std::array<LoadColumns, loads> load_;
};
