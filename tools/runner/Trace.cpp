/*
 * Formats each observed step as one JSON object in line_, a buffer reused from step to step, and
 * writes it to the file in a single output call. The step record supplies the values from before
 * and after the step, while the action and the running flag are looked up in the machine itself.
 */
#include "Trace.h"

#include <stdexcept>

#include "DecimalText.h"
#include "JsonOutput.h"
#include "Machine.h"

namespace turing::runner {

namespace {

// The key brings its own punctuation, such as a leading comma, quotes and colon; an empty key
// appends a bare number, as the "held" list needs.
template <typename Number>
void AppendField(std::string& line, std::string_view key, Number value) {
    line += key;
    AppendDecimal(line, value);
}

}  // namespace

TraceWriter::TraceWriter(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the trace file '" + path + "'");
}

void TraceWriter::onStep(const Machine& machine, const StepRecord& step) {
    line_.clear();
    AppendField(line_, "{\"step\":", step.call);
    AppendField(line_, ",\"tick\":", step.tick);
    AppendField(line_, ",\"from\":", step.fromState);
    AppendField(line_, ",\"to\":", step.toState);
    AppendField(line_, ",\"HeadPos\":", step.headPos);
    line_ += ",\"read\":";
    line_ += JsonString({&step.read, 1});
    if (step.rules.empty()) {
        line_ += ",\"rule\":null,\"action\":null";
    } else {
        // The last index is the rule reported and the earlier ones are held: rules 3, 5, 9 give
        // "rule":9 and "held":[3,5].
        const std::size_t last = step.rules.back();
        AppendField(line_, ",\"rule\":", last);
        line_ += ",\"action\":";
        line_ += JsonString({&machine.Rules[last].Action, 1});
        if (step.rules.size() > 1) {
            line_ += ",\"held\":[";
            for (std::size_t i = 0; i + 1 < step.rules.size(); ++i) AppendField(line_, i ? "," : "", step.rules[i]);
            line_ += ']';
        }
    }
    line_ += machine.Running ? ",\"running\":true}\n" : ",\"running\":false}\n";
    out_ << line_;
}

}  // namespace turing::runner
