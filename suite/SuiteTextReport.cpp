#include <algorithm>
#include <string>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"
#include "suite/SuiteTable.h"
#include "text/ByteText.h"
#include "text/ShownName.h"

namespace turing::suite {

namespace {

constexpr std::size_t kLongestBar = 40;

// Rows of cells in columns two spaces apart, the last column unpadded.
void WriteColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    // The first row sets the number of columns, so there must be one, and no later row may have
    // more cells.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    out << '\n';
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // The width is the column's longest cell, so the gap is at least 2: under "case", the
            // cell "1" gets 4 + 2 - 1 = 5 blanks.
            if (c + 1 < row.size()) line.append(widths[c] + 2 - row[c].size(), ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

// The table as the results come in, then the class summary; the lines about
// failed cases wait in memory until then (a few lines per program: failures
// that ended alike are folded), never in a file.
class TextReport : public SuiteReport {
public:
    TextReport(std::ostream& out, const std::vector<SuiteCase>& cases, const std::vector<std::string>& programs,
               std::vector<std::string> asides, std::vector<std::string> copies)
        : out_(out),
          cases_(cases),
          table_(programs, cases),
          tally_(cases),
          asides_(std::move(asides)),
          copies_(std::move(copies)) {
        out_ << table_.header();
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        tally_.add(results);
        if (PassedEveryCase(cases_, results)) ++allPassed_;
        out_ << table_.row(program, results);
        for (const std::string& line : FailureLines(program, cases_, results, FailureReader::Teacher))
            details_ += line + '\n';
    }

    void finish() override {
        const std::size_t programs = tally_.programs();
        out_ << '\n' << allPassed_ << " of " << text::Counted(programs, "program") << " passed every case";
        if (std::any_of(cases_.begin(), cases_.end(), [](const SuiteCase& c) { return c.weight() == 0; }))
            out_ << " (cases with points=0 inform and do not count)";
        out_ << ".\n";
        if (tally_.unloaded() > 0)
            out_ << tally_.unloaded() << " of " << text::Counted(programs, "program")
                 << " did not load; the cases below count the " << programs - tally_.unloaded() << " that did.\n";
        writeCases();
        writeScores();
        if (!copies_.empty()) out_ << '\n';
        for (const std::string& line : copies_) out_ << line << '\n';
        if (!details_.empty()) out_ << '\n' << details_;
        if (!asides_.empty()) out_ << '\n';
        for (const std::string& aside : asides_) out_ << aside << '\n';
        out_.flush();
    }

private:
    // Per case, among the programs that loaded: how many passed, the commonest failure and the input.
    void writeCases() {
        // Programs that did not load are left out of the share: with 30 programs and 2 unloaded,
        // each case is counted out of 28.
        const std::string loaded = std::to_string(tally_.programs() - tally_.unloaded());
        std::vector<std::vector<std::string>> rows = {{"case", "passed", "commonest failure", "input"}};
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            // Outcome::Pass stands for no failure at all in this case and is shown as a dash.
            const Outcome failure = tally_.commonestFailure(i);
            rows.push_back({std::to_string(i + 1), std::to_string(tally_.passed(i)) + "/" + loaded,
                            failure == Outcome::Pass ? "-"
                                                     : std::string(OutcomeWord(failure)) + " (" +
                                                           std::to_string(tally_.met(i, failure)) + ")",
                            text::QuotedBytes(cases_[i].input, '\'')});
        }
        WriteColumns(out_, rows);
    }

    // How many programs got each score, highest first, with a bar to see the shape at a glance.
    void writeScores() {
        uint64_t max = 0;
        for (const SuiteCase& c : cases_) max += c.weight();
        std::size_t most = 0;
        for (const auto& [points, programs] : tally_.scores()) most = std::max(most, programs);
        // The largest count has the most digits, so this width fits them all. Count and bar share
        // one cell, so the bars line up by the counts and not by the wider heading "programs".
        const std::size_t countWidth = std::to_string(most).size();
        std::vector<std::vector<std::string>> rows = {{"score", "programs"}};
        for (const auto& [points, programs] : tally_.scores()) {
            // Up to 40 programs on the commonest score, each gets one mark. Beyond that, bars are
            // scaled to 40 and rounded up, so a small count still shows: with most at 100, 1
            // program gives (40 + 99) / 100 = 1 mark and 50 give 20.
            const std::size_t bar = most <= kLongestBar ? programs : (programs * kLongestBar + most - 1) / most;
            std::string count = std::to_string(programs);
            count.append(countWidth + 2 - count.size(), ' ');
            rows.push_back({std::to_string(points) + "/" + std::to_string(max), count + std::string(bar, '#')});
        }
        // With no scores there is only the heading row, which is not worth printing.
        if (rows.size() > 1) WriteColumns(out_, rows);
    }

    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    SuiteTable table_;
    ClassTally tally_;
    std::string details_;
    const std::vector<std::string> asides_;
    const std::vector<std::string> copies_;
    std::size_t allPassed_ = 0;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeTextReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                            const std::vector<std::string>& programs,
                                            const std::vector<std::string>& asides,
                                            const std::vector<std::string>& copies) {
    return std::make_unique<TextReport>(out, cases, programs, asides, copies);
}

}  // namespace turing::suite
