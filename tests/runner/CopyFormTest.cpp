// The same machine whatever its states' numbers and the order of rules that
// never compete, a few rules apart, and which shared structures a class's
// copy search flags.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "check/CanonicalForm.h"
#include "check/CopySearch.h"
#include "programfile/Loader.h"
#include "programfile/ProgramText.h"

namespace turing::testing {
namespace {

// The form of a program of these rules, one "STATE SYMBOL ACTION NEWSTATE" each.
check::CanonicalForm FormOf(const std::vector<std::string>& rules) {
    std::string file = "t\r\n\r\n\r\n9\r\n" + std::to_string(rules.size()) + "\r\n";
    for (const std::string& rule : rules) file += rule + "\r\n";
    Machine machine;
    LoadProgramText(machine, ProgramText(file, ""));
    return check::CanonicalFormOf(machine);
}

// Walks a binary number to its end, adds 1 and walks back: 9 rules.
const std::vector<std::string> kIncrement = {
    "1 0 L 1", "1 1 L 1", "1 ^ R 2", "2 1 0 3", "2 0 1 4", "2 ^ 1 4", "3 0 R 2", "4 0 R 4", "4 1 R 4",
};

TEST(CanonicalForm, IsTheSameExactlyForTheSameMachine) {
    struct Case {
        const char* name;
        std::vector<std::string> a;
        std::vector<std::string> b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"states renumbered",
         kIncrement,
         {"1 0 L 1", "1 1 L 1", "1 ^ R 7", "7 1 0 5", "7 0 1 3", "7 ^ 1 3", "5 0 R 7", "3 0 R 3", "3 1 R 3"},
         true},
        {"rules reordered",
         kIncrement,
         {"4 1 R 4", "2 ^ 1 4", "1 ^ R 2", "3 0 R 2", "1 1 L 1", "2 0 1 4", "4 0 R 4", "1 0 L 1", "2 1 0 3"},
         true},
        {"a rule shadowed by an earlier one for its state and symbol",
         {"1 a R 1", "1 b R 0"},
         {"1 a R 1", "1 a L 1", "1 b R 0"},
         true},
        {"rules of a state no run enters", {"1 a R 1", "1 b R 0"}, {"1 a R 1", "5 a L 1", "1 b R 0", "5 b 1 5"}, true},
        {"an H rule taken together with the write it leads to",
         {"1 a H 2", "2 a x 3", "3 x R 0"},
         {"1 a x 3", "2 a x 3", "3 x R 0"},
         true},
        {"competing rules swapped", {"1 a R 1", "1 a L 1", "1 b R 0"}, {"1 a L 1", "1 a R 1", "1 b R 0"}, false},
        // The write comes a step later when it stands before the H rule.
        {"H chain reordered", {"1 a H 2", "2 a x 3", "3 x R 0"}, {"2 a x 3", "1 a H 2", "3 x R 0"}, false},
        // An H rule to state 0 stops the step at once unless it is the
        // last rule; the last one's halt is found one step later.
        {"H to state 0 last or not", {"1 a H 0", "1 b R 1"}, {"1 b R 1", "1 a H 0"}, false},
        {"another symbol written",
         kIncrement,
         {"1 0 L 1", "1 1 L 1", "1 ^ R 2", "2 1 0 3", "2 0 0 4", "2 ^ 1 4", "3 0 R 2", "4 0 R 4", "4 1 R 4"},
         false},
        {"another start state", {"1 a R 2", "2 b R 0"}, {"1 b R 2", "2 a R 0"}, false},
        {"a move the other way", {"1 a R 1", "1 b R 0"}, {"1 a L 1", "1 b R 0"}, false},
    };
    for (const Case& c : cases) {
        const check::CanonicalForm a = FormOf(c.a);
        const check::CanonicalForm b = FormOf(c.b);
        EXPECT_EQ(a == b, c.same) << c.name;
        if (c.same) {
            EXPECT_EQ(check::FormHash(a), check::FormHash(b)) << c.name;
        }
    }
}

TEST(CanonicalForm, NumbersStatesInTheOrderAWalkFromState1MeetsThem) {
    const check::CanonicalForm form = FormOf({"9 a R 0", "1 b L 9", "1 a R 4", "4 a R 9"});
    ASSERT_EQ(form.states, 3);
    // State 1 reads a before b: 4 is met first.
    std::vector<std::pair<int32_t, int32_t>> edges;
    for (const check::CanonicalStep& step : form.steps) edges.emplace_back(step.state, step.next);
    EXPECT_EQ(edges, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {1, 3}, {2, 3}, {3, 0}}));
}

