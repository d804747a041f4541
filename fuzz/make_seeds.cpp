// Writes the seed inputs of model_fuzzer into a folder (fuzz/corpus in the repository):
// one file per situation worth starting from. Run it again after changing slot_ops.h. Given a
// second folder (fuzz/corpus_sheet_file), writes there the seeds of sheet_file_fuzzer that hold
// cells without a value: formulas' errors, formulas saved without their results.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/slot_ops.h"

namespace {

using namespace slot_ops;
using limits = std::numeric_limits<double>;

constexpr double inf = limits::infinity();
constexpr double not_a_number = limits::quiet_NaN();

// Builds one input by appending bytes in the order model_fuzzer's ByteReader takes them. Nothing
// separates one op from the next, so a missing or extra byte shifts the meaning of everything
// after it; run_op, read_value, read_beam and write_row must be matched byte for byte. A chain
// started on a temporary Seed has to be written or copied within the same expression, since the
// methods return a reference.
class Seed {
  public:
    // run_op takes the slot from the high four bits and the op from the byte modulo op_count, so o
    // has to fit in the low four bits: slot 4 starts from 0x40.
    Seed& op(Op o, int slot = 0) { return byte(static_cast<std::uint8_t>(slot << 4 | o)); }

    Seed& byte(std::uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    // Low byte first, as ByteReader::u16 expects: 0x1234 goes out as 34 12. The wider writers send
    // their low half first and so keep the same order.
    Seed& u16(std::uint16_t v) { return byte(v & 0xff).byte(v >> 8); }
    Seed& u32(std::uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
    Seed& u64(std::uint64_t v) { return u32(v & 0xffffffff).u32(v >> 32); }

    // Copies the bit pattern, so -0.0, NaN and subnormal numbers reach the fuzzer unchanged.
    Seed& raw(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof v);
        // The qualified name is needed: inside the class a plain raw would find this method, not
        // the value code.
        return byte(slot_ops::raw).u64(bits);
    }
    Seed& whole(std::uint16_t v) { return byte(slot_ops::whole).u16(v); }
    // The fuzzer resolves the code when the op runs, against the addressed slot's values at that
    // moment, so the point follows whatever the setters left there.
    Seed& rel(Relative r) { return byte(relative).byte(r); }

    // One op with a value, for each of the values.
    template <class... Values> Seed& each(Op o, int slot, Values... values) {
        ((op(o, slot), raw(values)), ...);
        return *this;
    }
    // In a window state the fuzzer checks finiteness just for points within 0..len(); elsewhere on
    // the axis it skips the check.
    Seed& eval_at(int slot, std::initializer_list<Relative> where) {
        for (Relative r : where)
            op(evaluate, slot).rel(r);
        return *this;
    }

    // The beam as transfer_row and transfer_beam read it.
    Seed& beam(int len, bool fixed, std::uint32_t e_typed, std::uint64_t i_typed) {
        return u16(static_cast<std::uint16_t>(len - 2))
            .byte(fixed)
            .u32(e_typed - 101)
            .u64(i_typed - 101)
            .byte(0);
    }
    // write_row takes a, b and w modulo 10000 and the type modulo 3, so a value of 10000 or more
    // would come back as a different one.
    Seed& row(bool on, int type, int a, int b, int w) {
        return byte(on).byte(static_cast<std::uint8_t>(type)).u16(a).u16(b).u16(w);
    }
    Seed& sample_all(int span_pick) {
        // The reader subtracts 1 after a modulo 5, so bytes 0..4 stand for -1..3. For -1 and 3 the
        // point sum is 0, and the samples must equal that too.
        for (int qmd = -1; qmd <= 3; ++qmd)
            op(sample).byte(static_cast<std::uint8_t>(qmd + 1)).byte(span_pick);
        return *this;
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// When slot 0's span is not a whole number up to 400, the fuzzer falls back to the byte modulo 65,
// so 192 then samples a span of 62.
constexpr int window_span = 192; // sample's span byte: take the span of slot 0

// Both ends of the span and of the load, plus points one representable step past the load's start
// and short of the right end, where a comparison may change sides.
const std::initializer_list<Relative> boundaries = {rel_len,    rel_left,       rel_end,
                                                    rel_middle, rel_above_left, rel_below_len};

// Sets up slot 0 alone and leaves its other values at their defaults. Codes 0..2 index read_type's
// table at entries equal to themselves.
Seed loaded(int type) {
    Seed s;
    s.op(set_enabled).byte(1).op(set_type).byte(static_cast<std::uint8_t>(type));
    return s;
}

// sheet_file_fuzzer's inputs: the first byte picks the part of a sound zip that the rest is
// (1 a workbook's sheet, 5 an ODF document's content).
struct SheetSeed {
    const char* name;
    // Written as a raw byte, not as a digit character.
    char part;
    std::string text;
};

// An inline string keeps the cell independent of a shared string table. The text is inserted
// unescaped, so it must hold no < or &.
std::string xlsx_text(const char* text) {
    return std::string("<c t=\"inlineStr\"><is><t>") + text + "</t></is></c>";
}

// Cells mostly carry no reference, so their position under the header decides their meaning.
// Adding or moving a header name means shifting the cells of the rows below it.
std::vector<SheetSeed> sheet_seeds() {
    std::string header = "<row r=\"1\">";
    for (const char* name : {"name", "span", "support", "I", "E", "type1", "w1", "fb", "creep",
                             "section", "B", "H", "fs"})
        header += xlsx_text(name);
    header += "</row>";
    const std::string sheet = "<worksheet><sheetData>" + header;
    const std::string ods_space =
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
        "<office:body><office:spreadsheet><table:table table:name=\"T\"><table:table-row>";
    // Ends inside the header row, which is still open; the seed's own text closes it.
    std::string ods = ods_space;
    for (const char* name : {"name", "span", "support", "I", "E", "fb", "creep"})
        ods += std::string("<table:table-cell><text:p>") + name + "</text:p></table:table-cell>";
    const std::string error =
        "<table:table-cell table:formula=\"of:=NA()\" "
        "office:value-type=\"string\" office:string-value=\"\" "
        "calcext:value-type=\"error\"><text:p>#N/A</text:p></table:table-cell>";
    const std::string number = "<table:table-cell office:value-type=\"float\" "
                               "office:value=\"3000\"/>";
    const std::string pin = "<table:table-cell><text:p>pin</text:p></table:table-cell>";
    // In the first seed the errors fall under name and I, then creep, then type1 and w1. In the
    // second, the two empty cells of row 4 hold the places of type1 and w1, so that 9 lands under
    // fb. In the ODS seed the last three repeated error cells start at creep and run two columns
    // past the header.
    return {
        {"errors_xlsx", 1,
         sheet + "<row r=\"2\"><c t=\"e\"><v>#N/A</v></c><c><v>3000</v></c>" + xlsx_text("pin") +
             "<c t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c><v>90000</v></c></row>"
             "<row r=\"3\"><c><v>3000</v></c><c><v>3000</v></c>" +
             xlsx_text("fix") + "<c><v>4.374E7</v></c><c><v>90000</v></c>" + xlsx_text("uniform") +
             "<c><v>100</v></c><c><v>9</v></c><c t=\"e\"><v>#N/A</v></c></row>"
             "<row r=\"4\"><c><v>4</v></c><c><v>3000</v></c>" +
             xlsx_text("pin") +
             "<c><v>4.374E7</v></c><c><v>90000</v></c><c t=\"e\"><v>#N/A</v></c>"
             "<c t=\"e\"><v>#VALUE!</v></c></row></sheetData></worksheet>"},
        {"formulas_without_results_xlsx", 1,
         sheet + "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\"><f>A2*3000</f></c>" +
             xlsx_text("pin") +
             "<c r=\"D2\" t=\"str\"><f t=\"shared\" ref=\"D2:E2\" si=\"0\">A2</f></c>"
             "<c r=\"E2\"><f t=\"shared\" si=\"0\"/></c></row>"
             "<row r=\"3\"><c><v>3</v></c><c><v>3000</v></c>" +
             xlsx_text("pin") +
             "<c><v>4.374E7</v></c><c><v>90000</v></c><c t=\"str\"><f>\"uniform\"</f></c>"
             "<c><v>100</v></c></row>"
             "<row r=\"4\"><c><v>4</v></c><c><f>1</f><v>3000</v></c>" +
             xlsx_text("fix") +
             "<c><v>4.374E7</v></c><c><v>90000</v></c><c/><c/><c><v>9</v></c><c><f>2</f></c>" +
             xlsx_text("rect") +
             "<c><v>90</v></c><c><v>180</v></c><c><v>0.9</v></c></row></sheetData></worksheet>"},
        {"errors_ods", 5,
         ods + "</table:table-row><table:table-row table:number-rows-repeated=\"2\">" + error +
             number + pin + error + number + "</table:table-row><table:table-row>" + pin + number +
             pin + number + number + "<table:table-cell table:formula=\"of:=1\"/>" +
             "<table:table-cell table:number-columns-repeated=\"3\" table:formula=\"of:=1/0\" "
             "office:value-type=\"string\" office:string-value=\"\"><text:p>#DIV/0!</text:p>"
             "</table:table-cell></table:table-row>"
             "</table:table></office:spreadsheet></office:body></office:document-content>"},
    };
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s folder [sheet_file_folder]\n", argv[0]);
        return 2;
    }
    // These files are not included in the count printed at the end.
    if (argc == 3) {
        const std::filesystem::path sheet_dir = argv[2];
        std::filesystem::create_directories(sheet_dir);
        for (const SheetSeed& seed : sheet_seeds()) {
            // Binary mode keeps the bytes as they are on every platform. Opening truncates an
            // existing file, so a rerun replaces seeds of the same name but leaves those under
            // dropped names in place.
            std::ofstream out(sheet_dir / seed.name, std::ios::binary);
            out.put(seed.part);
            out.write(seed.text.data(), static_cast<std::streamsize>(seed.text.size()));
        }
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    int count = 0;
    // Names must be unique: a repeated one would overwrite the earlier seed and still be counted.
    const auto write = [&](const std::string& name, const Seed& seed) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes().data()),
                  static_cast<std::streamsize>(seed.bytes().size()));
        ++count;
    };

