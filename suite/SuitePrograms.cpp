#include "suite/SuitePrograms.h"

namespace turing::suite {

const check::LoadedProgram& ProgramSource::program() {
    std::lock_guard lock(mutex_);
    if (!program_)
        program_ = std::make_unique<const check::LoadedProgram>(
            entry_.problem.empty() ? check::LoadedProgram::Read(entry_.path)
                                   : check::LoadedProgram(LoadError(LoadFailure::NotGradable, entry_.problem)));
    return *program_;
}

void ProgramSource::release() {
    std::lock_guard lock(mutex_);
    program_.reset();
}

CaseResult RunCaseOn(ProgramSource& source, const SuiteCase& c, uint64_t maxTicks) {
    return RunCase(source.program(), c, c.ticks.value_or(maxTicks));
}

}  // namespace turing::suite
