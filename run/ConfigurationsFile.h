#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/StepObserver.h"
#include "files/AtomicFile.h"
#include "run/Configurations.h"

namespace turing::run {

class Session;

// Steps `from` to `to` of a run, counted as the session counts them.
struct StepRange {
    static constexpr uint64_t kDefaultSteps = 10000;
    uint64_t from = 1;
    uint64_t to = kDefaultSteps;
};

// Writes a configuration per step of `range` to a file, in `format`; held in
// memory until start() as the trace is, the file in place on finish().
class ConfigurationsWriter : public StepObserver {
public:
    ConfigurationsWriter(std::string path, ConfigurationFormat format, StepRange range, const Session& session);
    // Creates the temporary file and writes what is held; throws FileWriteError.
    void start();
    // Writes the rest and puts the file in place; throws FileWriteError.
    void finish();
    void onStep(const Machine& machine, const StepRecord& step) override;

private:
    void drain();

    std::string path_;
    ConfigurationFormat format_;
    StepRange range_;
    const Session& session_;
    std::unique_ptr<files::AtomicFile> file_;
    std::string held_;
    uint64_t rows_ = 0;
};

}  // namespace turing::run