    for (int type = 0; type <= 2; ++type)
        write("defaults_type" + std::to_string(type),
              loaded(type).eval_at(0, boundaries).op(set_fix).byte(0).eval_at(0, boundaries));

    // The fuzzer checks the slots after each op, so every value here is tested without an
    // evaluation, including the one just below the minimum of 2.
    write("span_limits", loaded(2).each(set_len, 0, 2.0, std::nextafter(2.0, 0.0), 1.0,
                                        not_a_number, -inf, -0.0, 9999.0, limits::max()));
    // The order matters: with an infinite span, left and width may be infinite as well, and the
    // next finite span, 5, has to cut them back until left + width fits. The second half repeats
    // this with the width alone, starting from the largest finite span.
    write("span_infinite", loaded(2)
                               .each(set_len, 0, inf)
                               .each(set_left, 0, inf)
                               .each(set_width, 0, inf)
                               .eval_at(0, {rel_len, rel_middle})
                               .each(set_len, 0, 5.0, limits::max())
                               .each(set_width, 0, inf)
                               .each(set_len, 0, inf, 3000.0));
    // The evaluations run after the last value, the smallest subnormal number, has been passed to
    // the setter.
    write("left_limits", loaded(1)
                             .each(set_left, 0, -1.0, not_a_number, 0.0, 3000.0,
                                   std::nextafter(3000.0, inf), 1e300, -0.0, limits::denorm_min())
                             .eval_at(0, boundaries));
    write("width_limits", loaded(2)
                              .each(set_width, 0, -1.0, not_a_number, 2900.0, 2901.0, inf, 1e-310)
                              .eval_at(0, boundaries));
    write("weight_limits", loaded(0).each(set_weight, 0, 0.0, 99999.0, std::nextafter(99999.0, inf),
                                          1e300, not_a_number, -0.0, limits::denorm_min(), -inf));
    // a + (L - a) rounded above L before the setters stepped the width down.
    write("width_rounding", loaded(2)
                                .each(set_len, 0, 2 + 3 * std::ldexp(1.0, -51))
                                .each(set_left, 0, 3 * std::ldexp(1.0, -52))
                                .each(set_width, 0, 5.0)
                                .eval_at(0, boundaries));
    {
        Seed s = loaded(0);
        // Seven codes reach the seven entries of read_type's table: 0, 1, 2, -1, 3 and the two
        // int32 limits. With a type outside 0..2 the evaluation just has to run, whatever it
        // returns.
        for (std::uint8_t code = 0; code < 7; ++code)
            s.op(set_type).byte(code).eval_at(0, {rel_middle});
        // Codes from 21 up make read_type take the next four bytes as the type itself; these give
        // -2147483647.
        s.op(set_type).byte(255).u32(0x80000001u).eval_at(0, {rel_middle});
        write("type_codes", s);
    }
    write("stiffness_odd", loaded(1)
                               .each(set_e, 0, 0.0, -1.0, not_a_number, inf, limits::denorm_min())
                               .eval_at(0, boundaries)
                               .each(set_i, 0, 0.0, -inf, limits::max())
                               .eval_at(0, boundaries)
                               .sample_all(20));
    {
        Seed s = loaded(2);
        // Raw positions, not tied to the span: in a window state, NaN, the negative values and
        // those beyond the span fail the range test and are skipped, while -0.0 passes it as 0.
        for (double x : {-0.0, limits::denorm_min(), 1e-310, 1e300, inf, -inf, not_a_number, -1.0})
            s.op(evaluate).raw(x);
        write("positions_odd", s);
    }