TEST(CanonicalForm, CountsTheStepsAChangeLeavesApart) {
    struct Case {
        const char* name;
        std::vector<std::string> b;
        std::size_t apart;
    };
    const std::vector<Case> cases = {
        {"one write changed",
         {"1 0 L 1", "1 1 L 1", "1 ^ R 2", "2 1 0 3", "2 0 0 4", "2 ^ 1 4", "3 0 R 2", "4 0 R 4", "4 1 R 4"},
         1},
        {"one rule added",
         {"1 0 L 1", "1 1 L 1", "1 ^ R 2", "2 1 0 3", "2 0 1 4", "2 ^ 1 4", "3 0 R 2", "4 0 R 4", "4 1 R 4", "4 ^ L 0"},
         1},
        // The first rule into state 4 goes to 3 instead: the walk pairs
        // wrongly, the states' other steps put it right.
        {"one rule sent elsewhere, renumbered",
         {"1 0 L 1", "1 1 L 1", "1 ^ R 6", "6 1 0 8", "6 0 1 8", "6 ^ 1 5", "8 0 R 6", "5 0 R 5", "5 1 R 5"},
         1},
        {"two changed",
         {"1 0 L 1", "1 1 L 1", "1 ^ R 2", "2 1 0 3", "2 0 0 4", "2 ^ 1 4", "3 0 L 2", "4 0 R 4", "4 1 R 4"},
         2},
        {"a different machine", {"1 0 R 1", "1 1 R 1", "1 ^ L 2", "2 1 0 2", "2 0 1 0", "2 ^ 1 0"}, 4},
    };
    const check::CanonicalForm a = FormOf(kIncrement);
    for (const Case& c : cases) EXPECT_EQ(check::StepsApart(a, FormOf(c.b), 3), c.apart) << c.name;
    EXPECT_EQ(check::StepsApart(a, a, 3), 0u);
}

// A program of its own: `n` states walking right, each writing its own digit
// on 'a', and one changed rule when `changed`.
check::CanonicalForm Chain(int n, char digit, bool changed = false) {
    std::vector<std::string> rules;
    for (int s = 1; s <= n; ++s) {
        rules.push_back(std::to_string(s) + " a " + std::string(1, digit) + " " + std::to_string(s));
        rules.push_back(std::to_string(s) + " " + std::string(1, digit) + " L " + std::to_string(s == n ? 0 : s + 1));
    }
    if (changed) rules[0] = "1 a z 1";
    return FormOf(rules);
}

TEST(CopySearch, FlagsOnlyWhatNoReferenceOrCommonAnswerExplains) {
    const check::CanonicalForm common = Chain(6, 'c');
    const check::CanonicalForm reference = Chain(5, 'r');
    const check::CanonicalForm shared = Chain(6, 's');
    std::vector<std::optional<check::CanonicalForm>> programs = {
        shared,  // 0: copied ...
        common,  // 1..5: the common answer, and one a rule off it
        common,
        common,
        common,
        Chain(6, 'c', true),
        reference,  // 6, 7: the reference and one a rule off it
        Chain(5, 'r', true),
        std::nullopt,         // 8: did not load
        Chain(6, 's', true),  // 9: ... with one rule changed
        shared,               // 10: ... and as it was
        Chain(7, 'i'),        // 11, 12: independent
        Chain(8, 'j'),
        FormOf({"1 a R 0", "1 b R 0"}),  // 13, 14: too small to tell
        FormOf({"1 a R 0", "1 b R 0"}),
    };
    const std::vector<check::CopyGroup> groups = check::FindCopies(programs, {reference});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].members, (std::vector<std::size_t>{0, 9, 10}));
    EXPECT_EQ(groups[0].stepsApart, 1u);

    // Without the reference, its copies are flagged too; the common answer
    // needs more than a tenth of the class.
    const std::vector<check::CopyGroup> unreferenced = check::FindCopies(programs, {});
    ASSERT_EQ(unreferenced.size(), 2u);
    EXPECT_EQ(unreferenced[1].members, (std::vector<std::size_t>{6, 7}));
    for (int more = 0; more < 45; ++more) programs.push_back(Chain(9 + more % 5, static_cast<char>('d' + more)));
    const std::vector<check::CopyGroup> bigClass = check::FindCopies(programs, {reference});
    ASSERT_EQ(bigClass.size(), 2u);
    EXPECT_EQ(bigClass[0].members, (std::vector<std::size_t>{0, 9, 10}));
    EXPECT_EQ(bigClass[1].members, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(bigClass[1].stepsApart, 1u);
}

}  // namespace
}  // namespace turing::testing
