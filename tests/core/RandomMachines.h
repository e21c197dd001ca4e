#pragma once

#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Machine.h"
#include "core/MachineFields.h"
#include "tests/support/DrawingRecord.h"

namespace turing::testing {

// A machine with a view of its own, copyable together with it.
struct Watched {
    Machine machine;
    DrawingRecord view;

    Watched() {
        view.keepDrawnTapes = false;
        machine.View = &view;
    }
    Watched(const Watched& other) : machine(other.machine), view(other.view) { machine.View = &view; }
    Watched& operator=(const Watched&) = delete;
};

inline std::string DescribeRules(const Machine& m) {
    std::string text = "rules";
    for (std::size_t i = 1; i < m.Rules.size(); ++i) {
        const TRule& r = m.Rules[i];
        text += ' ' + std::to_string(r.FromState) + r.Symbol + r.Action + std::to_string(r.ToState);
    }
    return text;
}

// Every field of the machine, then the labels the steps write.
inline std::string Describe(const Watched& w) {
    const Machine& m = w.machine;
    std::ostringstream out;
    VisitMachineFields([&out, &m](const char* name, auto member) {
        const auto& value = m.*member;
        using Value = std::remove_cvref_t<decltype(value)>;
        out << name << ' ';
        if constexpr (std::is_same_v<Value, TapeBuffer>) out << '[' << value.view() << "] ";
        else if constexpr (std::is_same_v<Value, RuleTable>) out << '[' << DescribeRules(m) << "] ";
        else out << value << ' ';
    });
    out << "labels";
    for (StatusLabel l :
         {StatusLabel::State, StatusLabel::HeadPosition, StatusLabel::TapeLength, StatusLabel::CallCount})
        out << " [" << w.view.text(l) << "]";
    return out.str();
}

// Random machines over a few symbols that include the action letters, so
// rules match, write and chain on them too.
class RandomMachines {
public:
    explicit RandomMachines(uint32_t seed) : random_(seed) {}

    Watched next() {
        static constexpr char kSymbols[] = {'^', 'a', 'b', 'H', 'L', 'R'};
        // Few symbols and states for many rules per (state, symbol), so runs
        // go on for a while instead of getting stuck at once.
        const int symbols = pick(2, 6);
        auto symbol = [&] { return kSymbols[pick(0, symbols - 1)]; };
        auto action = [&] { return pick(0, 2) == 0 ? symbol() : "HLR"[pick(0, 2)]; };
        const int states = pick(1, 4);
        auto state = [&] {
            const int kind = pick(0, 29);
            if (kind == 0) return -1;
            if (kind == 1) return 5000;
            if (kind < 5) return 0;
            return pick(1, states);
        };

        Watched w;
        Machine& m = w.machine;
        std::vector<TRule> rules(1);
        const int count = pick(0, 24);
        for (int i = 0; i < count; ++i) {
            TRule rule{state(), action(), symbol(), state()};
            if (i > 0 && pick(0, 3) == 0) {  // a duplicate of an earlier rule's state and symbol
                const TRule& earlier = rules[static_cast<std::size_t>(pick(1, i))];
                rule.FromState = earlier.FromState;
                rule.Symbol = earlier.Symbol;
            }
            rules.push_back(rule);
        }
        m.Rules.assign(std::move(rules));
        const int countKind = pick(0, 9);
        m.RuleCount = countKind == 0 ? count + 3 : countKind == 1 ? -1 : count;  // +3: left by a failed load

        std::string tape;
        for (int i = pick(0, 40); i > 0; --i) tape += symbol();
        m.Tape.assign(tape);
        m.HeadPos = pick(-1, static_cast<int>(tape.size()) + 1);
        // Around the right growth threshold (TapeCounter - 30) of every head position.
        m.TapeCounter = pick(25, 45 + static_cast<int>(tape.size()));

        if (pick(0, 2) > 0) {
            m.Run();
        } else {
            m.CurState = state();
            m.Running = pick(0, 3) > 0;
            m.Moving = pick(0, 1) == 1;
            m.MovePhase = pick(-1, 6);
        }
        if (pick(0, 4) == 0) m.CallCount = INT32_MAX - pick(0, 40);  // counting wraps
        return w;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937 random_;
};

}  // namespace turing::testing
