#pragma once

#include <cstdint>
#include <tuple>

#include "core/Machine.h"

namespace turing {

// One field of the machine and the name the runner's JSON gives it.
template <typename Value>
struct MachineField {
    const char* name;
    Value Machine::*member;
};

// The machine's fields in the order the runner's JSON writes them: the one
// list for whatever writes, binds or compares a whole machine.
inline constexpr std::tuple kMachineFields{
    MachineField<TapeBuffer>{"Tape", &Machine::Tape},
    MachineField<int32_t>{"HeadPos", &Machine::HeadPos},
    MachineField<int32_t>{"TapeCounter", &Machine::TapeCounter},
    MachineField<int32_t>{"CurState", &Machine::CurState},
    MachineField<int32_t>{"CallCount", &Machine::CallCount},
    MachineField<bool>{"Running", &Machine::Running},
    MachineField<bool>{"Moving", &Machine::Moving},
    MachineField<int32_t>{"MovePhase", &Machine::MovePhase},
    MachineField<int32_t>{"RuleCount", &Machine::RuleCount},
    MachineField<RuleTable>{"Rules", &Machine::Rules},
};

// Calls visit(name, member) for each field in that order; `machine.*member`
// is the field's value.
template <typename Visit>
void VisitMachineFields(Visit&& visit) {
    std::apply([&visit](const auto&... field) { (visit(field.name, field.member), ...); }, kMachineFields);
}

}  // namespace turing
