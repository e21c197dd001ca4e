#include <nlohmann/json.hpp>

#include "check/FindingText.h"
#include "run/RunEnding.h"
#include "suite/CaseText.h"
#include "suite/CopyReport.h"
#include "suite/SuiteReport.h"
#include "text/CodePage1251Text.h"

namespace turing::suite {

namespace {

using Json = nlohmann::ordered_json;

// A finding as tools read it; its text as the located line gives it.
Json FindingJson(const check::Finding& finding) {
    return {{"line", finding.line},
            {"column", finding.column},
            {"severity", std::string(check::SeverityWord(finding.severity))},
            {"code", std::string(finding.code)},
            {"text", Utf8Text(check::FindingWords(finding))}};
}

// On one line, with characters outside ASCII left as they are. The library's dump throws on a
// string that is not valid UTF-8, so raw tape bytes and file names must be converted before they
// get here.
std::string Dumped(const Json& value) { return value.dump(-1, ' ', false); }

// A value on one line, as the report has always laid it out: ", " between
// members and ": " after a key; an array of strings or numbers compact.
void WriteInline(std::ostream& out, const Json& value) {
    if (value.is_object()) {
        out << '{';
        const char* separator = "";
        for (const auto& [key, member] : value.items()) {
            out << separator << '"' << key << "\": ";  // the report's own keys, plain words
            WriteInline(out, member);
            separator = ", ";
        }
        out << '}';
    } else if (value.is_array() && !value.empty() && value.front().is_object()) {
        // The first item decides the layout for the whole array. An empty array is ruled out
        // before front() is called, which would be undefined on it, and ends up in Dumped() as [].
        out << '[';
        const char* separator = "";
        for (const Json& item : value) {
            out << separator;
            WriteInline(out, item);
            separator = ", ";
        }
        out << ']';
    } else if (value.is_number_unsigned()) {
        // This test has to precede the next one: is_number_integer() is true for unsigned values
        // too, and one above the int64_t range would come out wrong there.
        out << value.get<uint64_t>();  // as nlohmann writes it, without a serializer per number
    } else if (value.is_number_integer()) {
        out << value.get<int64_t>();
    } else {
        out << Dumped(value);
    }
}

// An array one item a line, each item on one line, the lines indented by `indent`.
void WriteLines(std::ostream& out, const Json& items, const std::string& indent) {
    // Without items nothing is written, so the caller's brackets still enclose a valid empty
    // array.
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << indent;
        WriteInline(out, items[i]);
        out << (i + 1 < items.size() ? ",\n" : "\n");
    }
}

class JsonReport : public SuiteReport {
public:
    JsonReport(std::ostream& out, const std::string& suite, const std::vector<SuiteCase>& cases,
               const std::vector<check::ProgramEntry>& programs, std::vector<check::SkippedEntry> skipped,
               std::vector<check::CopyGroup> copies)
        : out_(out),
          cases_(cases),
          programs_(programs),
          skipped_(std::move(skipped)),
          copies_(std::move(copies)),
          sameAs_(SameAsOf(copies_, programs.size())),
          tally_(cases) {
        out_ << "{\n  \"suite\": " << Dumped(Utf8Name(suite)) << ",\n  \"programs\": [";
    }

    // The program's object one member a line, its cases one a line.
    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        tally_.add(results);
        out_ << (tally_.programs() == 1 ? "\n" : ",\n");
        const Score score = ScoreOf(cases_, results);
        const std::size_t index = next_++;
        const check::ProgramEntry& entry = programs_.at(index);
        Json head = {{"program", Utf8Name(program)}};
        if (entry.student.layout != check::Layout::None)
            head["student"] = {{"layout", check::LayoutName(entry.student.layout)},
                               {"key", entry.student.key},
                               {"name", Utf8Name(entry.student.name)}};
        if (!entry.note.empty()) head["note"] = Utf8Text(entry.note);
        if (!sameAs_[index].empty()) head["same_as"] = namesOf(sameAs_[index]);
        head["passed"] = PassedCount(results);
        head["total"] = results.size();
        head["score"] = score.points;
        head["max"] = score.max;
        out_ << "    {\n";
        for (const auto& [key, value] : head.items()) {
            out_ << "      " << Dumped(key) << ": ";
            WriteInline(out_, value);
            out_ << ",\n";
        }
        Json cases = Json::array();
        for (std::size_t i = 0; i < results.size(); ++i) cases.push_back(caseJson(program, i, results[i]));
        out_ << "      \"cases\": [\n";
        WriteLines(out_, cases, "        ");
        out_ << "      ]\n    }";
    }

