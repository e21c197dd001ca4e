#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "check/ProgramList.h"
#include "programfile/FileContents.h"
#include "suite/CaseRun.h"

namespace turing::suite {

// A program's bytes, read once for all its cases through the loader's
// guarded read: regular files only, never blocking. A program that cannot be
// read has a failure instead, the load row of each of its cases.
class ProgramSource {
public:
    explicit ProgramSource(check::ProgramEntry entry) : entry_(std::move(entry)) {}

    const std::string& path() const { return entry_.path; }
    // Safe to call from several threads; the first call reads the file.
    // Either `bytes` or `failure` is set.
    struct Content {
        std::optional<FileContents> bytes;
        std::optional<CaseResult> failure;
    };
    const Content& content();
    // Lets the bytes go once every case has run.
    void release() { content_.bytes.reset(); }

private:
    check::ProgramEntry entry_;
    std::once_flag read_;
    Content content_;
};

// One case on one program, as every front end runs it: the program's load
// failure, or RunCase on its bytes with line 2 replaced by the case's input.
// The tick limit is the case's ticks=, else `maxTicks`.
CaseResult RunCaseOn(ProgramSource& source, const SuiteCase& c, uint64_t maxTicks);

}  // namespace turing::suite
