#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "programfile/Loader.h"
#include "tests/support/DrawingRecord.h"

namespace turing::testing {

// Everything a load leaves that a later step, the window or a tool can see,
// and the places it reports.
struct LoadOutcome {
    // Empty, with code 0, when the load threw no LoadError.
    std::string error;
    int code = 0;
    LoadLocation where;
    std::string tape;
    int32_t headPos = 0;
    int32_t tapeCounter = 0;
    int32_t ruleCount = 0;
    std::vector<TRule> rules;
    std::array<std::string, 5> labels;
    std::vector<std::string> ruleList;
    // One "index:tape" entry for each drawing, in the order drawn.
    std::vector<std::string> drawnTapes;
    // Filled by the callback; a load that ignores its second argument leaves it as constructed.
    LoadTrace trace;
};

// Four rules and a head at 3: what a failing load leaves of an earlier program shows.
inline constexpr std::string_view kEarlierProgram =
    "old\r\nOLDTAPE\r\n\r\n4\r\n4\r\n1 a A 1\r\n2 b B 2\r\n3 c C 3\r\n4 d D 4\r\n";

// Runs `load` on a machine as start-up leaves it, or over kEarlierProgram.
inline LoadOutcome LoadOutcomeOf(const std::function<void(Machine&, LoadTrace&)>& load, bool overEarlier) {
    Machine machine;
    DrawingRecord view;
    machine.View = &view;
    machine.TapeCounter = 50;
    if (overEarlier) {
        LoadProgramText(machine, ProgramText(kEarlierProgram));
        machine.HeadPos = 3;
        view.drawings.clear();
    }
    LoadOutcome outcome;
    try {
        load(machine, outcome.trace);
    } catch (const LoadError& error) {
        outcome.error = error.what();
        outcome.code = error.code();
        outcome.where = error.location();
    }
    outcome.tape = machine.Tape.str();
    outcome.headPos = machine.HeadPos;
    outcome.tapeCounter = machine.TapeCounter;
    outcome.ruleCount = machine.RuleCount;
    outcome.rules = machine.Rules.entries();
    outcome.labels = view.labels();
    outcome.ruleList = view.ruleList();
    for (const DrawingRecord::Drawing& drawing : view.drawings)
        outcome.drawnTapes.push_back(std::to_string(drawing.index) + ":" + drawing.tape);
    return outcome;
}

// Gives one line for a failure message, such as "tape 3-5, states 3 at 9, count at 12, rules 15-22
// 24-27(cut), stop 27", where "(cut)" marks a rule that is not whole.
inline std::string Describe(const LoadTrace& t) {
    std::string text = "tape " + std::to_string(t.tapeBegin) + "-" + std::to_string(t.tapeEnd) + ", states " +
                       std::to_string(t.stateCount) + " at " + std::to_string(t.stateCountAt) + ", count at " +
                       std::to_string(t.ruleCountAt) + ", rules";
    for (const LoadTrace::Rule& rule : t.rules)
        text += " " + std::to_string(rule.begin) + "-" + std::to_string(rule.end) + (rule.whole ? "" : "(cut)");
    return text + ", stop " + std::to_string(t.stop);
}

// Tapes and drawings are compared as plain truth values, because printing them on a mismatch could
// flood the output.
inline void ExpectSameMachine(const LoadOutcome& a, const LoadOutcome& b) {
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.code, b.code);
    EXPECT_TRUE(a.tape == b.tape) << "tapes differ";
    EXPECT_EQ(a.headPos, b.headPos);
    EXPECT_EQ(a.tapeCounter, b.tapeCounter);
    EXPECT_EQ(a.ruleCount, b.ruleCount);
    EXPECT_EQ(a.rules, b.rules);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.ruleList, b.ruleList);
    EXPECT_TRUE(a.drawnTapes == b.drawnTapes) << "drawings differ";
}

inline void ExpectSamePlaces(const LoadOutcome& a, const LoadOutcome& b) {
    EXPECT_EQ(a.where.line, b.where.line);
    EXPECT_EQ(a.where.column, b.where.column);
    EXPECT_EQ(a.where.offset, b.where.offset);
    EXPECT_EQ(a.where.inGivenTape, b.where.inGivenTape);
    EXPECT_EQ(a.where.item, b.where.item);
    EXPECT_EQ(a.where.rule, b.where.rule);
    EXPECT_EQ(a.where.found, b.where.found);
    EXPECT_EQ(a.where.ruleText, b.where.ruleText);
    EXPECT_TRUE(a.trace == b.trace) << Describe(a.trace) << "\n" << Describe(b.trace);
}

}  // namespace turing::testing
