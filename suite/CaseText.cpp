#include "suite/CaseText.h"

#include <map>

#include "check/FindingText.h"
#include "check/LookAlikes.h"
#include "run/RunEnding.h"
#include "suite/RerunCommand.h"
#include "text/ByteText.h"
#include "text/ShownName.h"
#include "text/Utf8Letters.h"

namespace turing::suite {

namespace {

std::string Quoted(std::string_view bytes) { return text::QuotedBytes(bytes, '\''); }

// The tape with the head cell in brackets.
std::string TapeText(const TapeAroundHead& tape) {
    // headAt must be an index inside cells, since substr throws when headAt + 1 lies past the end.
    // Cells "1000" with headAt 1 and cutLeft set come out as '...1[0]00'.
    const std::string_view cells = tape.cells;
    std::string text = tape.cutLeft ? "..." : "";
    text += text::ReadableBytes(cells.substr(0, tape.headAt));
    text += '[' + text::ReadableBytes(cells.substr(tape.headAt, 1)) + ']';
    text += text::ReadableBytes(cells.substr(tape.headAt + 1));
    if (tape.cutRight) text += "...";
    return "'" + text + "'";
}

bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = text::Utf8SequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Control bytes as \xNN; everything else, backslashes of the loader's own escapes included, as it is.
std::string WithoutControls(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += text::EscapedByte(byte);
    }
    return out;
}

// "1-2, 4, 6-7" for the numbers in increasing order.
std::string Ranges(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        // i marks the first number of a run and j its last. For 1, 2, 4, 6, 7 the first pass
        // writes "1-2", the second finds 4 alone and the third writes "6-7".
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        if (j > i) {
            text += '-';
            text += std::to_string(numbers[j]);
        }
        i = j + 1;
    }
    return text;
}

bool SameLoadFailure(const std::vector<CaseResult>& results) {
    for (const CaseResult& r : results)
        if (r.outcome != Outcome::Load || r.load->message != results.front().load->message) return false;
    return !results.empty();
}

}  // namespace

std::string CaseTitle(std::size_t index, const SuiteCase& c) {
    // Appended, not added: GCC 12 at -O3 warns falsely (-Wrestrict) about a
    // string literal added in front of a string.
    std::string title = "case ";
    title += std::to_string(index + 1);
    title += ": ";
    // An empty input is named, so the title does not look cut off.
    title += c.input.empty() ? "(empty)" : text::ReadableBytes(c.input);
    return title;
}

std::string ExpectedHaltText(const SuiteCase& c, const CaseResult& r) {
    if (c.expect.halting == run::Halting::Forbidden) return "no halt within " + text::Counted(r.limit, "tick");
    return r.outcome == Outcome::Limit ? "a halt within " + text::Counted(r.limit, "tick") : "a halt";
}

std::string ExpectedText(const SuiteCase& c, const CaseResult& r) {
    std::string text = ExpectedHaltText(c, r);
    if (c.expect.tape) text += ", tape " + Quoted(run::NonBlankStretch(*c.expect.tape));
    if (c.expect.state) text += ", state " + std::to_string(*c.expect.state);
    if (c.expect.head) text += ", head " + Quoted({&*c.expect.head, 1});
    if (c.expect.at) text += ", head at " + run::HeadPlaceWord(*c.expect.at);
    return text;
}

std::string FoundText(const CaseResult& r) {
    std::string text = r.outcome == Outcome::Stuck    ? "no rule to apply"
                       : r.outcome == Outcome::Memory ? "memory running out after " + text::Counted(r.ticks, "tick")
                       : r.loop                       ? "a loop: " + run::LoopText(*r.loop)
                       : r.halted                     ? "a halt"
                                                      : "still running after " + text::Counted(r.ticks, "tick");
    // Appended piece by piece: GCC 12 at -O3 takes one long chain of + for an
    // overlapping copy (-Wrestrict).
    text += ", tape " + TapeText(r.tape);
    text += ", state " + std::to_string(r.state);
    text += ", head " + Quoted({&r.head, 1});
    if (r.place) text += " " + run::HeadAmongWrittenText(*r.place);
    text += ", " + text::Counted(r.steps, "step");
    return text;
}

std::string FailureText(const std::string& program, const SuiteCase& c, const CaseResult& r) {
    const std::string word(OutcomeWord(r.outcome));
    if (r.outcome == Outcome::Load) return word + ": " + ShownFinding(program, r.load->finding);
    std::string text = word + ": expected " + ExpectedText(c, r) + "; found " + FoundText(r);
    if (r.lookAlike)
        text += "; " + check::LookAlikeHint(r.outcome == Outcome::Head ? "the head cell" : "the tape",
                                            r.lookAlike->first, r.lookAlike->second);
    return text;
}

