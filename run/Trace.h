#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/StepObserver.h"
#include "files/AtomicFile.h"

namespace turing::run {

class Session;

// Writes one JSON line per step call:
// {"step":3,"tick":5,"from":1,"to":2,"HeadPos":0,"read":"a","rule":4,"action":"L","running":true}
// "step" is the session's 64-bit count; "rule" and "action" are null when no
// rule applied; "held" lists the "H" rules applied before the last one, when
// there were any. Lines are held in memory until start(), so that nothing is
// written before the program has loaded; the file appears on finish().
class TraceWriter : public StepObserver {
public:
    TraceWriter(std::string path, const Session& session);
    // Creates the temporary file and writes what is held; throws FileWriteError.
    void start();
    // Writes the rest and puts the file in place; throws FileWriteError.
    void finish();
    void onStep(const Machine& machine, const StepRecord& step) override;

private:
    void drain();

    std::string path_;
    const Session& session_;
    std::unique_ptr<files::AtomicFile> file_;
    std::string held_;
    std::string line_;
};

}  // namespace turing::run
