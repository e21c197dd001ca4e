// The teacher's tests in the page: a suite file read and linted as the
// runner reads it, its cases run one after another on one program, and each
// row and the text report worded by the runner's own code. A module of its
// own, run in a Web Worker, so a long case never holds up the window.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "run/Judge.h"
#include "suite/CaseText.h"
#include "suite/SuiteLint.h"
#include "suite/SuitePrograms.h"
#include "suite/SuiteReport.h"

using emscripten::val;
using namespace turing::suite;

namespace {

val Bytes(std::string_view bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data())));
}

val Lines(const std::vector<std::string>& lines) {
    val list = val::array();
    for (const std::string& line : lines) list.call<void>("push", line);
    return list;
}

// A suite against one program file, both in the module's file system; the
// program is named by its path, as `turing-run --suite SUITE PROGRAM` names it.
class PageSuite {
public:
    // {error, warnings, cases}: the suite's located error (empty when it
    // reads), its warnings as the runner prints them, and each case's
    // {line, title, input}, the input as the bytes that replace line 2.
    val read(const std::string& suiteName, const std::string& suitePath, const std::string& program) {
        val answer = val::object();
        std::vector<std::string> warningLines;
        val titles = val::array();
        // Read and parsed once, for the lint and every case.
        source_ = std::make_unique<ProgramSource>(turing::check::ProgramEntry{.path = program});
        try {
            std::vector<SuiteWarning> warnings;
            cases_ = ReadSuite(suitePath, &warnings);
            ProgramsAlphabet alphabet;
            alphabet.add(source_->program());
            for (const SuiteWarning& warning : LintAgainstPrograms(cases_, alphabet)) warnings.push_back(warning);
            for (const SuiteWarning& warning : warnings) warningLines.push_back(SuiteWarningLine(suiteName, warning));
            answer.set("error", std::string());
        } catch (const SuiteError& error) {
            cases_.clear();
            answer.set("error", SuiteErrorLine(suiteName, error));
        }
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            val title = val::object();
            title.set("line", cases_[i].line);
            title.set("title", CaseTitle(i, cases_[i]));
            title.set("input", Bytes(cases_[i].input));
            titles.call<void>("push", title);
        }
        programs_ = {program};
        results_.clear();
        answer.set("warnings", Lines(warningLines));
        answer.set("cases", titles);
        return answer;
    }

    // Runs the next case: {word, points, weight, text}, the text as the
    // runner's results.json words a test's output.
    val runNext() {
        const std::size_t index = results_.size();
        const SuiteCase& c = cases_.at(index);
        results_.push_back(RunCaseOn(*source_, c, turing::run::kGradingMaxTicks));
        const CaseResult& r = results_.back();
        val row = val::object();
        row.set("word", std::string(OutcomeWord(r.outcome)));
        row.set("weight", c.weight());
        row.set("points", r.outcome == Outcome::Pass ? c.weight() : 0);
        row.set("text", CaseOutput(programs_.front(), c, r));
        return row;
    }

    // The runner's text report of the cases run.
    std::string report() const {
        std::ostringstream out;
        const std::unique_ptr<SuiteReport> text = MakeTextReport(out, cases_, programs_);
        text->program(programs_.front(), results_);
        text->finish();
        return out.str();
    }

private:
    std::vector<SuiteCase> cases_;
    std::vector<std::string> programs_;  // the one program, as the report takes it
    std::unique_ptr<ProgramSource> source_;
    std::vector<CaseResult> results_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(turing_suite) {
    emscripten::class_<PageSuite>("PageSuite")
        .constructor<>()
        .function("read", &PageSuite::read)
        .function("runNext", &PageSuite::runNext)
        .function("report", &PageSuite::report);
}
