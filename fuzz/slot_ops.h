#pragma once

#include <cstdint>

// The fuzzer's input language, shared with the seed writer. An input is a list of ops; the
// low four bits of an op byte give the op, the high four bits (modulo 10) the slot.
namespace slot_ops {

enum Op : std::uint8_t {
    set_len,       // value
    set_left,      // value
    set_width,     // value
    set_weight,    // value
    set_enabled,   // byte, bit 0
    set_type,      // byte: a code from a table or, past it, a raw int32
    set_e,         // value
    set_i,         // value
    set_fix,       // byte, bit 0
    evaluate,      // value: calcq, calcm and calcd at that x
    transfer_row,  // one slot as the window writes it: span, a, b, w, type, on, support, E, I
    transfer_beam, // all ten as the window writes them: span, support, E, I, then ten rows
    set_all_spans, // value into setflen of every slot, as typing the span does
    sample,        // byte qmd, byte span: sample_qmd against the point sums
    op_count
};

// A value is a selector byte (modulo value_count) and its payload.
enum Value : std::uint8_t {
    special,      // byte: index into a table of limits, NaN, infinities, denormals
    whole,        // u16
    whole_window, // u16 modulo 10000, what the load edits admit
    raw,          // eight bytes, any double
    relative,     // byte: index into the slot's own len, left, width and their neighbours
    negative,     // -u16
    tenths,       // u16 / 10, the sampling grid
    scaled,       // (1 + u16 / 65536) * 2^(u16 % 2200 - 1100): huge, tiny, denormal, inf
    ulps,         // int8 k, then a value: that value moved by k units in the last place
    value_count
};

// The payload of a `relative` value: a quantity of the slot the op works on.
enum Relative : std::uint8_t {
    rel_len,
    rel_left,
    rel_width,
    rel_weight,
    rel_end,        // left + width
    rel_room,       // len - left
    rel_middle,     // len / 2
    rel_above_len,  // the next double above len
    rel_below_len,  // the next double below len
    rel_above_left, // the next double above left
    rel_below_left, // the next double below left
    rel_above_end,  // the next double above left + width
    rel_above_room, // the next double above len - left
    rel_ten_spans,  // len * 10
    relative_count
};

} // namespace slot_ops
