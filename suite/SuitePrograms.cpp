#include "suite/SuitePrograms.h"

namespace turing::suite {

const ProgramSource::Content& ProgramSource::content() {
    std::call_once(read_, [this] {
        if (!entry_.problem.empty()) {
            content_.failure = LoadFailed(LoadError(LoadFailure::NotGradable, entry_.problem));
            return;
        }
        try {
            content_.bytes = ReadProgramFile(entry_.path);
        } catch (const LoadError& error) {
            content_.failure = LoadFailed(error);
        }
    });
    return content_;
}

CaseResult RunCaseOn(ProgramSource& source, const SuiteCase& c, uint64_t maxTicks) {
    const uint64_t limit = c.ticks.value_or(maxTicks);
    const ProgramSource::Content& content = source.content();
    if (content.failure) {
        CaseResult result = *content.failure;
        result.limit = limit;
        return result;
    }
    return RunCase(ProgramText(content.bytes->view(), c.input), c, limit);
}

}  // namespace turing::suite
