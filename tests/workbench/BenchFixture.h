#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MachineFields.h"
#include "workbench/Workbench.h"

namespace turing::workbench::testing {

inline ProgramBytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Example(const std::string& name) { return std::string(TURING_EXAMPLES) + "/" + name; }
inline std::string PageFixture(const std::string& name) { return std::string(TURING_PAGE_FIXTURES) + "/" + name; }
inline std::string BenchProgram(const std::string& name) { return std::string(TURING_BENCH_PROGRAMS) + "/" + name; }

// A program file's text with CR LF line ends.
inline ProgramBytes Program(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return std::make_shared<const std::string>(text);
}

// The window's machine and the workbench around it, started up on a program.
struct Bench {
    WindowModel window;
    Workbench bench{window};
    explicit Bench(const ProgramBytes& program, const std::string& name = "start.mt") {
        EXPECT_EQ(bench.startUp(program, name), "");
    }
    const Machine& machine() const { return window.machine(); }
};

// The window as the tick loop leaves it after the start-up of `program` and
// `events` (the runner's words), one tick at a time; a load takes its
// file's bytes from `files`.
struct TickLoop {
    WindowModel window;
    std::vector<std::size_t> applied;  // the rules of the last step

    TickLoop(const ProgramBytes& program, const std::vector<std::string>& events,
             const std::map<std::string, ProgramBytes>& files = {}) {
        window.StartUp(program);
        for (const std::string& word : events) {
            if (word.starts_with("tick:")) {
                for (uint64_t n = std::stoull(word.substr(5)); n > 0; --n) tick();
            } else if (word.starts_with("load:")) {
                const auto file = files.find(word.substr(5));
                window.LoadProgram(file == files.end() ? nullptr : file->second);
            } else {
                for (const auto& [name, kind] : run::kEventWords)
                    if (name == word) window.Operate(Operation(kind));
            }
        }
    }
    void tick() {
        Machine& m = window.machine();
        if (!m.Moving && m.Running) {
            m.AppliedRules = &applied;
            m.Tick();
            m.AppliedRules = nullptr;
        } else {
            m.Tick();
        }
    }
    static void (Machine::*Operation(run::Event::Kind kind))() {
        using Kind = run::Event::Kind;
        switch (kind) {
        case Kind::Run: return &Machine::Run;
        case Kind::Pause: return &Machine::Pause;
        case Kind::Next: return &Machine::Resume;
        case Kind::Halt: return &Machine::Halt;
        case Kind::Left: return &Machine::RequestMoveLeft;
        case Kind::Right: return &Machine::RequestMoveRight;
        default: return &Machine::Tick;
        }
    }
};

// Everything the window shows of a machine, and its fields.
inline void ExpectSameWindow(WindowModel& got, WindowModel& want, const std::string& why) {
    VisitMachineFields([&](const char* name, auto member) {
        EXPECT_TRUE(got.machine().*member == want.machine().*member) << why << ": " << name;
    });
    for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label)
        EXPECT_EQ(got.caption(static_cast<StatusLabel>(label)), want.caption(static_cast<StatusLabel>(label)))
            << why << ": " << form::kStatusLabelControls[label];
    EXPECT_EQ(got.ruleLines(), want.ruleLines()) << why;
    EXPECT_EQ(got.stripPlan(), want.stripPlan()) << why << ": the strip";
}

}  // namespace turing::workbench::testing
