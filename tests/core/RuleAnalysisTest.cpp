/*
 * Checks what can be told from a rule table without running it: which rules can apply, which
 * entered states have no rules, and whether state 0 is entered. The expected answers follow the
 * order of a step's scan, from the first rule down: a write or move ends the step, while a hold
 * rule ('H') changes the state and lets the scan go on below it.
 */
#include "core/RuleAnalysis.h"

#include <gtest/gtest.h>

namespace turing::testing {
namespace {

// Rules as {FromState, Action, Symbol, ToState}.
RuleTable Table(std::vector<TRule> rules) {
    // Rule numbers start at 1, so a placeholder fills entry 0 and the cases list real rules only.
    rules.insert(rules.begin(), TRule{});
    RuleTable table;
    table.assign(std::move(rules));
    return table;
}

TEST(RuleAnalysisTest, RulesThatCanNeverApply) {
    struct Case {
        const char* name;
        std::vector<TRule> rules;
        std::vector<bool> canApply;  // rules 1..n
    };
    // In the hold chain case a step from state 1 applies rule 2, enters state 2 and goes on to
    // rule 3, while a step from state 2 ends at rule 1. Neither gets to rule 4.
    const Case cases[] = {
        {"a second write for the same state and symbol", {{1, 'x', 'a', 2}, {1, 'y', 'a', 3}}, {true, false}},
        {"a move ends the step as a write does", {{1, 'R', 'a', 2}, {1, 'L', 'a', 3}}, {true, false}},
        {"other symbols and states do not shadow",
         {{1, 'x', 'a', 2}, {1, 'y', 'b', 2}, {2, 'x', 'a', 1}},
         {true, true, true}},
        {"a hold rule into its own state lets a later rule apply", {{1, 'H', 'a', 1}, {1, 'x', 'a', 2}}, {true, true}},
        {"a hold rule into another state hides the later rule", {{1, 'H', 'a', 2}, {1, 'x', 'a', 3}}, {true, false}},
        {"a hold chain reaches a rule below a shadowing one",
         {{2, 'x', 'a', 3}, {1, 'H', 'a', 2}, {2, 'y', 'a', 4}, {2, 'z', 'a', 5}},
         {true, true, true, false}},
        {"a hold into state 0 ends the scan", {{1, 'H', 'a', 0}, {1, 'x', 'a', 2}}, {true, false}},
        {"rules of state 0 never apply", {{0, 'x', 'a', 1}}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag for the placeholder entry is false, which keeps the other flags at their rule
        // numbers.
        std::vector<bool> expected{false};
        expected.insert(expected.end(), c.canApply.begin(), c.canApply.end());
        const RuleTable table = Table(c.rules);
        EXPECT_EQ(AnalyseRules(table, static_cast<int32_t>(c.rules.size())).canApply, expected);
    }
}

TEST(RuleAnalysisTest, OnlyCountedRulesAreLookedAt) {
    const RuleTable table = Table({{1, 'x', 'a', 0}, {1, 'y', 'a', 7}});
    const RuleAnalysis one = AnalyseRules(table, 1);
    EXPECT_EQ(one.canApply, (std::vector<bool>{false, true}));
    EXPECT_TRUE(one.entersHalt);
    EXPECT_TRUE(one.deadEnds.empty());
    // A count of 40 is cut to the two existing rules, giving three flags with entry 0; zero and
    // negative counts leave that one flag.
    const RuleAnalysis beyond = AnalyseRules(table, 40);
    EXPECT_EQ(beyond.canApply.size(), 3u);
    EXPECT_EQ(beyond.deadEnds, (std::vector<int32_t>{7}));
    for (const int32_t count : {0, -1, -5}) EXPECT_EQ(AnalyseRules(table, count).canApply.size(), 1u);
}

TEST(RuleAnalysisTest, DeadEndsAndHalting) {
    struct Case {
        const char* name;
        std::vector<TRule> rules;
        std::vector<int32_t> deadEnds;
        bool entersHalt;
    };
    // State 0 has no rules in these tables either, but entering it is a halt and not a dead end.
    const Case cases[] = {
        {"a state entered without rules", {{1, 'x', 'a', 2}, {2, 'R', 'a', 3}, {2, 'L', 'b', 4}}, {3, 4}, false},
        {"every entered state has rules", {{1, 'R', 'a', 2}, {2, 'x', 'a', 0}}, {}, true},
        {"a halt only a shadowed rule reaches does not count", {{1, 'x', 'a', 1}, {1, 'y', 'a', 0}}, {}, false},
        {"a hold rule into state 0 halts", {{1, 'H', 'a', 0}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RuleTable table = Table(c.rules);
        const RuleAnalysis analysis = AnalyseRules(table, static_cast<int32_t>(c.rules.size()));
        EXPECT_EQ(analysis.deadEnds, c.deadEnds);
        EXPECT_EQ(analysis.entersHalt, c.entersHalt);
    }
}

}  // namespace
}  // namespace turing::testing