std::vector<std::string> FailureNotes(const std::string& program, const SuiteCase& c, const CaseResult& r) {
    if (r.outcome == Outcome::Pass) return {};
    std::vector<std::string> notes;
    for (const check::Finding& finding : r.diagnosis) notes.push_back("check: " + ShownFinding(program, finding));
    if (r.moreFindings != 0) notes.push_back("check: " + check::MoreFindingsText(r.moreFindings));
    // A program that does not load fails alike whatever the tape.
    if (r.outcome != Outcome::Load) notes.push_back("rerun: " + RerunOf(program, c, r));
    return notes;
}

std::string RerunOf(const std::string& program, const SuiteCase& c, const CaseResult& r) {
    return RerunCommand(program, c.input, c.expect,
                        r.outcome == Outcome::Limit ? std::optional(r.limit) : std::nullopt);
}

std::string FailureWithNotes(const std::string& program, const SuiteCase& c, const CaseResult& r) {
    std::string text = FailureText(program, c, r);
    for (const std::string& note : FailureNotes(program, c, r)) text += "\n" + note;
    return text;
}

std::string CaseOutput(const std::string& program, const SuiteCase& c, const CaseResult& r) {
    return r.outcome == Outcome::Pass ? "pass: found " + FoundText(r) : FailureWithNotes(program, c, r);
}

std::string ShownFinding(const std::string& program, const check::Finding& finding) {
    return WithoutControls(check::FindingLine(text::ShownName(program), finding));
}

std::string Utf8Name(const std::string& name) { return text::ShownName(name); }

std::string Utf8Finding(const std::string& program, const check::Finding& finding) {
    return Utf8Text(check::FindingLine(text::ShownName(program), finding));
}

std::string Utf8Text(const std::string& text) { return ValidUtf8(text) ? text : text::ShownName(text); }

Score ScoreOf(const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results) {
    Score score;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // A failed case still adds to max: weights 2, 3 and 5 with the second case failed give 7
        // points of 10.
        score.max += cases[i].weight();
        if (results[i].outcome == Outcome::Pass) score.points += cases[i].weight();
    }
    return score;
}

std::vector<std::string> FailureLines(const std::string& program, const std::vector<SuiteCase>& cases,
                                      const std::vector<CaseResult>& results, FailureReader reader) {
    const std::string name = text::ShownName(program);
    const bool student = reader == FailureReader::Student;
    if (SameLoadFailure(results))
        return {name + ", every case: load: " + ShownFinding(program, results.front().load->finding)};

    // Failures that ended alike, in the order of their first case.
    struct Group {
        std::vector<std::size_t> cases;
        bool sameExpected = true;
    };
    std::vector<Group> groups;
    std::map<std::string, std::size_t> groupOf;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CaseResult& r = results[i];
        if (r.outcome == Outcome::Pass) continue;
        std::string ending = std::string(OutcomeWord(r.outcome)) +
                             (r.outcome == Outcome::Load ? check::FindingLine(program, r.load->finding) : FoundText(r));
        if (student) ending += '\n' + ExpectedText(cases[i], r);
        const auto [at, added] = groupOf.try_emplace(ending, groups.size());
        if (added) groups.emplace_back();
        Group& group = groups[at->second];
        if (!group.cases.empty())
            group.sameExpected =
                group.sameExpected &&
                ExpectedText(cases[group.cases.front()], results[group.cases.front()]) == ExpectedText(cases[i], r);
        group.cases.push_back(i);
    }

    std::vector<std::string> lines;
    for (const Group& group : groups) {
        const std::size_t first = group.cases.front();
        const CaseResult& r = results[first];
        // The notes of a group are its first case's.
        const std::vector<std::string> notes = FailureNotes(program, cases[first], r);
        if (group.cases.size() == 1) {
            lines.push_back(name + " case " + std::to_string(first + 1) +
                            (student ? ", input " + Quoted(cases[first].input)
                                     : " (line " + std::to_string(cases[first].line) + ")") +
                            ": " + FailureText(program, cases[first], r));
            for (const std::string& note : notes) lines.push_back("  " + note);
            continue;
        }
        std::vector<int> numbers, fileLines;
        std::string inputs;
        for (const std::size_t i : group.cases) {
            numbers.push_back(static_cast<int>(i + 1));
            fileLines.push_back(cases[i].line);
            inputs += (inputs.empty() ? "" : ", ") + Quoted(cases[i].input);
        }
        std::string line = name + " cases " + Ranges(numbers) +
                           (student ? ", inputs " + inputs : " (lines " + Ranges(fileLines) + ")") + ": ";
        if (r.outcome == Outcome::Load || group.sameExpected) line += FailureText(program, cases[first], r);
        else
            line += std::string(OutcomeWord(r.outcome)) + ": expected " + ExpectedHaltText(cases[first], r) +
                    " and each case's checks; found " + FoundText(r);
        lines.push_back(line);
        for (const std::string& note : notes)
            lines.push_back("  " + (note.starts_with("rerun: ")
                                        ? "rerun case " + std::to_string(first + 1) + ": " + note.substr(7)
                                        : note));
    }
    return lines;
}

}  // namespace turing::suite
