/*
 * Formats a rule as text: state 1, symbol ^, action R and next state 2 give " q1 ^  ->  R q2 ".
 */
#include "programfile/Loader.h"

#include "core/DecimalText.h"

namespace turing {

std::string RuleLine(const TRule& rule) {
    std::string line = " q";
    AppendDecimal(line, rule.FromState);
    line += ' ';
    line += rule.Symbol;
    line += "  ->  ";
    line += rule.Action;
    line += " q";
    AppendDecimal(line, rule.ToState);
    line += ' ';
    return line;
}

}  // namespace turing
