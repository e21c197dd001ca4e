#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace turing::run {

// Where the head must stand, counted in cells from the written part of the
// tape (its first to its last non-blank cell): `at=first` is the first
// written cell, `at=last` the last, `at=N` N cells right of the first
// (N = 0 is the first; a negative N lies left of it, on the blanks).
struct HeadPlace {
    enum class From { First, Last };
    From from = From::First;
    int64_t offset = 0;

    bool operator==(const HeadPlace&) const = default;
};

// "first", "last" or a whole number; none for anything else.
std::optional<HeadPlace> ParseHeadPlace(std::string_view text);
// The text ParseHeadPlace reads back.
std::string HeadPlaceWord(const HeadPlace& place);

// Where the head stood at the end: its offset from the first written cell,
// and the last written cell's; a blank tape has no written cell.
struct HeadAmongWritten {
    bool blank = true;
    int64_t head = 0;
    int64_t last = 0;
};

// `tape` as the machine holds it, `headOffset` the head's index in it.
HeadAmongWritten FindHeadAmongWritten(std::string_view tape, int64_t headOffset);

// "at 1 (written cells 0-3)", "at 0 (written cell 0)" or "on a blank tape".
std::string HeadAmongWrittenText(const HeadAmongWritten& found);

// Whether the head stands at `place`; never on a blank tape.
bool StandsAt(const HeadAmongWritten& found, const HeadPlace& place);

}  // namespace turing::run
