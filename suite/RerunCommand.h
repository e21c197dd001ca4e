#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace turing::suite {

// A word for a POSIX shell that stands for exactly `bytes` (a trailing line
// feed aside): as it is when it holds nothing the shell would read, else
// between single quotes, else (a control byte or bytes outside UTF-8) as
// "$(printf '...')" with octal escapes, so the word never breaks a line.
std::string ShellWord(std::string_view bytes);

// The command that reruns one case of a suite alone: the case's tape, in
// UTF-8 as a user types it, and the tick limit of a case that reached it,
// e.g. "turing-run --tape аббаб class/vasilieva.mt".
std::string RerunCommand(const std::string& program, std::string_view tape, std::optional<uint64_t> limit);

}  // namespace turing::suite
