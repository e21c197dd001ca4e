#include "WholeFile.h"

#include "ProgramFile.h"

namespace turing::runner {

std::string ReadProgramBytes(const std::string& path) {
    ProgramFile file(path);
    std::string bytes(file.Remaining(), '\0');
    std::size_t done = 0;
    for (;;) {
        // Room past the size it had when opened, so a file that grew is read to its end.
        if (done == bytes.size()) bytes.resize(done + 4096);
        const std::size_t n = file.Read(bytes.data() + done, bytes.size() - done);
        if (n == 0) break;
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace turing::runner
