#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "SuiteReport.h"
#include "Summary.h"

namespace turing::runner {

namespace {

constexpr std::size_t kWordWidth = 5;  // the longest outcome word

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

template <typename Number>
std::string Count(Number n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

std::string Quoted(std::string_view bytes) { return QuotedBytes(bytes, '\''); }

// The tape with the head cell in brackets.
std::string TapeText(const TapeAroundHead& tape) {
    const std::string_view cells = tape.cells;
    std::string text = tape.cutLeft ? "..." : "";
    text += ReadableBytes(cells.substr(0, tape.headAt));
    text += '[' + ReadableBytes(cells.substr(tape.headAt, 1)) + ']';
    text += ReadableBytes(cells.substr(tape.headAt + 1));
    if (tape.cutRight) text += "...";
    return "'" + text + "'";
}

std::string Expected(const SuiteCase& c, const CaseResult& r) {
    std::string text = "a halt";
    if (r.outcome == Outcome::Limit) text += " within " + Count(r.limit, "tick");
    if (c.expectTape) text += ", tape " + Quoted(NonBlankStretch(*c.expectTape));
    if (c.expectState) text += ", state " + std::to_string(*c.expectState);
    if (c.expectHead) text += ", head " + Quoted({&*c.expectHead, 1});
    return text;
}

std::string Found(const CaseResult& r) {
    std::string text = r.outcome == Outcome::Stuck   ? "no rule to apply"
                       : r.outcome == Outcome::Limit ? "still running after " + Count(r.ticks, "tick")
                                                     : "a halt";
    return text + ", tape " + TapeText(r.tape) + ", state " + std::to_string(r.state) + ", head " +
           Quoted({&r.head, 1}) + ", " + Count(r.steps, "step");
}

bool SameLoadFailure(const std::vector<CaseResult>& results) {
    return std::all_of(results.begin(), results.end(), [&](const CaseResult& r) {
        return r.outcome == Outcome::Load && r.error == results.front().error;
    });
}

// The table as the results come in; the lines about failed cases wait in a
// temporary file until it is complete, so they cost no memory however many
// programs fail.
class TextReport : public SuiteReport {
public:
    TextReport(std::ostream& out, const std::vector<SuiteCase>& cases, const std::vector<std::string>& programs)
        : out_(out), cases_(cases), details_(std::tmpfile()) {
        if (!details_) throw std::runtime_error("cannot create a temporary file for the suite's report");
        nameWidth_ = std::string_view("program").size();
        for (const std::string& p : programs) nameWidth_ = std::max(nameWidth_, p.size());
        const std::size_t total = std::to_string(cases.size()).size();
        passedWidth_ = std::max<std::size_t>(std::string_view("passed").size(), 2 * total + 1);
        caseWidth_ = std::max(kWordWidth, total);
        std::vector<std::string> header = {"program", "passed"};
        for (std::size_t i = 1; i <= cases.size(); ++i) header.push_back(std::to_string(i));
        writeRow(header);
    }

    ~TextReport() override { std::fclose(details_); }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const std::size_t passed = PassedCount(results);
        if (passed == results.size()) ++allPassed_;
        ++programs_;
        std::vector<std::string> row = {program, std::to_string(passed) + "/" + std::to_string(results.size())};
        for (const CaseResult& r : results) row.emplace_back(OutcomeWord(r.outcome));
        writeRow(row);

        if (SameLoadFailure(results)) {
            detail(program + ", every case: load: " + results.front().location);
            return;
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            const CaseResult& r = results[i];
            if (r.outcome == Outcome::Pass) continue;
            std::string line = program + " case " + std::to_string(i + 1) + " (line " +
                               std::to_string(cases_[i].line) + "): " + std::string(OutcomeWord(r.outcome)) + ": ";
            if (r.outcome == Outcome::Load) line += r.location;
            else line += "expected " + Expected(cases_[i], r) + "; found " + Found(r);
            detail(line);
        }
    }

    void finish() override {
        out_ << '\n' << allPassed_ << " of " << programs_ << (programs_ == 1 ? " program" : " programs")
             << " passed every case.\n";
        if (std::ftell(details_) > 0) {
            out_ << '\n';
            std::rewind(details_);
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, details_)) > 0;) out_.write(buffer, n);
        }
        out_.flush();
    }

private:
    void writeRow(const std::vector<std::string>& cells) {
        std::string line = Padded(cells[0], nameWidth_) + "  " + Padded(cells[1], passedWidth_);
        for (std::size_t i = 2; i < cells.size(); ++i) {
            line += ' ';
            line += Padded(cells[i], caseWidth_);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out_ << line << '\n';
    }

    void detail(const std::string& line) {
        if (std::fwrite(line.data(), 1, line.size(), details_) != line.size() || std::fputc('\n', details_) == EOF)
            throw std::runtime_error("cannot write a temporary file for the suite's report");
    }

    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    std::FILE* details_;
    std::size_t nameWidth_ = 0;
    std::size_t passedWidth_ = 0;
    std::size_t caseWidth_ = 0;
    std::size_t programs_ = 0;
    std::size_t allPassed_ = 0;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeTextReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                            const std::vector<std::string>& programs) {
    return std::make_unique<TextReport>(out, cases, programs);
}

}  // namespace turing::runner