    void finish() override {
        Json summary = Json::array();
        for (std::size_t i = 0; i < cases_.size(); ++i) summary.push_back(summaryJson(i));
        Json scores = Json::array();
        for (const auto& [points, programs] : tally_.scores())
            scores.push_back({{"score", points}, {"programs", programs}});
        out_ << (tally_.programs() == 0 ? "]" : "\n  ]") << ",\n  \"notLoaded\": " << Dumped(tally_.unloaded())
             << ",\n  \"classSummary\": [\n";
        WriteLines(out_, summary, "    ");
        out_ << "  ],\n  \"scores\": ";
        WriteInline(out_, scores);
        Json skipped = Json::array();
        for (const check::SkippedEntry& entry : skipped_)
            skipped.push_back({{"path", Utf8Name(entry.path)}, {"why", entry.why}});
        if (!copies_.empty()) {
            Json copies = Json::array();
            for (const check::CopyGroup& group : copies_)
                copies.push_back({{"programs", namesOf(group.members)}, {"rulesApart", group.stepsApart}});
            out_ << ",\n  \"copies\": ";
            WriteInline(out_, copies);
        }
        out_ << ",\n  \"skipped\": ";
        WriteInline(out_, skipped);
        out_ << "\n}\n";
        out_.flush();
    }

private:
    Json caseJson(const std::string& program, std::size_t index, const CaseResult& r) const {
        const SuiteCase& c = cases_[index];
        Json expected = Json::object();
        if (c.expect.tape) expected["tape"] = text::CodePage1251Utf8(*c.expect.tape);
        if (c.expect.state) expected["state"] = *c.expect.state;
        if (c.expect.head) expected["head"] = text::CodePage1251Utf8({&*c.expect.head, 1});
        if (c.expect.at)
            expected["at"] = c.expect.at->from == run::HeadPlace::From::Last ? Json("last")
                             : *c.expect.at == run::HeadPlace{}              ? Json("first")
                                                                             : Json(c.expect.at->offset);
        if (c.expect.halting == run::Halting::Forbidden) expected["halt"] = false;
        expected["maxTicks"] = r.limit;
        Json found = Json::object();
        if (r.outcome == Outcome::Load) {
            found["error"] = Utf8Text(r.load->message);
            found["location"] = Utf8Finding(program, r.load->finding);
            found["finding"] = FindingJson(r.load->finding);
        } else {
            found["tape"] = text::CodePage1251Utf8(r.tape.cells);
            found["headAt"] = r.tape.headAt;
            found["tapeCut"] = r.tape.cutLeft || r.tape.cutRight;
            found["state"] = r.state;
            found["head"] = text::CodePage1251Utf8({&r.head, 1});
            // The head's cell counted from the first written one, and the last written one's; null on a blank tape.
            if (r.place)
                found["at"] =
                    r.place->blank ? Json(nullptr) : Json{{"head", r.place->head}, {"lastWritten", r.place->last}};
            if (r.loop) {
                Json& loop = found["loop"] =
                    Json{{"fromStep", r.loop->fromStep}, {"period", r.loop->period}, {"shift", r.loop->shift}};
                // Proven loops say how; a loop seen keeps the keys it always had.
                if (r.loop->kind != LoopKind::Seen) loop["kind"] = run::LoopKindWord(*r.loop);
                if (r.loop->kind == LoopKind::Bouncer) loop["growth"] = text::CodePage1251Utf8(r.loop->growth);
                if (r.loop->kind == LoopKind::ClosedSet) loop["window"] = r.loop->window;
            }
            if (r.lookAlike)
                found["lookAlike"] = {{"expected", text::CodePage1251Utf8({&r.lookAlike->first, 1})},
                                      {"found", text::CodePage1251Utf8({&r.lookAlike->second, 1})}};
        }
        Json json = {{"case", index + 1},
                     {"line", c.line},
                     {"input", text::CodePage1251Utf8(c.input)},
                     {"points", c.weight()},
                     {"outcome", OutcomeWord(r.outcome)},
                     {"expected", std::move(expected)},
                     {"found", std::move(found)},
                     {"steps", r.steps},
                     {"ticks", r.ticks}};
        if (r.outcome != Outcome::Pass && r.outcome != Outcome::Load) {
            Json check = Json::array();
            Json findings = Json::array();
            for (const check::Finding& finding : r.diagnosis) {
                check.push_back(Utf8Finding(program, finding));
                findings.push_back(FindingJson(finding));
            }
            json["check"] = std::move(check);
            json["findings"] = std::move(findings);
            if (r.moreFindings != 0) json["moreFindings"] = r.moreFindings;
            json["rerun"] = RerunOf(program, c, r);
        }
        return json;
    }

    Json namesOf(const std::vector<std::size_t>& indices) const {
        Json names = Json::array();
        for (const std::size_t i : indices) names.push_back(Utf8Name(programs_.at(i).path));
        return names;
    }

    // How the class did in one case: the passes and each failure word's count.
    Json summaryJson(std::size_t index) const {
        const SuiteCase& c = cases_[index];
        Json failed = Json::object();
        for (const Outcome failure : ClassTally::kFailures)
            if (tally_.count(index, failure) != 0)
                failed[std::string(OutcomeWord(failure))] = tally_.count(index, failure);
        const Outcome commonest = tally_.commonestFailure(index);
        return {{"case", index + 1},
                {"line", c.line},
                {"input", text::CodePage1251Utf8(c.input)},
                {"programs", tally_.programs()},
                {"passed", tally_.passed(index)},
                {"failed", std::move(failed)},
                {"commonestFailure", commonest == Outcome::Pass ? Json(nullptr) : Json(OutcomeWord(commonest))}};
    }

    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const std::vector<check::ProgramEntry>& programs_;
    const std::vector<check::SkippedEntry> skipped_;
    const std::vector<check::CopyGroup> copies_;
    const std::vector<std::vector<std::size_t>> sameAs_;  // per program the others of its copy group
    ClassTally tally_;
    std::size_t next_ = 0;  // results come in the programs' order
};

}  // namespace

std::unique_ptr<SuiteReport> MakeJsonReport(std::ostream& out, const std::string& suite,
                                            const std::vector<SuiteCase>& cases,
                                            const std::vector<check::ProgramEntry>& programs,
                                            const std::vector<check::SkippedEntry>& skipped,
                                            const std::vector<check::CopyGroup>& copies) {
    return std::make_unique<JsonReport>(out, suite, cases, programs, skipped, copies);
}

}  // namespace turing::suite
