#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "check/LoadedProgram.h"
#include "check/ProgramList.h"
#include "suite/CaseRun.h"

namespace turing::suite {

// A program read and parsed once for the suite's lint, all its cases and
// their diagnoses, through the loader's guarded read: regular files only,
// never blocking. An entry that cannot be graded fails every load.
class ProgramSource {
public:
    explicit ProgramSource(check::ProgramEntry entry) : entry_(std::move(entry)) {}

    const std::string& path() const { return entry_.path; }
    // Safe to call from several threads; the first call since the last
    // release reads and loads the file.
    const check::LoadedProgram& program();
    // Lets the bytes and rules go, once nothing uses them.
    void release();

private:
    check::ProgramEntry entry_;
    std::mutex mutex_;
    std::unique_ptr<const check::LoadedProgram> program_;
};

// One case on one program, as every front end runs it: RunCase on the
// program with line 2 replaced by the case's input. The tick limit is the
// case's ticks=, else `maxTicks`.
CaseResult RunCaseOn(ProgramSource& source, const SuiteCase& c, uint64_t maxTicks);

}  // namespace turing::suite
