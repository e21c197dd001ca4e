#include "check/FindingText.h"

namespace turing::check {

std::string_view SeverityWord(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

namespace {

std::string Place(const Finding& finding) {
    return std::to_string(finding.line) + ':' + std::to_string(finding.column);
}

}  // namespace

std::string FindingLine(std::string_view file, const Finding& finding) {
    std::string out(file);
    if (finding.line > 0) out += ':' + Place(finding);
    out += ": ";
    out += SeverityWord(finding.severity);
    out += ": ";
    return out + finding.text;
}

std::string PlacedFinding(const Finding& finding) {
    std::string out = finding.line > 0 ? Place(finding) + ": " : std::string();
    out += SeverityWord(finding.severity);
    out += ": ";
    return out + finding.text;
}

}  // namespace turing::check
