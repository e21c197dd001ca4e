/*
 * Runs the check on one file and turns its printed report back into findings. CheckFile captures
 * the report in memory, keeps the lines that start with the file's name and a colon, and passes
 * each to ParseFinding, which takes the place off with ReadNumber. The parsing depends on the
 * exact wording of the report.
 */
#include "EditorFindings.h"

#include <sstream>

#include "Check.h"

namespace turing::web {

namespace {

// Reads a decimal number followed by ':' at `at`, advancing past the colon.
bool ReadNumber(const std::string& line, std::size_t& at, uint64_t& value) {
    const std::size_t colon = line.find(':', at);
    if (colon == std::string::npos || colon == at) return false;
    uint64_t number = 0;
    for (std::size_t i = at; i < colon; ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
        number = number * 10 + static_cast<uint64_t>(line[i] - '0');
    }
    value = number;
    at = colon + 1;
    return true;
}

// "FILE:LINE:COL: error: TEXT" or "FILE: error: TEXT", with FILE known.
Finding ParseFinding(const std::string& file, const std::string& line) {
    Finding finding;
    std::size_t at = file.size() + 1;
    std::size_t afterPlace = at;
    // Both numbers must read before at moves: for file "a.tm", the line "a.tm:3:7: error: X" moves
    // it from 5 to 9, leaving " error: X". If either fails, both become 0 and the rest starts
    // right after the file's colon.
    if (ReadNumber(line, afterPlace, finding.line) && ReadNumber(line, afterPlace, finding.column)) at = afterPlace;
    else finding.line = finding.column = 0;
    const std::string rest = line.substr(std::min(at, line.size()));
    for (const auto& [prefix, error] : {std::pair{" error: ", true}, std::pair{" warning: ", false}}) {
        if (rest.rfind(prefix, 0) == 0) {
            finding.error = error;
            finding.text = rest.substr(std::string(prefix).size());
            return finding;
        }
    }
    // A line with neither prefix still counts as an error, its text kept whole.
    finding.error = true;
    finding.text = rest;
    return finding;
}

}  // namespace

std::vector<Finding> CheckFile(const std::string& fileName) {
    std::ostringstream out;
    runner::CheckFiles({fileName}, out);
    std::vector<Finding> findings;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(fileName + ":", 0) == 0) findings.push_back(ParseFinding(fileName, line));
    }
    return findings;
}

}  // namespace turing::web
