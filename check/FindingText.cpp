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

std::size_t KeepFirstFindings(std::vector<Finding>& findings) {
    if (findings.size() <= kFindingsShown) return 0;
    const std::size_t more = findings.size() - kFindingsShown;
    findings.resize(kFindingsShown);
    return more;
}

std::string MoreFindingsText(std::size_t more) {
    // Grouped by thousands, as people read a large count.
    std::string digits = std::to_string(more);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return "... and " + digits + " more; turing-run --check lists them all";
}

std::string PlacedFinding(const Finding& finding) {
    std::string out = finding.line > 0 ? Place(finding) + ": " : std::string();
    out += SeverityWord(finding.severity);
    out += ": ";
    return out + finding.text;
}

}  // namespace turing::check
