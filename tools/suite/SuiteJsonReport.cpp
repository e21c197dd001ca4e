/*
 * Streams suite results as one JSON document while the programs are being graded. The constructor
 * opens the object and the programs array, each program call appends an element, and finish closes
 * both, so the output is not valid JSON until finish has run. Case details come from pairing each
 * result with the suite case at the same index.
 */
#include "JsonOutput.h"
#include "SuiteReport.h"

namespace turing::runner {

namespace {

class JsonReport : public SuiteReport {
public:
    JsonReport(std::ostream& out, const std::string& suite, const std::vector<SuiteCase>& cases)
        : out_(out), cases_(cases) {
        out_ << "{\n  \"suite\": " << JsonString(suite) << ",\n  \"programs\": [";
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        // The comma goes in front of each element but the first, because at this point it is
        // unknown whether another program follows.
        out_ << (first_ ? "\n" : ",\n");
        first_ = false;
        out_ << "    {\n";
        out_ << "      \"program\": " << JsonString(program) << ",\n";
        out_ << "      \"passed\": " << PassedCount(results) << ",\n";
        out_ << "      \"total\": " << results.size() << ",\n";
        out_ << "      \"cases\": [\n";
        for (std::size_t i = 0; i < results.size(); ++i) {
            writeCase(i, results[i]);
            out_ << (i + 1 < results.size() ? ",\n" : "\n");
        }
        out_ << "      ]\n    }";
    }

    void finish() override {
        // With no programs the array closes on its own line as "programs": [], otherwise the
        // bracket goes on a new line below the last element.
        out_ << (first_ ? "]\n}\n" : "\n  ]\n}\n");
        out_.flush();
    }

private:
    // results must be in suite order, since index picks the case; the number shown starts at 1.
    void writeCase(std::size_t index, const CaseResult& r) {
        const SuiteCase& c = cases_[index];
        out_ << "        {\"case\": " << index + 1 << ", \"line\": " << c.line << ", \"input\": " << JsonString(c.input)
             << ", \"outcome\": \"" << OutcomeWord(r.outcome) << "\", \"expected\": {";
        // Checks the suite left out get no key. Each optional one ends in a comma and a space,
        // which stays valid because maxTicks always follows.
        if (c.expectTape) out_ << "\"tape\": " << JsonString(*c.expectTape) << ", ";
        if (c.expectState) out_ << "\"state\": " << *c.expectState << ", ";
        if (c.expectHead) out_ << "\"head\": " << JsonString({&*c.expectHead, 1}) << ", ";
        out_ << "\"maxTicks\": " << r.limit << "}, \"found\": {";
        // A program that failed to load has an error and its location in place of a tape, state
        // and head.
        if (r.outcome == Outcome::Load) {
            out_ << "\"error\": " << JsonString(r.error) << ", \"location\": " << JsonString(r.location);
        } else {
            out_ << "\"tape\": " << JsonString(r.tape.cells) << ", \"headAt\": " << r.tape.headAt
                 << ", \"tapeCut\": " << (r.tape.cutLeft || r.tape.cutRight ? "true" : "false")
                 << ", \"state\": " << r.state << ", \"head\": " << JsonString({&r.head, 1});
        }
        out_ << "}, \"steps\": " << r.steps << ", \"ticks\": " << r.ticks << "}";
    }

    std::ostream& out_;
    // A reference, not a copy: the caller's cases must outlive the report.
    const std::vector<SuiteCase>& cases_;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeJsonReport(std::ostream& out, const std::string& suite,
                                            const std::vector<SuiteCase>& cases) {
    return std::make_unique<JsonReport>(out, suite, cases);
}

}  // namespace turing::runner
