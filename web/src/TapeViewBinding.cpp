// The tape near the head, for the page's text for screen readers: the cells
// asked for and where the written part begins and ends, without copying a
// tape that may hold hundreds of millions of cells.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Machine.h"
#include "workbench/WindowModel.h"

using emscripten::val;

namespace {

// A cell's offset as the head position that reads it (the head cell is the
// one at offset HeadPos + 2).
double Position(std::size_t offset) { return static_cast<double>(offset) - 2; }

constexpr uint64_t kBlanks = 0x0101010101010101ULL * static_cast<unsigned char>(turing::kBlank);

// The written part's ends, searched from the tape's ends inward eight cells
// at a time: the blanks a run leaves past its written cells (the fast loop
// pads the tape ahead of the head) are passed over at memory speed.
val FirstWritten(std::string_view tape) {
    std::size_t at = 0;
    for (uint64_t word; at + 8 <= tape.size(); at += 8) {
        std::memcpy(&word, tape.data() + at, 8);
        if (word != kBlanks) break;
    }
    for (; at < tape.size(); ++at)
        if (tape[at] != turing::kBlank) return val(Position(at));
    return val::null();
}

val LastWritten(std::string_view tape) {
    std::size_t end = tape.size();
    for (uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, tape.data() + end - 8, 8);
        if (word != kBlanks) break;
    }
    for (; end > 0; --end)
        if (tape[end - 1] != turing::kBlank) return val(Position(end - 1));
    return val::null();
}

// {HeadPos, CurState, cells, firstWritten, lastWritten}: `count` cells from
// offset HeadPos + 1 on (the strip's first cell), blanks past the tape's
// ends, and the positions of the written part's ends (null when all blank).
val TapeNearHead(turing::workbench::WindowModel& form, int32_t count) {
    const turing::Machine& m = form.machine();
    std::string cells(static_cast<std::size_t>(std::max(count, 0)), turing::kBlank);
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = m.Tape.at(int64_t{m.HeadPos} + 1 + static_cast<int64_t>(k));
    val view = val::object();
    view.set("HeadPos", m.HeadPos);
    view.set("CurState", m.CurState);
    view.set("cells",
             val::global("Uint8Array")
                 .new_(emscripten::typed_memory_view(cells.size(), reinterpret_cast<const uint8_t*>(cells.data()))));
    view.set("firstWritten", FirstWritten(m.Tape.view()));
    view.set("lastWritten", LastWritten(m.Tape.view()));
    return view;
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_tape_view) { emscripten::function("tapeNearHead", &TapeNearHead); }
