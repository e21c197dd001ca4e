#include "suite/SuiteLint.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "check/LoadDiagnostic.h"
#include "check/LookAlikes.h"

namespace turing::suite {

void ProgramsAlphabet::add(const check::LoadedProgram& program) {
    const Machine* machine = program.rules();
    if (!machine) return;
    any = true;
    for (int32_t p = 1; p <= machine->RuleCount && static_cast<std::size_t>(p) < machine->Rules.size(); ++p) {
        const TRule& rule = machine->Rules[static_cast<std::size_t>(p)];
        used[static_cast<unsigned char>(rule.Symbol)] = true;
        if (rule.Action == kActionLeft || rule.Action == kActionRight || rule.Action == kActionHold) continue;
        used[static_cast<unsigned char>(rule.Action)] = true;
        written[static_cast<unsigned char>(rule.Action)] = true;
    }
}

std::vector<SuiteWarning> LintAgainstPrograms(const std::vector<SuiteCase>& cases, const ProgramsAlphabet& alphabet) {
    if (!alphabet.any) return {};
    const ProgramsAlphabet::Symbols& used = alphabet.used;
    const ProgramsAlphabet::Symbols& written = alphabet.written;
    std::vector<SuiteWarning> warnings;
    ProgramsAlphabet::Symbols told{};
    const auto tell = [&](const SuiteCase& c, std::size_t column, char letter, std::string text) {
        if (std::exchange(told[static_cast<unsigned char>(letter)], true)) return;
        warnings.push_back({c.line, column, std::move(text)});
    };
    for (const SuiteCase& c : cases) {
        // The input's characters, then after its tab the expected tape's:
        // one column each, as the suite's text holds one character each.
        const std::string_view expected = c.expect.tape ? std::string_view(*c.expect.tape) : std::string_view();
        for (const auto& [tape, first, isExpected] : {std::tuple{std::string_view(c.input), std::size_t{1}, false},
                                                      std::tuple{expected, c.input.size() + 2, true}}) {
            const char* const name = isExpected ? "the expected tape" : "the input";
            for (std::size_t i = 0; i < tape.size(); ++i) {
                const char letter = tape[i];
                const auto byte = static_cast<unsigned char>(letter);
                if (letter == kBlank || used[byte]) continue;
                // A space at either end has its own warning from the suite's reading.
                if (letter == ' ' && (i == 0 || i + 1 == tape.size())) continue;
                const std::vector<char> others = check::LookAlikesOf(letter);
                const auto other = std::find_if(others.begin(), others.end(), [&used](char alike) {
                    return used[static_cast<unsigned char>(alike)];
                });
                if (other != others.end()) {
                    tell(c, first + i, letter,
                         std::string(name) + " holds " + check::ScriptLetter(letter) + ", and the programs use " +
                             check::ScriptLetter(*other) +
                             " but never it: the two look alike but are different symbols");
                } else if (isExpected && c.input.find(letter) == std::string::npos && !written[byte]) {
                    tell(c, first + i, letter,
                         "the expected tape holds " + check::QuotedCharacter(letter) +
                             ", which no program writes and the input does not hold: no program can pass this case");
                }
            }
        }
    }
    return warnings;
}

}  // namespace turing::suite
