#include <nlohmann/json.hpp>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"

namespace turing::suite {

namespace {

using Json = nlohmann::ordered_json;

// One program's results as an autograder's results.json holds them.
Json Results(const std::string& program, const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results) {
    const Score score = ScoreOf(cases, results);
    Json tests = Json::array();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CaseResult& r = results[i];
        const bool passed = r.outcome == Outcome::Pass;
        tests.push_back({
            {"name", CaseTitle(i, cases[i])},
            {"score", passed ? cases[i].weight() : 0},
            {"max_score", cases[i].weight()},
            {"status", passed ? "passed" : "failed"},
            {"output", CaseOutput(program, cases[i], r)},
        });
    }
    return {
        {"score", score.points},
        {"output", Utf8Name(program) + ": " + std::to_string(PassedCount(results)) + " of " +
                       std::to_string(results.size()) + " cases passed, " + std::to_string(score.points) + " of " +
                       std::to_string(score.max) + " points"},
        {"tests", std::move(tests)},
    };
}

// For one program exactly the results.json an autograder writes; for more,
// {"programs": [{"program": ..., "results": ...}, ...]}, a line per program.
class GradescopeReport : public SuiteReport {
public:
    GradescopeReport(std::ostream& out, const std::vector<SuiteCase>& cases, std::size_t programCount)
        : out_(out), cases_(cases), single_(programCount == 1) {
        if (!single_) out_ << "{\"programs\": [";
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const Json json = Results(program, cases_, results);
        if (single_) {
            out_ << json.dump(2, ' ', false) << '\n';
            return;
        }
        out_ << (first_ ? "\n" : ",\n") << Json{{"program", Utf8Name(program)}, {"results", json}}.dump(-1, ' ', false);
        first_ = false;
    }

    void finish() override {
        if (!single_) out_ << "\n]}\n";
        out_.flush();
    }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const bool single_;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeGradescopeReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                                  std::size_t programCount) {
    return std::make_unique<GradescopeReport>(out, cases, programCount);
}

}  // namespace turing::suite
