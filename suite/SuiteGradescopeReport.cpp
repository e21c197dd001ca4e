#include <nlohmann/json.hpp>
#include <utility>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"

namespace turing::suite {

namespace {

using Json = nlohmann::ordered_json;

// A program that did not load fails every case alike: one failed test with
// the loader's diagnosis, worth all the points, instead of one per case.
Json LoadTest(const std::string& program, const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results) {
    return {
        {"name", "the program loads"},
        {"score", 0},
        {"max_score", ScoreOf(cases, results).max},
        {"status", "failed"},
        {"output", CaseOutput(program, cases.front(), results.front())},
    };
}

// Each case's test, with the visibility the suite gives it.
Json CaseTests(const std::string& program, const std::vector<SuiteCase>& cases,
               const std::vector<CaseResult>& results) {
    Json tests = Json::array();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CaseResult& r = results[i];
        const bool passed = r.outcome == Outcome::Pass;
        Json test = {
            {"name", CaseTitle(i, cases[i])},
            {"score", passed ? cases[i].weight() : 0},
            {"max_score", cases[i].weight()},
            {"status", passed ? "passed" : "failed"},
            {"output", CaseOutput(program, cases[i], r)},
        };
        if (cases[i].visibility) test["visibility"] = VisibilityWord(*cases[i].visibility);
        tests.push_back(std::move(test));
    }
    return tests;
}

// One program's results as an autograder's results.json holds them.
Json Results(const std::string& program, const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results) {
    const Score score = ScoreOf(cases, results);
    return {
        {"score", score.points},
        {"output", Utf8Name(program) + ": " + std::to_string(PassedCount(results)) + " of " +
                       std::to_string(results.size()) + " cases passed, " + std::to_string(score.points) + " of " +
                       std::to_string(score.max) + " points"},
        {"tests",
         DidNotLoad(results) ? Json::array({LoadTest(program, cases, results)}) : CaseTests(program, cases, results)},
    };
}

Json SkippedJson(const check::SkippedEntry& entry) { return {{"path", Utf8Name(entry.path)}, {"why", entry.why}}; }

// For one program exactly the results.json an autograder writes; for more,
// {"programs": [{"program": ..., "results": ...}, ...], "skipped": [...]},
// a line per program. What the listing left out is never a program: for one
// program a line each in its output, for more the list after them.
class GradescopeReport : public SuiteReport {
public:
    GradescopeReport(std::ostream& out, const std::vector<SuiteCase>& cases, std::size_t programCount,
                     std::vector<check::SkippedEntry> skipped)
        : out_(out), cases_(cases), single_(programCount == 1), skipped_(std::move(skipped)) {
        if (!single_) out_ << "{\"programs\": [";
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        Json json = Results(program, cases_, results);
        if (single_) {
            for (const check::SkippedEntry& entry : skipped_)
                json["output"] =
                    json["output"].get<std::string>() + "\n" + Utf8Text(check::SkippedText(entry)) + ", not counted";
            out_ << json.dump(2, ' ', false) << '\n';
            return;
        }
        out_ << (first_ ? "\n" : ",\n") << Json{{"program", Utf8Name(program)}, {"results", json}}.dump(-1, ' ', false);
        first_ = false;
    }

    void finish() override {
        if (!single_) {
            Json skipped = Json::array();
            for (const check::SkippedEntry& entry : skipped_) skipped.push_back(SkippedJson(entry));
            out_ << "\n],\n\"skipped\": " << skipped.dump(-1, ' ', false) << "}\n";
        }
        out_.flush();
    }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const bool single_;
    const std::vector<check::SkippedEntry> skipped_;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeGradescopeReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                                  std::size_t programCount,
                                                  const std::vector<check::SkippedEntry>& skipped) {
    return std::make_unique<GradescopeReport>(out, cases, programCount, skipped);
}

}  // namespace turing::suite
