#include "run/HeadPlace.h"

#include <charconv>

#include "run/RunEnding.h"

namespace turing::run {

std::optional<HeadPlace> ParseHeadPlace(std::string_view text) {
    if (text == "first") return HeadPlace{HeadPlace::From::First, 0};
    if (text == "last") return HeadPlace{HeadPlace::From::Last, 0};
    int64_t offset = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, offset);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return HeadPlace{HeadPlace::From::First, offset};
}

std::string HeadPlaceWord(const HeadPlace& place) {
    if (place.from == HeadPlace::From::Last) return "last";
    return place == HeadPlace{} ? "first" : std::to_string(place.offset);
}

HeadAmongWritten FindHeadAmongWritten(std::string_view tape, int64_t headOffset) {
    const std::string_view written = NonBlankStretch(tape);
    if (written.empty()) return {};
    const auto first = static_cast<int64_t>(written.data() - tape.data());
    return {false, headOffset - first, static_cast<int64_t>(written.size()) - 1};
}

std::string HeadAmongWrittenText(const HeadAmongWritten& found) {
    if (found.blank) return "on a blank tape";
    return "at " + std::to_string(found.head) +
           (found.last == 0 ? " (written cell 0)" : " (written cells 0-" + std::to_string(found.last) + ")");
}

bool StandsAt(const HeadAmongWritten& found, const HeadPlace& place) {
    if (found.blank) return false;
    const int64_t anchor = place.from == HeadPlace::From::Last ? found.last : 0;
    return found.head == anchor + place.offset;
}

}  // namespace turing::run
