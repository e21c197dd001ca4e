#include <nlohmann/json.hpp>

#include "suite/CaseText.h"
#include "text/CodePage1251Text.h"
#include "suite/SuiteReport.h"

namespace turing::suite {

namespace {

// A JSON string of UTF-8 text.
std::string Json(const std::string& text) { return nlohmann::json(text).dump(-1, ' ', false); }

// Tape bytes as JSON has always shown them: byte b as the character U+00bb.
std::string JsonBytes(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) text += text::Utf8(static_cast<unsigned char>(c));
    return Json(text);
}

class JsonReport : public SuiteReport {
public:
    JsonReport(std::ostream& out, const std::string& suite, const std::vector<SuiteCase>& cases)
        : out_(out), cases_(cases), tally_(cases) {
        out_ << "{\n  \"suite\": " << Json(Utf8Name(suite)) << ",\n  \"programs\": [";
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        tally_.add(results);
        out_ << (tally_.programs() == 1 ? "\n" : ",\n");
        const Score score = ScoreOf(cases_, results);
        out_ << "    {\n";
        out_ << "      \"program\": " << Json(Utf8Name(program)) << ",\n";
        out_ << "      \"passed\": " << PassedCount(results) << ",\n";
        out_ << "      \"total\": " << results.size() << ",\n";
        out_ << "      \"score\": " << score.points << ",\n";
        out_ << "      \"max\": " << score.max << ",\n";
        out_ << "      \"cases\": [\n";
        for (std::size_t i = 0; i < results.size(); ++i) {
            writeCase(program, i, results[i]);
            out_ << (i + 1 < results.size() ? ",\n" : "\n");
        }
        out_ << "      ]\n    }";
    }

    void finish() override {
        out_ << (tally_.programs() == 0 ? "]" : "\n  ]") << ",\n  \"notLoaded\": " << tally_.unloaded()
             << ",\n  \"classSummary\": [\n";
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            writeSummary(i);
            out_ << (i + 1 < cases_.size() ? ",\n" : "\n");
        }
        out_ << "  ],\n  \"scores\": [";
        bool first = true;
        for (const auto& [points, programs] : tally_.scores()) {
            out_ << (first ? "" : ", ") << "{\"score\": " << points << ", \"programs\": " << programs << '}';
            first = false;
        }
        out_ << "]\n}\n";
        out_.flush();
    }

private:
    void writeCase(const std::string& program, std::size_t index, const CaseResult& r) {
        const SuiteCase& c = cases_[index];
        out_ << "        {\"case\": " << index + 1 << ", \"line\": " << c.line << ", \"input\": " << JsonBytes(c.input)
             << ", \"points\": " << c.weight() << ", \"outcome\": \"" << OutcomeWord(r.outcome)
             << "\", \"expected\": {";
        if (c.expectTape) out_ << "\"tape\": " << JsonBytes(*c.expectTape) << ", ";
        if (c.expectState) out_ << "\"state\": " << *c.expectState << ", ";
        if (c.expectHead) out_ << "\"head\": " << JsonBytes({&*c.expectHead, 1}) << ", ";
        if (c.expectNoHalt) out_ << "\"halt\": false, ";
        out_ << "\"maxTicks\": " << r.limit << "}, \"found\": {";
        if (r.outcome == Outcome::Load) {
            out_ << "\"error\": " << Json(Utf8Location(program, r.error))
                 << ", \"location\": " << Json(Utf8Location(program, r.location));
        } else {
            out_ << "\"tape\": " << JsonBytes(r.tape.cells) << ", \"headAt\": " << r.tape.headAt
                 << ", \"tapeCut\": " << (r.tape.cutLeft || r.tape.cutRight ? "true" : "false")
                 << ", \"state\": " << r.state << ", \"head\": " << JsonBytes({&r.head, 1});
            if (r.loop)
                out_ << ", \"loop\": {\"fromStep\": " << r.loop->fromStep << ", \"period\": " << r.loop->period
                     << ", \"shift\": " << r.loop->shift << '}';
        }
        out_ << "}, \"steps\": " << r.steps << ", \"ticks\": " << r.ticks;
        if (r.outcome != Outcome::Pass && r.outcome != Outcome::Load) {
            nlohmann::json check = nlohmann::json::array();
            for (const std::string& finding : r.diagnosis) check.push_back(Utf8Location(program, finding));
            out_ << ", \"check\": " << check.dump(-1, ' ', false)
                 << ", \"rerun\": " << Json(RerunOf(program, c, r));
        }
        out_ << "}";
    }

    // How the class did in one case: the passes and each failure word's count.
    void writeSummary(std::size_t index) {
        const SuiteCase& c = cases_[index];
        const Outcome commonest = tally_.commonestFailure(index);
        out_ << "    {\"case\": " << index + 1 << ", \"line\": " << c.line << ", \"input\": " << JsonBytes(c.input)
             << ", \"programs\": " << tally_.programs() << ", \"passed\": " << tally_.passed(index) << ", \"failed\": {";
        bool first = true;
        for (const Outcome failure : ClassTally::kFailures) {
            if (tally_.count(index, failure) == 0) continue;
            out_ << (first ? "" : ", ") << '"' << OutcomeWord(failure) << "\": " << tally_.count(index, failure);
            first = false;
        }
        out_ << "}, \"commonestFailure\": ";
        if (commonest == Outcome::Pass) out_ << "null}";
        else out_ << '"' << OutcomeWord(commonest) << "\"}";
    }

    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    ClassTally tally_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeJsonReport(std::ostream& out, const std::string& suite,
                                            const std::vector<SuiteCase>& cases) {
    return std::make_unique<JsonReport>(out, suite, cases);
}

}  // namespace turing::suite
