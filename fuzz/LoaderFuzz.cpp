// libFuzzer target: any bytes as a program file, loaded by the start-up
// sequence and then run for a few hundred ticks, so a hostile rule table
// reaches the step too.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Loader.h"
#include "Machine.h"
#include "StatusRecorder.h"

namespace {

constexpr int kTicks = 400;

// One scratch file per process; the loader only reads files by name.
const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/turing-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        return pattern;
    }();
    return path;
}

void RemoveScratchFile() { unlink(ScratchFile().c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool cleanup = (std::atexit(RemoveScratchFile), true);
    (void)cleanup;
    const std::string& file = ScratchFile();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    turing::Machine machine;
    turing::StatusRecorder view;
    view.keepDrawnTapes = false;
    machine.View = &view;
    try {
        machine.FormCreate(turing::LoadProgram, file);
    } catch (const turing::LoadError&) {
        machine.Button6Click();
    }
    for (int i = 0; i < kTicks && !machine.Idle(); ++i) machine.Timer1Timer();
    return 0;
}