    // Rows as the window writes them: the three types on both supports, then the limits.
    struct RowSeed {
        std::string name;
        int len;
        bool fixed;
        std::uint32_t e_typed;
        std::uint64_t i_typed;
        int type, a, b, w;
    };
    std::vector<RowSeed> rows = {
        {"row_softest", 9999, false, 101, 101, 0, 0, 0, 9999},
        {"row_stiffest", 2, true, 99999999, 9999999999999999ULL, 2, 0, 2, 9999},
        {"row_point_on_right_support", 9999, true, 90000, 43740000, 1, 9999, 0, 500},
        {"row_point_on_left_support", 9999, false, 90000, 43740000, 1, 0, 0, 500},
        {"row_beyond_span", 100, false, 90000, 43740000, 2, 5000, 5000, 5000},
    };
    for (int type = 0; type <= 2; ++type)
        for (bool fixed : {false, true})
            rows.push_back({"row_type" + std::to_string(type) + (fixed ? "_fixed" : "_pinned"),
                            3000, fixed, 90000, 43740000, type, 1000, 1000, 1000});
    // transfer_row fills slot 0 from 16 bytes of beam and 8 bytes of row, and the span is set
    // before a, b and w, which are limited by it.
    for (const RowSeed& r : rows)
        write(r.name, Seed()
                          .op(transfer_row)
                          .beam(r.len, r.fixed, r.e_typed, r.i_typed)
                          .row(true, r.type, r.a, r.b, r.w)
                          .eval_at(0, boundaries));

