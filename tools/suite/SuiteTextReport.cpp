/*
 * Prints the suite as plain text in one pass over the results. Construction writes the table's
 * header, each program() call adds a row at once and sends its failure lines to a temporary file,
 * and finish() prints the totals, the summary per case and then those saved lines. It must
 * therefore be called last, when the tally covers the whole class.
 */
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "ByteText.h"
#include "CaseText.h"
#include "ShownName.h"
#include "SuiteReport.h"
#include "SuiteTable.h"

namespace turing::runner {

namespace {

// The table as the results come in, then the class summary; the lines about
// failed cases wait in a temporary file until then, so they cost no memory
// however many programs fail.
class TextReport : public SuiteReport {
public:
    TextReport(std::ostream& out, const std::vector<SuiteCase>& cases, const std::vector<std::string>& programs)
        : out_(out), cases_(cases), table_(programs, cases.size()), tally_(cases.size()), details_(std::tmpfile()) {
        // A constructor that throws gets no destructor call, which is right here: there is no file
        // to close.
        if (!details_) throw std::runtime_error("cannot create a temporary file for the suite's report");
        out_ << table_.header();
    }

    // Closing a file from tmpfile also deletes it.
    ~TextReport() override { std::fclose(details_); }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        tally_.add(results);
        // With no cases at all, 0 equals 0 and the program counts as having passed.
        if (PassedCount(results) == results.size()) ++allPassed_;
        out_ << table_.row(program, results);
        for (const std::string& line : FailureLines(program, cases_, results, true)) detail(line);
    }

    void finish() override {
        const std::size_t programs = tally_.programs();
        out_ << '\n' << allPassed_ << " of " << programs << (programs == 1 ? " program" : " programs")
             << " passed every case.\n";
        writeSummary();
        // The position is still at the end of what was written, so zero means no failure lines. It
        // has to be read before the rewind, which in turn is required between writing and reading
        // the same stream.
        if (std::ftell(details_) > 0) {
            out_ << '\n';
            std::rewind(details_);
            char buffer[4096];
            // Copying in blocks keeps memory use constant however long the saved lines are.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, details_)) > 0;) out_.write(buffer, n);
        }
        out_.flush();
    }

private:
    // Per case: how many passed, the commonest failure and the input, in columns.
    void writeSummary() {
        // The headings are an ordinary first row, so they take part in the column widths.
        std::vector<std::vector<std::string>> rows = {{"case", "passed", "commonest failure", "input"}};
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            const Outcome failure = tally_.commonestFailure(i);
            // Cases are numbered from 1. If 3 of 5 programs passed and 2 met the same failure, the
            // row shows "3/5" and that failure's word with "(2)".
            rows.push_back({std::to_string(i + 1),
                            std::to_string(tally_.passed(i)) + "/" + std::to_string(tally_.programs()),
                            failure == Outcome::Pass ? "-"
                                                     : std::string(OutcomeWord(failure)) + " (" +
                                                           std::to_string(tally_.count(i, failure)) + ")",
                            QuotedBytes(cases_[i].input, '\'')});
        }
        std::vector<std::size_t> widths(rows.front().size(), 0);
        for (const auto& row : rows)
            for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
        out_ << '\n';
        for (const auto& row : rows) {
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c) {
                line += row[c];
                // Two spaces part the columns: in a column 6 wide, "3/5" is followed by 5 spaces.
                // The last cell gets no padding, so lines have no trailing blanks.
                if (c + 1 < row.size()) line.append(widths[c] + 2 - row[c].size(), ' ');
            }
            out_ << line << '\n';
        }
    }

    void detail(const std::string& line) {
        // Both the text and its newline must be accepted, or the suite stops with an error instead
        // of losing details silently.
        if (std::fwrite(line.data(), 1, line.size(), details_) != line.size() || std::fputc('\n', details_) == EOF)
            throw std::runtime_error("cannot write a temporary file for the suite's report");
    }

    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    SuiteTable table_;
    ClassTally tally_;
    std::FILE* details_;
    std::size_t allPassed_ = 0;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeTextReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                            const std::vector<std::string>& programs) {
    return std::make_unique<TextReport>(out, cases, programs);
}

}  // namespace turing::runner
