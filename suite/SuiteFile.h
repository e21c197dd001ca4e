#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "run/Expectations.h"

namespace turing::suite {

// Who sees a case's test in an autograder's results.json, in its words:
// visible, hidden, after_due_date, after_published.
enum class Visibility { Visible, Hidden, AfterDueDate, AfterPublished };
std::string_view VisibilityWord(Visibility visibility);

// One line of a suite: an input tape and what the run must leave.
struct SuiteCase {
    int line = 0;
    std::string input;                                                 // replaces line 2 of the program
    run::Expectations expect{{}, {}, {}, {}, run::Halting::Required};  // halt=no: Forbidden
    std::optional<uint64_t> ticks;                                     // this case's tick limit
    std::optional<uint32_t> points;                                    // its weight in a score; 1 when not given
    std::optional<Visibility> visibility;                              // the course site's default when not given

    uint32_t weight() const { return points.value_or(1); }
};

// A suite that cannot be used; `line` is 0 when no one line is at fault.
class SuiteError : public std::runtime_error {
public:
    SuiteError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Something in a suite that is allowed but very likely not meant, at a
// 1-based line and column (in characters, or bytes for "# encoding: bytes").
struct SuiteWarning {
    int line = 0;
    std::size_t column = 0;
    std::string text;
};

// The checks a case may carry after its tapes, as the help lists them:
// "state=N, head=C, at=WHERE, ticks=N, points=N, halt=no, visibility=V".
std::string CaseChecksText();

// The longest suite line: longer ones are refused before the rest is read.
inline constexpr std::size_t kMaxSuiteLine = 16 << 20;

// One case per line, fields separated by tabs: input, expected tape or "*",
// then checks state=N, head=C, at=WHERE, ticks=N, points=N, halt=no, visibility=V. Lines starting with '#'
// and empty lines are skipped; a line may end in CR LF; a UTF-8 byte order
// mark at the start is skipped. Throws SuiteError, whose message shows the
// suite's text in UTF-8 with control bytes as \xNN. With `warnings`, adds
// the lines that look wrong: an encoding line that is not read as one, a
// tape that begins or ends in a space.
std::vector<SuiteCase> ParseSuite(std::string_view text, std::vector<SuiteWarning>* warnings = nullptr);

// ParseSuite on the file's bytes, read as a program file is (regular files
// only, never blocking); a file that cannot be read, holds no case or a line
// longer than kMaxSuiteLine is a SuiteError too.
std::vector<SuiteCase> ReadSuite(const std::string& path, std::vector<SuiteWarning>* warnings = nullptr);

// How the front ends show them, the suite named by `suite` as ShownName
// shows it: "add1.suite:5: head= needs one symbol, not 'ab'" (no line when
// none is at fault) and "add1.suite:3:5: warning: ...".
std::string SuiteErrorLine(const std::string& suite, const SuiteError& error);
std::string SuiteWarningLine(const std::string& suite, const SuiteWarning& warning);

}  // namespace turing::suite
