// A program read and parsed once serves every load and diagnosis as the
// whole load of its bytes with that tape would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/FindingText.h"
#include "check/LoadedProgram.h"
#include "tests/programfile/TempFiles.h"

namespace turing::testing {
namespace {

std::vector<std::string> Lines(const std::vector<check::Finding>& findings) {
    std::vector<std::string> lines;
    lines.reserve(findings.size());
    for (const check::Finding& finding : findings) lines.push_back(check::FindingLine("p.mt", finding));
    return lines;
}

FileContents ContentsOf(const std::string& bytes) {
    auto buffer = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    return FileContents(std::move(buffer), bytes.size());
}

// The failure of a load, or "" for none, with the tape and state it left.
std::string LoadResult(const std::function<void(Machine&)>& load) {
    Machine machine;
    try {
        load(machine);
    } catch (const LoadError& error) {
        return std::string(error.what()) + " at " + std::to_string(error.location().line) + ":" +
               std::to_string(error.location().column);
    }
    return machine.Tape.str() + " " + std::to_string(machine.HeadPos) + " " + std::to_string(machine.RuleCount);
}

TEST(LoadedProgram, LoadsAndDiagnosesAsTheWholeLoadOfItsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> tape;
        std::optional<check::StuckAt> stuck;
    };
    const std::vector<Case> cases = {
        // Reads Cyrillic a with a Latin rule: stuck, with the look-alike note first.
        {"look-alike", "t\r\n\xE0\r\n\r\n1\r\n2\r\n1 a R 1\r\n1 ^ H 0\r\n", "\xE0", check::StuckAt{1, '\xE0'}},
        {"own tape", "t\r\nab\r\n\r\n1\r\n1\r\n1 a R 1\r\n1 b R 0\r\n", std::nullopt, std::nullopt},
        {"count too low", "t\r\n0\r\n\r\n1\r\n1\r\n1 0 1 1\r\n1 1 R 0\r\n", "01", std::nullopt},
        {"bad new state", "t\r\nab\r\n\r\n1\r\n2\r\n1 a R 1\r\n1 b R x\r\n", "ab", std::nullopt},
        {"ends in line 1", "title", "ab", std::nullopt},
        {"tape with a CR", "t\r\nab\r\n\r\n1\r\n1\r\n1 a R 0\r\n", "a\r3\r\n0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const check::LoadedProgram program{ContentsOf(c.bytes)};
        const std::optional<std::string_view> tape = c.tape;
        const ProgramText whole = tape ? ProgramText(c.bytes, *tape) : ProgramText(c.bytes);
        EXPECT_EQ(LoadResult([&](Machine& m) { program.loadInto(m, tape); }),
                  LoadResult([&](Machine& m) { LoadProgramText(m, whole); }));
        EXPECT_EQ(Lines(program.diagnose(tape, c.stuck)), Lines(check::Diagnose(c.bytes, tape, c.stuck)));
    }
}

TEST(LoadedProgram, AFileTooLargeToDiagnoseIsLoadedFromItsFileEachTime) {
    TempFolder dir;
    const std::string bytes = "t\r\n" + std::string(check::kMaxDiagnosedFile, '1') + "\r\n\r\n1\r\n1\r\n1 1 R 0\r\n";
    const std::string path = dir.write("big.mt", bytes);
    const check::LoadedProgram program = check::LoadedProgram::Read(path);
    EXPECT_TRUE(program.bytes().empty());
    EXPECT_EQ(program.rules(), nullptr);
    EXPECT_TRUE(program.diagnose(std::nullopt, std::nullopt).empty());
    EXPECT_EQ(LoadResult([&](Machine& m) { program.loadInto(m, "01"); }),
              LoadResult([&](Machine& m) { LoadProgramText(m, ProgramText(bytes, "01")); }));
    EXPECT_EQ(LoadResult([&](Machine& m) { program.loadInto(m, std::nullopt); }),
              LoadResult([&](Machine& m) { LoadProgram(m, path); }));

    const check::LoadedProgram missing = check::LoadedProgram::Read(dir.path() + "/missing.mt");
    EXPECT_EQ(LoadResult([&](Machine& m) { missing.loadInto(m, "01"); }), "File not found at 0:0");
}

}  // namespace
}  // namespace turing::testing
