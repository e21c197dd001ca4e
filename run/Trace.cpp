/*
 * Builds one line of JSON per step and gathers the lines in held_, which drain() passes to the
 * file in blocks. Steps may arrive before start(), and then simply pile up in memory. start() must
 * come before finish(), since both the draining and the commit need the file it creates.
 */
#include "run/Trace.h"

#include "core/DecimalText.h"
#include "core/Machine.h"
#include "run/JsonOutput.h"
#include "run/Session.h"

namespace turing::run {

namespace {

// Lines are written in blocks of about this size.
constexpr std::size_t kBlock = 1 << 16;

template <typename Number>
void AppendField(std::string& line, std::string_view key, Number value) {
    line += key;
    AppendDecimal(line, value);
}

}  // namespace

TraceWriter::TraceWriter(std::string path, const Session& session) : path_(std::move(path)), session_(session) {}

void TraceWriter::start() {
    file_ = std::make_unique<files::AtomicFile>(path_, "the trace file");
    drain();
}

void TraceWriter::finish() {
    drain();
    file_->commit();
}

void TraceWriter::drain() {
    file_->write(held_);
    held_.clear();
}

void TraceWriter::onStep(const Machine& machine, const StepRecord& step) {
    line_.clear();
    // The session brings its count up to date before it tells its observers, so this number
    // already includes the step being written.
    AppendField(line_, "{\"step\":", session_.steps());
    AppendField(line_, ",\"tick\":", step.tick);
    AppendField(line_, ",\"from\":", step.fromState);
    AppendField(line_, ",\"to\":", step.toState);
    AppendField(line_, ",\"HeadPos\":", step.headPos);
    line_ += ",\"read\":";
    line_ += JsonString({&step.read, 1});
    if (step.rules.empty()) {
        line_ += ",\"rule\":null,\"action\":null";
    } else {
        const std::size_t last = step.rules.back();
        AppendField(line_, ",\"rule\":", last);
        line_ += ",\"action\":";
        line_ += JsonString({&machine.Rules[last].Action, 1});
        // The last rule is reported above and left out here: applied rules 2, 5 and 7 give
        // "rule":7 and "held":[2,5].
        if (step.rules.size() > 1) {
            line_ += ",\"held\":[";
            for (std::size_t i = 0; i + 1 < step.rules.size(); ++i) AppendField(line_, i ? "," : "", step.rules[i]);
            line_ += ']';
        }
    }
    line_ += machine.Running ? ",\"running\":true}\n" : ",\"running\":false}\n";
    held_ += line_;
    // Without a file yet, the block size is no limit and held_ keeps growing.
    if (file_ && held_.size() >= kBlock) drain();
}

}  // namespace turing::run
