// turing-run: the machine without its window, for batch runs, grading and tests.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "JsonOutput.h"
#include "RunnerOptions.h"
#include "Session.h"
#include "Summary.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitLoadFailed = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace turing::runner;

    RunnerOptions options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "turing-run: " << error.what() << "\nTry 'turing-run --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kUsageText;
        return kExitOk;
    }

    const auto started = std::chrono::steady_clock::now();
    Session session;
    session.startUp(options.program);
    if (options.events.empty()) {
        session.runUntilIdle(options.maxTicks);
    } else {
        for (const Event& event : options.events) session.perform(event);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    if (options.json) {
        WriteJson(std::cout, session);
    } else {
        WriteSummary(std::cout, session,
                     SummaryInfo{options.program, !options.events.empty(), options.maxTicks, elapsed.count()});
    }
    std::cout.flush();
    return session.errors().empty() ? kExitOk : kExitLoadFailed;
}
