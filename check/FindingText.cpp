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
    // Grouped by thousands, as people read a large count. Appended, not
    // inserted or added to a literal: GCC 12 at -O3 warns falsely
    // (-Wrestrict) about both.
    const std::string digits = std::to_string(more);
    std::string text = "... and ";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    text += " more; turing-run --check lists them all";
    return text;
}

std::string PlacedFinding(const Finding& finding) {
    std::string out = finding.line > 0 ? Place(finding) + ": " : std::string();
    out += SeverityWord(finding.severity);
    out += ": ";
    return out + finding.text;
}

}  // namespace turing::check