    // The whole beam, sampled; short spans keep each run fast.
    for (int len : {2, 7, 30, 64})
        for (bool fixed : {false, true}) {
            Seed s;
            s.op(transfer_beam).beam(len, fixed, 90000, 43740000);
            // transfer_beam reads one row per slot, so there must be ten, or the sample ops that
            // follow would be read as rows. Slots 3 and 7 are off. The modulo keeps a and b within
            // the span separately, but their sum can exceed it: for len 7, i = 1 gives a = 7 and b
            // = 5, which the setters must cut.
            for (int i = 0; i < 10; ++i)
                s.row(i % 4 != 3, i % 3, (i * 7) % (len + 1), (i * 5) % (len + 1), 100 * i + 1);
            write("beam" + std::to_string(len) + (fixed ? "_fixed" : "_pinned"),
                  s.sample_all(window_span));
        }
    {
        Seed s;
        s.op(transfer_beam).beam(30, true, 101, 101);
        // Each load ends exactly on the right support, since i + (30 - i) = 30, and the beam has
        // the smallest E and I.
        for (int i = 0; i < 10; ++i)
            s.row(true, 2, i, 30 - i, 9999);
        write("beam_heaviest", s.sample_all(window_span));
    }
    {
        Seed s;
        s.op(transfer_beam).beam(3000, false, 90000, 43740000);
        for (int i = 0; i < 10; ++i)
            s.row(true, i % 3, 300 * i, 100, 1000);
        // A span of 3000 is too long for window_span, hence the fixed 64 first. Shrinking to 40
        // leaves loads that started at up to 2700 outside the beam, so they have to be pulled back
        // in.
        s.sample_all(64).op(set_all_spans).whole(40).sample_all(window_span);
        // A typed span of 1 is below the minimum of 2 that check_slot demands.
        s.op(set_all_spans).raw(1.0).sample_all(window_span);
        write("beam_span_typed", s);
    }
    {
        Seed s;
        s.op(transfer_beam).beam(20, false, 90000, 43740000);
        for (int i = 0; i < 10; ++i)
            s.row(true, i % 3, 5, 10, 800);
        // Slots outside window_state switch off the finiteness check for the whole sampling;
        // equality with the point sums still holds. Code 4 selects type 3 from the table.
        s.op(set_type, 4).byte(4).op(set_e, 7).raw(not_a_number).op(set_i, 2).raw(0.0);
        // Slot 0 keeps its span of 20, so window_span still samples that length although slot 9 is
        // infinite. Moving slot 5's left to just under 20 leaves almost no room for its width of
        // 10.
        s.op(set_len, 9).raw(inf).op(set_left, 5).raw(std::nextafter(20.0, 0.0));
        write("beam_disturbed", s.sample_all(window_span).sample_all(64));
    }
    {
        Seed s;
        for (int slot = 0; slot < 10; ++slot)
            s.op(set_enabled, slot).byte(1).op(set_type, slot).byte(slot % 3);
        // Span 0 gives a single sample at x = 0, span 1 gives 11, and 64, the largest fixed span,
        // gives 641.
        s.sample_all(0).sample_all(1).sample_all(64);
        write("defaults_all_on", s);
    }

    std::printf("%d seeds in %s\n", count, dir.c_str());
    return 0;
}
