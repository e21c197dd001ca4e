#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "suite/CaseRun.h"
#include "suite/SuiteFile.h"

namespace turing::suite {

// The words every report uses for one case, so that the table, the files
// handed back to students and the CI formats never disagree.

// "case 2: 111", the title of a case by its number and input; "case 3: (empty)" for an empty input.
std::string CaseTitle(std::size_t index, const SuiteCase& c);

// "a halt within 100 ticks, tape '1100', state 0": what the case asks for.
std::string ExpectedText(const SuiteCase& c, const CaseResult& r);
// "a halt within 100 ticks" (or "no halt ..." for halt=no): only the halt, for failures that never reached the checks.
std::string ExpectedHaltText(const SuiteCase& c, const CaseResult& r);
// "a halt, tape '1[0]00', state 0, head '0', 11 steps": how the case ended.
std::string FoundText(const CaseResult& r);
// "tape: expected ...; found ..." or, for a program that did not load, "load: " and its located error.
std::string FailureText(const std::string& program, const SuiteCase& c, const CaseResult& r);

// The lines shown under a failed case: the --check findings that bear on it
// ("check: FILE:LINE:COL: warning: ...") and the command that reruns it
// ("rerun: turing-run --tape ... FILE"); none for a pass.
std::vector<std::string> FailureNotes(const std::string& program, const SuiteCase& c, const CaseResult& r);
// RerunCommand for the case.
std::string RerunOf(const std::string& program, const SuiteCase& c, const CaseResult& r);
// FailureText, then each of FailureNotes on a line of its own.
std::string FailureWithNotes(const std::string& program, const SuiteCase& c, const CaseResult& r);
// A case's text on its own, as a test's output in results.json and a row of
// the page's tests give it: "pass: found ..." for a pass, else FailureWithNotes.
std::string CaseOutput(const std::string& program, const SuiteCase& c, const CaseResult& r);

// A finding's located line for text: the program's name as ShownName shows
// it and no control byte, so a crafted name cannot break the line.
std::string ShownFinding(const std::string& program, const check::Finding& finding);

// A name for a UTF-8 format (JSON, XML, CSV): as ShownName shows it, so two
// names never come out alike; a finding's located line, or a load's message,
// as it stands when it is valid UTF-8.
std::string Utf8Name(const std::string& name);
std::string Utf8Finding(const std::string& program, const check::Finding& finding);
std::string Utf8Text(const std::string& text);

// The points of the passed cases, and of all.
struct Score {
    uint64_t points = 0;
    uint64_t max = 0;
};
Score ScoreOf(const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results);

// Who reads the lines about a program's failed cases. The teacher, who has
// the suite, finds each case by its line: "PROGRAM case 2 (line 4): ...",
// and the failures that ended alike become one line ("PROGRAM cases 2-15
// (lines 4-17): limit: ..."). A student, who never sees the suite, gets each
// case's input instead ("PROGRAM case 2, input '111': ..."), and only the
// failures that ended alike and asked the same are folded, so the line can
// say what they asked.
enum class FailureReader { Teacher, Student };

// The lines about a program's failed cases, `program` named as given; a
// program that failed to load in every case alike gets one line.
std::vector<std::string> FailureLines(const std::string& program, const std::vector<SuiteCase>& cases,
                                      const std::vector<CaseResult>& results, FailureReader reader);

}  // namespace turing::suite
