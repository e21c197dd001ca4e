// A program loaded from memory reads exactly like the file holding its bytes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "programfile/FileContents.h"
#include "programfile/Reader.h"
#include "tests/programfile/LoadOutcome.h"
#include "tests/programfile/TempFiles.h"

namespace turing::testing {
namespace {

// The name only labels failures; the bytes are the whole file.
struct Program {
    std::string name;
    std::string bytes;
};

// Reads every entry of the folder that the macro TURING_EXAMPLES names, which must be defined when
// this is compiled. Binary mode keeps CR LF and end marks as they are in the file. The order of
// the entries is unspecified.
std::vector<Program> Examples() {
    std::vector<Program> programs;
    for (const auto& entry : std::filesystem::directory_iterator(TURING_EXAMPLES)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        programs.push_back({entry.path().filename().string(), bytes.str()});
    }
    return programs;
}

TEST(MemoryLoadTest, BytesInMemoryLoadLikeTheFileHoldingThem) {
    std::vector<Program> programs = Examples();
    // Guards against a wrong or nearly empty folder, with which the test would pass on too few
    // real programs.
    ASSERT_GE(programs.size(), 4u);
    const std::vector<Program> more = {
        {"CR line ends", "t\rabba\r\r3\r2\r1 a b 1\r1 b\tR 0\r"},
        {"LF line ends", "t\nabba\n\n3\n1\n1 a b 0\n"},
        {"LF in the tape", "t\r\na\nb\r\n\r\n1\r\n0\r\n"},
        {"end mark in the tape",
         "t\r\nab\x1a"
         "cd\r\n\r\n1\r\n0\r\n"},
        {"empty", ""},
        {"one line", "title"},
        {"fewer rules than counted", "t\r\nab\r\n\r\n9\r\n3\r\n1 a b 1\r\n2 c"},
        {"text after a rule", "t\r\nab\r\n\r\n9\r\n2\r\n1 a b 1 ; note\r\n1 b R 0\r\n"},
        {"UTF-8 new state", "t\r\nab\r\n\r\n9\r\n1\r\n1 a b \xD0\xB6\r\n"},
        {"count -2", "t\r\nab\r\n\r\n9\r\n-2\r\n"},
        {"count 32768", "t\r\nab\r\n\r\n9\r\n32768\r\n"},
        {"line 4 no number", "t\r\nab\r\n\r\nfour\r\n1\r\n1 a b 0\r\n"},
        {"33 zeros as a state", "t\r\nab\r\n\r\n9\r\n1\r\n" + std::string(33, '0') + "a b 1\r\n"},
        // Reads that meet the edge of the read buffer, and a tape of several buffers.
        {"line 1 up to the buffer's edge",
         std::string(Reader::kBufferSize - 3, 'T') + "\r\nab\r\n\r\n9\r\n1\r\n1 a b 0\r\n"},
        {"long tape", "t\r\n" + std::string(3 * Reader::kBufferSize + 5, 'x') + "\r\n\r\n1\r\n1\r\n1 x y 0"},
    };
    programs.insert(programs.end(), more.begin(), more.end());

    TempFolder files;
    for (const Program& program : programs) {
        const std::string name = files.write(program.bytes);
        const FileContents contents = ReadProgramFile(name);
        // Checks the file reader by itself first, so a later difference comes from loading and not
        // from the bytes.
        ASSERT_TRUE(contents.view() == program.bytes) << program.name;
        // The second pass asks for a load over an earlier program, where anything one way of
        // loading leaves behind and the other clears would show as a difference.
        for (const bool overEarlier : {false, true}) {
            SCOPED_TRACE(program.name + (overEarlier ? ", over an earlier program" : ""));
            const LoadOutcome fromFile =
                LoadOutcomeOf([&](Machine& m, LoadTrace& t) { LoadProgramTraced(m, name, t); }, overEarlier);
            const LoadOutcome fromMemory = LoadOutcomeOf(
                [&](Machine& m, LoadTrace& t) { LoadProgramTextTraced(m, ProgramText(contents.view()), t); },
                overEarlier);
            // Failing programs are compared too: both ways must leave the same machine and report
            // the same places.
            ExpectSameMachine(fromMemory, fromFile);
            ExpectSamePlaces(fromMemory, fromFile);
        }
    }
}

}  // namespace
}  // namespace turing::testing
