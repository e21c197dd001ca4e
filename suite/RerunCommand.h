#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "run/Expectations.h"

namespace turing::suite {

// A word for a POSIX shell that stands for exactly `bytes` (a trailing line
// feed aside): as it is when it holds nothing the shell would read, else
// between single quotes, else (a control byte or bytes outside UTF-8) as
// "$(printf '...')" with octal escapes, so the word never breaks a line.
std::string ShellWord(std::string_view bytes);

// The command that reruns one case of a suite alone and checks it as the
// suite does, so its exit status is 0 only for a pass: the case's tape, in
// UTF-8 as a user types it, its checks, and the tick limit of a case that
// reached it, e.g. "turing-run --tape аббаб --expect-tape бааба --expect-halt
// class/vasilieva.mt". When a tape of the case holds a NUL byte, which no
// shell can hand to a command, a sentence saying so instead:
// "none: the input 'a\x00b' holds a NUL byte, ...".
std::string RerunCommand(const std::string& program, std::string_view tape, const run::Expectations& expect,
                         std::optional<uint64_t> limit);

}  // namespace turing::suite
