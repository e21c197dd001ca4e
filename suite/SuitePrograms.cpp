/*
 * Fills a program's content on the first call, while other threads wait in call_once, and turns a
 * known problem or a LoadError into a failure result.
 */
#include "suite/SuitePrograms.h"

namespace turing::suite {

const ProgramSource::Content& ProgramSource::content() {
    std::call_once(read_, [this] {
        if (!entry_.problem.empty()) {
            content_.failure = LoadFailed(entry_.path, LoadError(entry_.problem));
            return;
        }
        try {
            content_.bytes = ReadProgramFile(entry_.path);
        } catch (const LoadError& error) {
            content_.failure = LoadFailed(entry_.path, error);
        }
    });
    return content_;
}

}  // namespace turing::suite
