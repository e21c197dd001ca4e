#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace turing::run {

class Session;

// A JSON string literal for single-byte text: byte b stands for U+00bb and is
// written as \u00XX when it is a control byte, 0x7F or above, '"' or '\'.
std::string JsonString(std::string_view bytes);

// The machine after the run as one JSON object, one key per line; for a
// run left to go until idle (no events) also how it ended and its loop.
void WriteJson(std::ostream& out, const Session& session, bool eventsGiven);

}  // namespace turing::run
