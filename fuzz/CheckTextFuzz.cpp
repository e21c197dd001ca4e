// libFuzzer target: any bytes as the text of an editor, checked as the page
// checks it on every keystroke. Besides not crashing, the check must agree
// with the load (an error exactly when the program does not load) and every
// finding must print as one line at a place inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "check/Check.h"
#include "check/FindingText.h"
#include "core/Machine.h"
#include "programfile/EditorLines.h"
#include "programfile/Loader.h"

namespace {

bool Loads(std::string_view text) {
    turing::Machine machine;
    try {
        turing::LoadProgramText(machine, turing::ProgramText(text));
    } catch (const turing::LoadError&) {
        return false;
    }
    return true;
}

// Where each line starts, lines counted as editors count them.
std::vector<uint64_t> LineStarts(std::string_view text) {
    std::vector<uint64_t> lineStarts{0};
    turing::EditorLines lines;
    lines.feed(text, &lineStarts);
    return lineStarts;
}

// Whether a finding's place is a byte of the text or the place just past a
// line's last byte.
bool InsideText(const std::vector<uint64_t>& lineStarts, size_t size, const turing::check::Finding& finding) {
    if (finding.line == 0) return true;
    if (finding.line > lineStarts.size() || finding.column == 0) return false;
    const uint64_t lineEnd = finding.line < lineStarts.size() ? lineStarts[finding.line] : size;
    return finding.column <= lineEnd - lineStarts[finding.line - 1] + 1;
}

[[noreturn]] void Fail(const char* what, const turing::check::Finding& finding) {
    std::fprintf(stderr, "%s: line %llu, column %llu: %s\n", what, static_cast<unsigned long long>(finding.line),
                 static_cast<unsigned long long>(finding.column), turing::check::FindingWords(finding).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<turing::check::Finding> findings = turing::check::CheckText(text);
    const std::vector<uint64_t> lineStarts = LineStarts(text);
    bool error = false;
    for (const turing::check::Finding& finding : findings) {
        error = error || finding.severity == turing::check::Severity::Error;
        if (turing::check::FindingWords(finding).find_first_of("\n\r") != std::string::npos)
            Fail("a finding breaks its line", finding);
        if (!InsideText(lineStarts, size, finding)) Fail("a finding lies outside the text", finding);
    }
    if (error == Loads(text)) {
        std::fprintf(stderr, "the check %s an error but the program %s\n", error ? "finds" : "finds no",
                     error ? "loads" : "does not load");
        std::abort();
    }
    return 0;
}
